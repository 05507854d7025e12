// The object factory.
#include "ObjectFactory.h"

#include "AxisObject.h"
#include "BarCodeObject.h"
#include "BezierObject.h"
#include "CircleObject.h"
#include "DelayObject.h"
#include "GroupObject.h"
#include "HelixObject.h"
#include "InportObject.h"
#include "NurbsObject.h"
#include "OutportObject.h"
#include "PictureObject.h"
#include "PointObject.h"
#include "PolylineObject.h"
#include "PolygonObject.h"
#include "QrCodeObject.h"
#include "RectObject.h"
#include "TextObject.h"

namespace {

// Creates canvas objects from shape type codes and rewrites shapes as Bezier segments.
// createObject picks the class, and make builds it without a parent item. Both converters collect
// segments into runs, hand them to a new BezierEntity and mark it as changed. convertToBezier
// starts from the generated output path of any shape, whereas polylineConvertToBezier works on the
// nodes directly and carries over the closed flag.
template <class T>
QSharedPointer<InteractiveObject> make()
{
    return QSharedPointer<T>::create(nullptr);
}

}  // namespace

QSharedPointer<InteractiveObject> createObject(int shapeType)
{
    switch (shapeType) {
    case kShapeEllipse: return make<CircleObject>();
    case kShapeRectangle: return make<RectObject>();
    case kShapePolygon: return make<PolygonObject>();
    case kShapeSpiral: return make<HelixObject>();
    case kShapeNurbs: return make<NurbsObject>();
    case kShapePoint: return make<PointObject>();
    case kShapeText: return make<TextObject>();
    case kShapeBarcode: return make<BarCodeObject>();
    case kShapeQRcode: return make<QrCodeObject>();
    case kShapeGroup: return make<GroupObject>();
    case kShapeInput: return make<InportObject>();
    case kShapeOutput: return make<OutportObject>();
    case kShapeTimer: return make<DelayObject>();
    case kShapeAxis: return make<AxisObject>();
    case kShapeImage: return make<PictureObject>();
    case kShapeBezier: return make<BezierObject>();
    case kShapePolyline: return make<PolylineObject>();
    // An unknown type gives an empty pointer, so callers have to test the result before using it.
    default: return QSharedPointer<InteractiveObject>();
    }
}

std::shared_ptr<BezierEntity> convertToBezier(std::shared_ptr<ShapeEntity> shape)
{
    if (!shape)
        return nullptr;
    // The path is generated before getLogicPath collects it, so the segments follow the shape's
    // present content.
    shape->generateLogicPath();
    MultiPathsF2d paths;
    shape->getLogicPath(paths);
    BezierPaths runs;
    for (const PathsF2d& list : paths) {
        for (const PathF2d& p : list) {
            BezierPath run;
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                const PointF2d a = p[i];
                const PointF2d b = p[i + 1];
                // The inner control points sit at one third and two thirds of the way, which keeps
                // the cubic straight and evenly paced. From (0,0) to (9,0) they are (3,0) and
                // (6,0).
                run.push_back(BezierSegment(3, a, PointF2d((2 * a.x + b.x) / 3, (2 * a.y + b.y) / 3),
                                            PointF2d((2 * b.x + a.x) / 3, (2 * b.y + a.y) / 3), b));
            }
            // A path with fewer than two points yields no segment and is dropped, so no empty run
            // reaches the entity.
            if (!run.empty())
                runs.push_back(std::move(run));
        }
    }
    auto bezier = std::make_shared<BezierEntity>(shape->name);
    bezier->changePaths(runs);
    bezier->markChanged(true);
    return bezier;
}

std::shared_ptr<BezierEntity> polylineConvertToBezier(const DS_Polyline& polyline, std::string name, int degree,
                                                      int* node)
{
    // Degrees outside 1 to 3 are refused, which also keeps the divisions by degree below away from
    // zero. A single node passes and gives one run without segments.
    if (polyline.count() == 0 || degree < 1 || degree > 3)
        return nullptr;
    const float k = 1.0f - 1.0f / float(degree);
    BezierPath run;
    // Only neighbouring nodes are joined: four nodes give three segments, even when the polyline
    // is closed. The closing is carried by the flag set at the end.
    for (int i = 0; i + 1 < polyline.count(); ++i) {
        const PointF2d a = polyline.getPointByIndex(i);
        const PointF2d b = polyline.getPointByIndex(i + 1);
        // With *node at 2, only the segment from node 2 to node 3 gets the requested degree. An
        // index that starts no segment leaves them all as lines.
        if (node != nullptr && *node != i) {
            run.push_back(BezierSegment(1, a, b, PointF2d(), PointF2d()));
            continue;
        }
        BezierSegment seg(uint64_t(degree), a, b, b, b);
        DS_Bezier::setBezier(seg, 0, a);
        DS_Bezier::setBezier(seg, 3, b);
        DS_Bezier::setBezier(seg, 1, PointF2d(a.x / degree + k * b.x, a.y / degree + k * b.y));
        DS_Bezier::setBezier(seg, 2, PointF2d(b.x / degree + k * a.x, b.y / degree + k * a.y));
        run.push_back(seg);
    }
    auto bezier = std::make_shared<BezierEntity>(name);
    BezierPaths paths;
    paths.push_back(std::move(run));
    bezier->changePaths(paths);
    bezier->markChanged(true);
    if (bezier->isClosed() != polyline.closed)
        bezier->markChanged(true);
    bezier->setClosed(polyline.closed);
    return bezier;
}
