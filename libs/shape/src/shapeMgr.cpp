// The shape factory and the importer registry.
#include "shape/shapeMgr.h"

#include "shape/axisEntity.h"
#include "shape/barCodeEntity.h"
#include "shape/bezierEntity.h"
#include "shape/cardinalSplineEntity.h"
#include "shape/circleEntity.h"
#include "shape/ellipseEntity.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/importSupport.h"
#include "shape/importerBaseEntity.h"
#include "shape/inputEntity.h"
#include "shape/lemniscateEntity.h"
#include "shape/nurbsEntity.h"
#include "shape/outputEntity.h"
#include "shape/pointEntity.h"
#include "shape/polygonEntity.h"
#include "shape/polylineEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/rectangleEntity.h"
#include "shape/spiralEntity.h"
#include "shape/textEntity.h"
#include "shape/timerEntity.h"
#include "utils/image.h"

#include <algorithm>
#include <cmath>

// Makes shapes from type codes, rectangles, vertices and pictures, and runs importer plugins on
// files. One shared instance is built on the first call and serves the whole process. The
// ready-made shapes follow one pattern: construct, set the geometry, then generate the path from
// it. The plugin list is the state that changes, and m_lock guards it; a plugin has to be enabled
// before importVectorFile or importBitmapFile can use it, and both of these go through importFile.
std::shared_ptr<ShapeMgr> ShapeMgr::instance() {
    static const std::shared_ptr<ShapeMgr> mgr(new ShapeMgr());
    return mgr;
}

// An unknown type gives null instead of an error code; ShapeList::load relies on this to leave
// such a record out. The new shape has no path generated here, since its geometry is usually still
// to be set or loaded.
std::shared_ptr<ShapeEntity> ShapeMgr::createShape(uint8_t type, const std::string& name) const {
    switch (type) {
    case kShapeCircle: return std::make_shared<CircleEntity>(name);
    case kShapeBezier: return std::make_shared<BezierEntity>(name);
    case kShapeEllipse: return std::make_shared<EllipseEntity>(name);
    case kShapePolyline: return std::make_shared<PolylineEntity>(name);
    case kShapeRectangle: return std::make_shared<RectangleEntity>(name);
    case kShapePolygon: return std::make_shared<PolygonEntity>(name);
    case kShapeText: return std::make_shared<TextEntity>(name);
    case kShapeBarcode: return std::make_shared<BarCodeEntity>(name);
    case kShapeQRcode: return std::make_shared<QRcodeEntity>(name);
    case kShapeLemniscate: return std::make_shared<LemniscateEntity>(name);
    case kShapeImage: return std::make_shared<ImageEntity>(name);
    case kShapeInput: return std::make_shared<InputEntity>(name);
    case kShapeOutput: return std::make_shared<OutputEntity>(name);
    case kShapeTimer: return std::make_shared<TimerEntity>(name);
    case kShapeAxis: return std::make_shared<AxisEntity>(name);
    case kShapeSpiral: return std::make_shared<SpiralEntity>(name);
    // A path is a PolylineEntity with its own type code, so a cast to PolylineEntity accepts both
    // kinds.
    case kShapePath: return std::make_shared<PolylineEntity>(name, kShapePath);
    case kShapeCardinalSpline: return std::make_shared<CardinalSplineEntity>(name);
    case kShapeNurbs: return std::make_shared<NurbsEntity>(name);
    case kShapePoint: return std::make_shared<PointEntity>(name);
    case kShapeGroup: return std::make_shared<GroupEntity>(name);
    default: return nullptr;
    }
}

std::shared_ptr<ShapeEntity> ShapeMgr::copyShape(const std::shared_ptr<ShapeEntity>& shape) const {
    return shape ? shape->clone(false) : nullptr;
}

std::shared_ptr<ShapeEntity> ShapeMgr::createRectFromRect(const RectF2d& rect, bool clockwise,
                                                          const std::string& name) const {
    auto shape = std::make_shared<RectangleEntity>(name);
    shape->setRect(rect);
    shape->setClockwise(clockwise);
    shape->generateLogicPath();
    return shape;
}

std::shared_ptr<ShapeEntity> ShapeMgr::createWaistholeFromRect(const RectF2d& rect, const std::string& name) const {
    auto shape = std::make_shared<RectangleEntity>(name);
    shape->setRect(rect);
    // Half the shorter side as corner radius turns the short ends into half circles: 40 by 20
    // gives radius 10. The absolute values keep the radius from going negative when a rectangle
    // has a negative width or height.
    const double r = std::min(std::fabs(rect.width), std::fabs(rect.height)) / 2;
    for (size_t i = 0; i < RectangleEntity::kCornerCount; ++i) shape->setCornerRadius(i, PointF2d(r, r));
    shape->generateLogicPath();
    return shape;
}

std::shared_ptr<ShapeEntity> ShapeMgr::createEllipseFromRect(const RectF2d& rect, const std::string& name) const {
    auto shape = std::make_shared<EllipseEntity>(name);
    shape->setCenter(PointF2d(rect.x + rect.width / 2, rect.y + rect.height / 2));
    shape->setRadiusX(rect.width / 2);
    shape->setRadiusY(rect.height / 2);
    shape->generateLogicPath();
    return shape;
}

std::shared_ptr<ShapeEntity> ShapeMgr::createPolygonFromRect(const RectF2d& rect, uint64_t vertexCount,
                                                             const std::string& name) const {
    auto shape = std::make_shared<PolygonEntity>(name);
    const double w = std::fabs(rect.width), h = std::fabs(rect.height);
    const PointF2d c(rect.x + rect.width / 2, rect.y + rect.height / 2);
    shape->setCenter(c);
    // The radius comes from the longer side; the shorter one is reached by scaling below.
    shape->setRadius(std::max(w, h) / 2);
    shape->setSideCount(vertexCount);
    // A polygon over a rectangle that is not square is stretched by its transform.
    if (w > 0 && h > 0 && std::fabs(w - h) > kShapeTolerance) {
        Matrix2d m;
        // Scaling about the centre keeps the polygon in place. For 40 by 20 the radius is 20 and
        // the factors are 1 and 0.5. A side of zero is kept out by the condition, as a zero factor
        // would make the matrix impossible to invert.
        shape->setMatrix(m.scale(c.x, c.y, w / std::max(w, h), h / std::max(w, h)));
    }
    shape->generateLogicPath();
    return shape;
}

std::shared_ptr<ShapeEntity> ShapeMgr::createPolygonFromVertex(const PathF2d& vertices, const std::string& name) const {
    auto shape = std::make_shared<PolylineEntity>(name);
    PathsF2d paths;
    paths.push_back(vertices);
    shape->changePaths(std::move(paths));
    // The first vertex need not be repeated at the end, because the closed flag stands for the
    // last edge.
    shape->setClosed(true);
    shape->generateLogicPath();
    return shape;
}

SdkError ShapeMgr::enablePlugin(const PluginInterface* plugin) {
    // Both function pointers are checked here once, so importFile can call them without testing.
    // The list keeps the pointer itself, not a copy, so the plugin structure must stay alive until
    // it is disabled.
    if (plugin == nullptr || plugin->tag != kPluginTag || plugin->type != kPluginShape ||
        plugin->createInstance == nullptr || plugin->destroyInstance == nullptr)
        return err::kIllegalPlugin;
    utils::LockGuard guard(m_lock);
    // Compared by address. A second registration is refused, so one erase in disablePlugin is
    // enough to remove a plugin.
    if (std::find(m_plugins.begin(), m_plugins.end(), plugin) != m_plugins.end()) return err::kAlreadyEnabled;
    m_plugins.push_back(plugin);
    return 0;
}

SdkError ShapeMgr::disablePlugin(const PluginInterface* plugin) {
    utils::LockGuard guard(m_lock);
    auto it = std::find(m_plugins.begin(), m_plugins.end(), plugin);
    if (it == m_plugins.end()) return err::kNotEnabled;
    m_plugins.erase(it);
    return 0;
}

void ShapeMgr::disableAllPlugin() {
    utils::LockGuard guard(m_lock);
    m_plugins.clear();
}

size_t ShapeMgr::enabledPluginCount() const {
    utils::LockGuard guard(m_lock);
    return m_plugins.size();
}

std::shared_ptr<ShapeEntity> ShapeMgr::createShapeFromImage(const GreyImage& image, SdkError& error) const {
    auto shape = std::make_shared<ImageEntity>(std::string());
    // The path is generated only if the picture was accepted. The caller gets either a shape with
    // error 0 or null with the reason in error.
    error = shape->setImage(image);
    if (error == 0) error = shape->generateLogicPath();
    return error ? nullptr : shape;
}

std::shared_ptr<ShapeEntity> ShapeMgr::createShapeFromImage(const utils::Image& drawing, SdkError& error) const {
    GreyImage grey;
    grey.width = drawing.width();
    grey.height = drawing.height();
    grey.pixels.reserve(drawing.pixels().size());
    for (const utils::rgba_t& p : drawing.pixels()) {
        // Rec. 601 luma, then the pixel's coverage over a white ground.
        const uint32_t luma = (299u * p.r + 587u * p.g + 114u * p.b + 500u) / 1000u;
        // Both divisions round to nearest, and the result stays within 0 to 255. An opaque black
        // pixel gives 0, a fully transparent one gives 255 whatever its colour, and black with
        // alpha 128 gives (255 * 127 + 127) / 255 = 127.
        grey.pixels.push_back(static_cast<uint8_t>((luma * p.a + 255u * (255u - p.a) + 127u) / 255u));
    }
    std::shared_ptr<ShapeEntity> shape = createShapeFromImage(grey, error);
    if (!shape) return nullptr;
    // The cast holds because the overload called above creates an ImageEntity and nothing else.
    auto* picture = static_cast<ImageEntity*>(shape.get());
    // One unit per pixel, with a corner at the origin. The path made by the first call was built
    // before this rectangle was set, so it is generated again below.
    picture->setImageRect(RectF2d(0, 0, grey.width, grey.height));
    error = picture->generateLogicPath();
    return error ? nullptr : shape;
}

std::shared_ptr<ShapeEntity> ShapeMgr::importVectorFile(const std::string& path, const std::string& fontFile,
                                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    return importFile(kImportVector, path, fontFile, target, error);
}

std::shared_ptr<ShapeEntity> ShapeMgr::importBitmapFile(const std::string& path, const std::string& text,
                                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    return importFile(kImportBitmap, path, text, target, error);
}

namespace {

bool takesFile(const ImporterBaseEntity& importer, const std::string& path) {
    const std::vector<FileExtension>* types = importer.supporttedFileTypes();
    // An importer without a type list accepts no file.
    if (types == nullptr) return false;
    for (const FileExtension& type : *types) {
        if (importer::matchesFileType(type.first, path)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<ShapeEntity> ShapeMgr::importFile(int32_t kind, const std::string& path, const std::string& text,
                                                  const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    // Held through the whole parse, so no other thread can disable the plugin while its importer
    // works. Imports therefore run one after another.
    utils::LockGuard guard(m_lock);
    // Plugins are asked in the order they were enabled. The first one of the right kind that
    // accepts the file decides the result; if its parse fails, later plugins are not tried.
    for (const PluginInterface* plugin : m_plugins) {
        if (plugin->kind != kind) continue;
        // The plugin's own destroyInstance is the deleter, so the importer is released by the
        // module that created it, on every way out of this loop pass. An empty pointer is not
        // passed to the deleter.
        std::unique_ptr<ImporterBaseEntity, void (*)(void*)> importer(
            static_cast<ImporterBaseEntity*>(plugin->createInstance()), plugin->destroyInstance);
        if (!importer || !takesFile(*importer, path)) continue;
        error = 0;
        std::shared_ptr<ShapeEntity> shape;
        try {
            shape = importer->parser(path, text, target, error);
        } catch (const std::bad_alloc&) {
            error = err::kNoMemory;
        } catch (...) {
            error = err::kParserFailed;  // an importer must not throw; it still gets a code
        }
        // Success without a shape counts as a failure, so callers can rely on error 0 meaning a
        // shape is there.
        if (error == 0 && !shape) error = err::kParserFailed;
        // A file the importer read without finding anything to draw in it (random bytes under a
        // known suffix, a drawing without entities) is refused: an empty group is no import.
        if (error == 0) {
            // Only a group at the top level is tested; a result of another type passes as it is.
            const auto* group = dynamic_cast<const GroupEntity*>(shape.get());
            if (group != nullptr && group->getShapes().empty()) error = err::kParserFailed;
        }
        return error == 0 ? shape : nullptr;
    }
    // Reached when no enabled plugin of this kind accepts the file, which keeps this case apart
    // from a failed parse.
    error = err::kNotSupported;
    return nullptr;
}
