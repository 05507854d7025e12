// Geometric entities: points, lines, construction lines and rays, arcs, circles, ellipses,
// polylines with bulges, splines and solids. Lines and outlines of one group collect in the
// polyline at its end; chains whose ends meet become one path.
#include "dxfload/dxfAdapter.h"
#include "dxfload/dxfSplineFit.h"

#include "shape/bulgeArc.h"
#include "shape/canvas2d.h"
#include "shape/circleEntity.h"
#include "shape/curveFlattener.h"
#include "shape/ellipseEntity.h"
#include "shape/nurbsEntity.h"
#include "shape/pointEntity.h"
#include "shape/shapeMgr.h"
#include "utils/geometryImpl.h"
#include "utils/logger.h"
#include "utils/prefaultPages.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kModule = "dxfload";
constexpr const char* kShapeName = "new shape";
// Ends closer than this (drawing units, in x and in y) join.
constexpr double kJoinDistance = 1e-4;
// A bulge below this is a straight segment.
constexpr double kStraightBulge = 0.001;
// What a path's point block costs besides its points: the allocator's bookkeeping.
constexpr size_t kPathBlockBytes = 16;

template <class T>
std::shared_ptr<T> make(uint8_t type) {
    return std::dynamic_pointer_cast<T>(ShapeMgr::instance()->createShape(type, kShapeName));
}

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// ---- polylines and the merge rule ----------------------------------------------------------

namespace {

// Doubles the room of a group's path list as a vector does when it is full, but faults in the
// new block in one go before the paths move into it: a list of a million paths is tens of
// megabytes of fresh memory, written page by page otherwise (on large pages where it is
// large enough).
void growPaths(PathsF2d& paths) {
    PathsF2d bigger;
    bigger.reserve(std::max<size_t>(16, 2 * paths.size()));
    utils::prefaultLargePages(bigger.data(), bigger.data() + bigger.capacity());
    bigger.attribute = paths.attribute;
    for (PathF2d& p : paths) bigger.push_back(std::move(p));
    paths = std::move(bigger);
}

}  // namespace

void dxfAdapter::addPolylineShape(dxfGroupFill* group, const PointF2d& p1, const PointF2d& p2) {
    m_room.willAllocate(kPathBlockBytes + 2 * sizeof(PointF2d));
    addPolylineShape(group, PathF2d{p1, p2});
}

void dxfAdapter::addPolylineShape(dxfGroupFill* group, PathF2d&& path) {
    PathF2d taken = std::move(path);
    path = PathF2d();
    if (group == nullptr || taken.empty()) return;
    for (const PointF2d& p : taken) {
        if (!finite({p.x, p.y})) return;  // a value beyond any drawing
    }
    if (!takePoints(taken.size())) return;
    // The paths of a polyline keep the attribute 0: one of another pen gets a marking path
    // of its own, a copy.
    if (group->penNo() != 0) m_copiedPoints += taken.size();
    PathsF2d& paths = group->endPolyline();
    if (paths.size() == paths.capacity()) growPaths(paths);
    if (paths.empty() || paths.back().empty()) {
        paths.push_back(std::move(taken));
        return;
    }
    PathF2d& last = paths.back();
    const PointF2d& end = last.back();
    if (std::fabs(end.x - taken.front().x) < kJoinDistance && std::fabs(end.y - taken.front().y) < kJoinDistance) {
        last.insert(last.end(), taken.begin() + 1, taken.end());
    } else {
        paths.push_back(std::move(taken));
    }
}

void dxfAdapter::finishAddPolylineEntity() {
    if (m_polyFlags & 0x1) {
        if (m_path.empty()) {
            utils::Logger(utils::kLogWarn, kModule).printf("polyface path size is 0.");
        } else {
            m_path.push_back(m_path.front());
        }
    }
    if (m_path.empty()) return;
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    addPolylineShape(group, std::move(m_path));
    m_path = PathF2d();
}

void dxfAdapter::addPolyline(const DL_PolylineData& data) {
    m_polyFlags = static_cast<uint8_t>(data.flags & 0xFF);
    m_path.clear();
    // dxflib has lowered the count to what the file can hold; the budget bounds it further.
    m_path.reserve(std::min<size_t>(data.number, m_points.left()));
    m_entityState = kStatePolyline;
}

void dxfAdapter::addVertex(const DL_VertexData& data) {
    // The vertices become path points, which are counted when the path is handed over; the
    // collection may not outgrow what is left meanwhile.
    if (m_vecVerTex.size() >= m_points.left()) {
        fail(err::kTooManyItems);
        return;
    }
    m_vecVerTex.push_back(data);
    m_entityState = kStateVertices;
}

void dxfAdapter::addSolid(const DL_SolidData& data) {
    // The corners of a solid go 0, 1, 3, 2 around it.
    m_path.clear();
    for (int corner : {0, 1, 3, 2, 0}) m_path.emplace_back(data.x[corner], data.y[corner]);
    m_entityState = kStatePolyline;
    endEntity();
}

void dxfAdapter::endEntity() {
    switch (m_entityState) {
    case kStateSpline:
        finishAddSplineEntity();
        break;
    case kStateVertices: {
        if (m_polyFlags & 0x1) {
            m_polyFlags &= ~0x1;
            if (m_vecVerTex.empty()) {
                utils::Logger(utils::kLogWarn, kModule).printf("m_vecVerTex size is 0.");
            } else {
                m_vecVerTex.push_back(m_vecVerTex.front());
            }
        }
        const int perCircle = Canvas2d::getPointPerCircleFromSmoothLevel(Canvas2d::getSmoothLevel());
        double bulge = 0;
        for (const DL_VertexData& v : m_vecVerTex) {
            const PointF2d p(v.x, v.y);
            if (std::fabs(bulge) < kStraightBulge || m_path.empty()) {
                if (std::fabs(bulge) < kStraightBulge) m_path.push_back(p);
            } else {
                geometry::getBulgeArcPoints(m_path.back(), p, bulge, perCircle, m_path);
                if (m_path.size() > m_points.left()) {
                    fail(err::kTooManyItems);
                    break;
                }
            }
            bulge = v.bulge;
        }
        m_vecVerTex.clear();
        finishAddPolylineEntity();
        break;
    }
    case kStatePolyline:
    case kStateHatch:
        finishAddPolylineEntity();
        break;
    default:
        break;
    }
    m_path.clear();
    m_entityState = kStateNone;
}

// ---- single shapes -------------------------------------------------------------------------

void dxfAdapter::addPoint(const DL_PointData& data) {
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr || !finite({data.x, data.y}) || !takePoints(1)) return;
    auto point = make<PointEntity>(kShapePoint);
    if (!point) return;
    point->changePath(PathF2d{PointF2d(data.x, data.y)});
    point->markPathChanged(true);
    appendShape(group, point);
}

void dxfAdapter::addLine(const DL_LineData& data) {
    addPolylineShape(findLayerGroup(attributes.getLayer()), PointF2d(data.x1, data.y1), PointF2d(data.x2, data.y2));
}

void dxfAdapter::addXLine(const DL_XLineData& data) {
    // The infinite line becomes one segment from its base point along its direction.
    addPolylineShape(findLayerGroup(attributes.getLayer()), PointF2d(data.bx, data.by),
                     PointF2d(data.bx + data.dx, data.by + data.dy));
}

void dxfAdapter::addRay(const DL_RayData& data) {
    addPolylineShape(findLayerGroup(attributes.getLayer()), PointF2d(data.bx, data.by),
                     PointF2d(data.bx + data.dx, data.by + data.dy));
}

void dxfAdapter::addArc(const DL_ArcData& data) {
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr) return;
    double sweep;
    if (data.angle1 > data.angle2) {
        sweep = std::fabs(data.angle2 + 360 - data.angle1);
    } else {
        const double d = data.angle2 - data.angle1;
        if (std::fabs(d) < 0.001) return;
        sweep = std::fabs(d);
    }
    if (!finite({data.cx, data.cy, data.radius, data.angle1, sweep})) return;
    auto arc = make<CircleEntity>(kShapeCircle);
    if (!arc) return;
    arc->setCenter(PointF2d(data.cx, data.cy));
    arc->setRadius(std::fabs(data.radius));
    arc->setStartAngle(data.angle1);
    arc->setSweepAngle(sweep);
    if (getExtrusion()->getDirection()[2] < 0) arc->scale(0, 0, -1, 1);
    appendShape(group, arc);
}

void dxfAdapter::addCircle(const DL_CircleData& data) {
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr || !finite({data.cx, data.cy, data.radius})) return;
    auto circle = make<CircleEntity>(kShapeCircle);
    if (!circle) return;
    circle->setCenter(PointF2d(data.cx, data.cy));
    circle->setRadius(std::fabs(data.radius));
    circle->setSweepAngle(360.0);  // the full circle
    if (getExtrusion()->getDirection()[2] < 0) circle->scale(0, 0, -1, 1);
    appendShape(group, circle);
}

void dxfAdapter::addEllipse(const DL_EllipseData& data) {
    const double major = utils::_impl::distance(data.mx, data.my);
    const double minor = data.ratio * major;
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr) return;
    const bool mirrored = getExtrusion()->getDirection()[2] < 0;
    const double t1 = mirrored ? -data.angle1 : data.angle1;
    const double t2 = mirrored ? -data.angle2 : data.angle2;
    // The ends as the ellipse shape takes them: parameter angles of the ellipse before it is
    // turned to its major axis (the point at t is (R cos t, r sin t)), in degrees.
    const double s = std::atan2(std::sin(t1), std::cos(t1)) * utils::_impl::kRadToDeg;
    const double e = std::atan2(std::sin(t2), std::cos(t2)) * utils::_impl::kRadToDeg;
    double start = s, end = e;
    if (end < 0.001) end += 360;
    if (start < -0.001) start += 360;
    if (std::fabs(end) < 0.01 && std::fabs(start) < 0.01) end = 360;
    double sweep = mirrored ? (end < start ? start : start + 360) - end : (start < end ? end : end + 360) - start;
    if (std::fabs(sweep) < 0.01) sweep = 360;
    if (!finite({data.cx, data.cy, major, minor, start, sweep}) || major == 0) return;
    auto ellipse = make<EllipseEntity>(kShapeEllipse);
    if (!ellipse) return;
    ellipse->setCenter(PointF2d(data.cx, data.cy));
    ellipse->setRadiusX(major);
    ellipse->setRadiusY(minor);
    ellipse->setReverse(mirrored);
    ellipse->setStartAngle(start);
    ellipse->setSweepAngle(sweep);
    ellipse->rotate(data.cx, data.cy, data.my / major, data.mx / major);
    appendShape(group, ellipse);
}

// ---- splines -------------------------------------------------------------------------------

void dxfAdapter::splineData::reset(uint64_t ctrl, uint64_t fit, uint64_t knotCount, uint32_t deg) {
    // A spline that was dropped (hidden layer) must not hand its points to this one.
    ctrlPoints.clear();
    fitPoints.clear();
    knots.clear();
    nCtrl = ctrl;
    nFit = fit;
    nKnots = knotCount;
    degree = deg;
    ctrlPoints.reserve(ctrl);
    fitPoints.reserve(fit);
    knots.reserve(knotCount);
}

std::shared_ptr<ShapeEntity> dxfAdapter::splineData::finishSetting() {
    auto nurbs = make<NurbsEntity>(kShapeNurbs);
    if (!nurbs) return nullptr;
    NURBSSegment curve;
    curve.degree = degree;
    curve.controlPoints = std::move(ctrlPoints);
    curve.controlPoints.type = ctrlFlag ? 1 : 0;
    curve.knots = std::move(knots);
    ctrlPoints = PathConcept<NURBSControlPoint>();
    knots.clear();
    nurbs->changeCurve(curve);
    nurbs->setClosed((flags & 0x1) != 0);
    return nurbs;
}

void dxfAdapter::addSpline(const DL_SplineData& data) {
    // dxflib has lowered the counts to what the file can hold; the budget bounds them further.
    const size_t left = m_points.left();
    m_spline.reset(std::min<size_t>(data.nControl, left), std::min<size_t>(data.nFit, left),
                   std::min<size_t>(data.nKnots, left), data.degree);
    m_spline.flags = static_cast<uint8_t>(data.flags & 0xFF);
    m_spline.startTangent = PointF2d(data.tangentStartX, data.tangentStartY);
    m_spline.endTangent = PointF2d(data.tangentEndX, data.tangentEndY);
    m_entityState = kStateSpline;
}

void dxfAdapter::addControlPoint(const DL_ControlPointData& data) {
    if (takePoints(1)) m_spline.addCtrlPoint(data);
}

void dxfAdapter::addFitPoint(const DL_FitPointData& data) {
    if (takePoints(1)) m_spline.addFitPoint(data);
}

void dxfAdapter::addKnot(const DL_KnotData& data) {
    if (takePoints(1)) m_spline.addknot(data);
}

void dxfAdapter::finishAddSplineEntity() {
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr) return;
    for (const auto& c : m_spline.ctrlPoints) {
        if (!finite({c.x, c.y, c.weight})) return;
    }
    NURBSSegment probe;
    probe.degree = m_spline.degree;
    probe.controlPoints = m_spline.ctrlPoints;
    probe.knots = m_spline.knots;
    if (!CurveFlattener::nurbsKnots(probe).empty()) {
        appendShape(group, m_spline.finishSetting());
        return;
    }
    // A spline given by the points it passes through (what CAD programs write for a curve
    // drawn through points): the cubic curve through them, with the end tangents when the
    // drawing gives them.
    NURBSSegment fitted;
    if (m_spline.fitPoints.size() >= 2 && takePoints(2) &&
        interpolateFitPoints(m_spline.fitPoints, &m_spline.startTangent, &m_spline.endTangent, fitted)) {
        m_spline.degree = static_cast<uint32_t>(fitted.degree);
        m_spline.ctrlPoints = std::move(fitted.controlPoints);
        m_spline.knots = std::move(fitted.knots);
        m_spline.fitPoints.clear();
        appendShape(group, m_spline.finishSetting());
        return;
    }
    // A curve that cannot be evaluated (knots that do not match, too few points) would fail
    // the whole drawing when its geometry is built: it is left out instead.
    utils::Logger(utils::kLogWarn, kModule)
        .printf("spline of degree %u with %zu control points, %zu fit points and %zu knots not imported",
                m_spline.degree, m_spline.ctrlPoints.size(), m_spline.fitPoints.size(), m_spline.knots.size());
}
