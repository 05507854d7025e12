// Helpers for the shape tests: one shape of every kind with non-default settings, and
// distances of marking paths from analytic curves.
#pragma once

#include "shape/axisEntity.h"
#include "shape/bezierEntity.h"
#include "shape/cardinalSplineEntity.h"
#include "shape/circleEntity.h"
#include "shape/ellipseEntity.h"
#include "shape/groupEntity.h"
#include "shape/inputEntity.h"
#include "shape/lemniscateEntity.h"
#include "shape/nurbsEntity.h"
#include "shape/outputEntity.h"
#include "shape/pointEntity.h"
#include "shape/polygonEntity.h"
#include "shape/polylineEntity.h"
#include "shape/rectangleEntity.h"
#include "shape/shapeMgr.h"
#include "shape/spiralEntity.h"
#include "shape/timerEntity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shape_test {

// The points keep their order and no closing point is added, so a closed outline needs the shape's
// flag or a repeated first point.
inline PathF2d points(std::initializer_list<PointF2d> pts) {
    PathF2d p;
    for (auto q : pts) p.push_back(q);
    return p;
}

// The reference points into the shape's own path, so take it again after the path is regenerated
// and do not keep it beyond the shape.
inline const PathF2d& firstPath(const ShapeEntity& s) { return s.logicPath().at(0).at(0); }

// Every kind with settings that differ from the defaults, paths generated.
inline ShapeList everyKind() {
    // Positions matter: the loop below derives pens, fills and tags from the index, and the last
    // steps pick shapes by number. Add a new kind at the end, or adjust those numbers.
    ShapeList list;
    auto circle = std::make_shared<CircleEntity>("circle");
    circle->setCenter({1, 2});
    circle->setRadius(3);
    circle->setStartAngle(10);
    circle->setSweepAngle(200);
    circle->setClockwise(true);
    list.push_back(circle);

    auto bezier = std::make_shared<BezierEntity>("bezier");
    // The second segment starts at (4, 0), where the first ends, so the two join. It uses only two
    // points and leaves the others empty.
    bezier->changePaths(BezierPaths{BezierPath{BezierSegment(3, {0, 0}, {1, 2}, {3, 2}, {4, 0}),
                                               BezierSegment(1, {4, 0}, {5, -1}, {}, {})}});
    bezier->setClosed(true);
    list.push_back(bezier);

    auto ellipse = std::make_shared<EllipseEntity>("ellipse");
    ellipse->setCenter({-3, 4});
    ellipse->setRadiusX(5);
    ellipse->setRadiusY(2);
    ellipse->setStartAngle(30);
    ellipse->setSweepAngle(90);
    ellipse->setReverse(true);
    list.push_back(ellipse);

    auto poly = std::make_shared<PolylineEntity>("polyline");
    // Neither path repeats its first point, so here the closed flag is what marks them as closed.
    poly->changePaths(PathsF2d{points({{0, 0}, {1, 0}, {1, 1}}), points({{5, 5}, {6, 7}})});
    poly->setClosed(true);
    list.push_back(poly);

    auto rect = std::make_shared<RectangleEntity>("rect");
    rect->setRect(RectF2d(1, 1, 8, 4));
    // Two corners get different radii, the first also unequal in its two values, so a mix-up of
    // corners or of values would show.
    rect->setCornerRadius(0, {1, 0.5});
    rect->setCornerRadius(2, {2, 2});
    rect->setClockwise(true);
    list.push_back(rect);

    auto polygon = std::make_shared<PolygonEntity>("polygon");
    polygon->setCenter({2, -2});
    polygon->setRadius(4);
    polygon->setSideCount(5);
    polygon->setCornerRadius(0.5);
    list.push_back(polygon);

    auto lem = std::make_shared<LemniscateEntity>("lemniscate");
    lem->setCenter({7, 7});
    lem->setHalfWidth(6);
    list.push_back(lem);

    auto input = std::make_shared<InputEntity>("input");
    InputParam ip;
    GpiPar g;
    g.bEnable = true;
    g.index = 3;
    g.bLevel = true;
    g.fliterTime = 25;
    // A filled entry followed by a default one covers both in a list of more than one input.
    ip.inputs = {g, GpiPar()};
    ip.showMessage = 1;
    ip.message = "wait for the clamp";
    input->setParam(ip);
    list.push_back(input);

    auto output = std::make_shared<OutputEntity>("output");
    OutputParam op;
    op.index = 4;
    op.level = false;
    op.pulse = true;
    op.pulseTime = 120;
    op.mode = 1;
    op.mask = 0xF0;
    op.value = 0x30;
    output->setParam(op);
    list.push_back(output);

    auto timer = std::make_shared<TimerEntity>("timer");
    timer->setDelay(250);
    list.push_back(timer);

    auto axis = std::make_shared<AxisEntity>("axis");
    AxisEntityParam ap;
    ap.axisId = 1;
    ap.relative = true;
    ap.homing = true;
    ap.unit = 2;
    ap.distance = 12.5f;
    axis->setParam(ap);
    list.push_back(axis);

    auto spiral = std::make_shared<SpiralEntity>("spiral");
    // These fields are written directly and not through setters, so the shape has to be told below
    // that its path is out of date.
    spiral->pitchMode = SpiralEntity::kPitchIncrease;
    spiral->direction = SpiralEntity::kOutsideIn;
    spiral->minRadius = 0.5;
    spiral->minGap = 0.75;
    spiral->maxGap = 2;
    spiral->gapStep = 0.25;
    spiral->outCount = 2;
    spiral->inCount = 2;
    spiral->markPathChanged(true);
    list.push_back(spiral);

    auto cardinal = std::make_shared<CardinalSplineEntity>("cardinal");
    CardinalSplineSegment cs;
    cs.tension = 0.25;
    cs.knots = points({{0, 0}, {2, 3}, {4, -1}, {6, 2}});
    cardinal->changeSpline(cs);
    list.push_back(cardinal);

    auto nurbs = std::make_shared<NurbsEntity>("nurbs");
    NURBSSegment ns;
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. The tripled end knots make the
    // curve start at the first control point and end at the last. With the third number as weight,
    // sqrt(0.5) at the right-angled middle point makes it an exact quarter circle.
    ns.degree = 2;
    ns.controlPoints.push_back({0, 0, 1});
    ns.controlPoints.push_back({1, 1, std::sqrt(0.5)});
    ns.controlPoints.push_back({2, 0, 1});
    ns.knots = {0, 0, 0, 1, 1, 1};
    nurbs->changeCurve(ns);
    list.push_back(nurbs);

    auto point = std::make_shared<PointEntity>("point");
    point->changePath(points({{1, 1}, {2, 3}}));
    list.push_back(point);

    auto path = ShapeMgr::instance()->createShape(kShapePath, "path");
    // The static cast checks nothing at run time, so it relies on the manager building a
    // PolylineEntity for kShapePath.
    std::static_pointer_cast<PolylineEntity>(path)->changePaths(PathsF2d{points({{0, 0}, {3, 4}})});
    list.push_back(path);

    auto inner = std::make_shared<CircleEntity>("inner");
    inner->setRadius(2);
    // The group joins a shape with an outline and one that only waits. The loop below handles the
    // group as a single entry.
    auto group = std::make_shared<GroupEntity>(ShapeList{inner, std::make_shared<TimerEntity>("t")}, "group");
    list.push_back(group);

    for (size_t i = 0; i < list.size(); ++i) {
        // The 17 entries get pens 1 to 17, and those at even positions have their fill on. The
        // ellipse at position 2, for example, gets pen 3, an enabled fill with spacing 0.3 and tag
        // 2.
        list[i]->setPenNo(static_cast<uint8_t>(i + 1));
        FillParam fill;
        fill.layer[0].enabled = (i % 2) == 0;
        fill.layer[0].fillSpace = 0.1 * static_cast<double>(i + 1);
        list[i]->setFillParam(fill);
        list[i]->property.set("tag", static_cast<int>(i));
    }
    // By position these are the ellipse, the rectangle and the lemniscate. The rotation takes the
    // sine and cosine of its angle, here 0.3 radians, not the angle itself.
    list.at(2)->rotate(1, 1, std::sin(0.3), std::cos(0.3));
    list.at(4)->shear(0, 0, 0.2, 0);
    list.at(6)->setSelected(true);
    // Generating comes last so that the paths include the fills and transforms set above. A
    // failure is reported to the running test, but the list is still returned.
    EXPECT_EQ(list.generateLogicPath(), 0u);
    return list;
}

}  // namespace shape_test
