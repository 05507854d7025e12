// The object factory.
#include "ObjectFactory.h"

#include "AxisObject.h"
#include "BarCodeObject.h"
#include "CircleObject.h"
#include "DelayObject.h"
#include "GroupObject.h"
#include "HelixObject.h"
#include "InportObject.h"
#include "NurbsObject.h"
#include "OutportObject.h"
#include "PathObject.h"
#include "PictureObject.h"
#include "PointObject.h"
#include "PolygonObject.h"
#include "QrCodeObject.h"
#include "RectObject.h"
#include "TextObject.h"

namespace {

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
    // Kinds whose own editing objects (node editing) are not part of this canvas
    // yet are shown, moved and transformed as plain drawn paths, so that every shape of a
    // document is on the canvas.
    case kShapeBezier:
    case kShapePolyline: return make<PathObject>();
    default: return QSharedPointer<InteractiveObject>();
    }
}

std::shared_ptr<BezierEntity> convertToBezier(std::shared_ptr<ShapeEntity> shape)
{
    if (!shape)
        return nullptr;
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
                run.push_back(BezierSegment(3, a, PointF2d((2 * a.x + b.x) / 3, (2 * a.y + b.y) / 3),
                                            PointF2d((2 * b.x + a.x) / 3, (2 * b.y + a.y) / 3), b));
            }
            if (!run.empty())
                runs.push_back(std::move(run));
        }
    }
    auto bezier = std::make_shared<BezierEntity>(shape->name);
    bezier->changePaths(runs);
    bezier->markChanged(true);
    return bezier;
}
