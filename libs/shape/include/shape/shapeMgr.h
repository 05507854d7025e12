// The process-wide shape factory: shapes by kind code, shapes over a rectangle, copies,
// and the importer plug-ins that turn files into shapes.
#pragma once

#include "shape/shapeList.h"
#include "utils/mutex.h"

#include <memory>
#include <string>
#include <vector>

struct PluginInterface;  // an importer's descriptor (shape/importerBaseEntity.h)
struct GreyImage;
namespace utils {
class Image;
}

class ShapeMgr {
public:
    static std::shared_ptr<ShapeMgr> instance();

    // A new shape of the kind, or null for a kind this library does not make.
    std::shared_ptr<ShapeEntity> createShape(uint8_t type, const std::string& name) const;
    // An independent copy (null for null).
    std::shared_ptr<ShapeEntity> copyShape(const std::shared_ptr<ShapeEntity>& shape) const;

    // Shapes over a rectangle (document coordinates), their paths already generated.
    std::shared_ptr<ShapeEntity> createRectFromRect(const RectF2d& rect, bool clockwise, const std::string& name) const;
    // A rectangle whose short sides are half circles.
    std::shared_ptr<ShapeEntity> createWaistholeFromRect(const RectF2d& rect, const std::string& name) const;
    std::shared_ptr<ShapeEntity> createEllipseFromRect(const RectF2d& rect, const std::string& name) const;
    // A regular polygon with vertexCount corners inscribed in the rectangle's ellipse.
    std::shared_ptr<ShapeEntity> createPolygonFromRect(const RectF2d& rect, uint64_t vertexCount,
                                                       const std::string& name) const;
    // A closed polyline through the vertices.
    std::shared_ptr<ShapeEntity> createPolygonFromVertex(const PathF2d& vertices, const std::string& name) const;

    // A picture shape over an in-memory picture, paths generated; null with kIllegalParam
    // for an empty picture.
    std::shared_ptr<ShapeEntity> createShapeFromImage(const GreyImage& image, SdkError& error) const;
    // A picture shape over a drawing of the canvas: the colours laid over white and turned
    // grey, one millimetre per pixel.
    std::shared_ptr<ShapeEntity> createShapeFromImage(const utils::Image& drawing, SdkError& error) const;

    // Importers: a descriptor is enabled once; 0 on success, kIllegalPlugin for null or for
    // a descriptor that is no importer (tag, type or instance functions wrong),
    // kAlreadyEnabled when enabled already, kNotEnabled when disabling an unknown one. The
    // caller keeps the descriptor alive until it is disabled.
    SdkError enablePlugin(const PluginInterface* plugin);
    SdkError disablePlugin(const PluginInterface* plugin);
    void disableAllPlugin();
    size_t enabledPluginCount() const;
    // Imports through the first enabled importer of the kind (vector files, pictures) whose
    // file types match the file's name: the importer's shape with error 0, or null with its
    // code. kNotSupported when no enabled importer takes the file. target (may be null) is a
    // group to fill (vector) or a picture shape to point at the file (bitmap); it is left as
    // it was when the import fails. An import holds the manager's lock, so a descriptor is
    // not disabled while one of its importers runs.
    std::shared_ptr<ShapeEntity> importVectorFile(const std::string& path, const std::string& fontFile,
                                                  const std::shared_ptr<ShapeEntity>& target, SdkError& error);
    std::shared_ptr<ShapeEntity> importBitmapFile(const std::string& path, const std::string& text,
                                                  const std::shared_ptr<ShapeEntity>& target, SdkError& error);

private:
    std::shared_ptr<ShapeEntity> importFile(int32_t kind, const std::string& path, const std::string& text,
                                            const std::shared_ptr<ShapeEntity>& target, SdkError& error);

    mutable utils::Mutex m_lock;
    std::vector<const PluginInterface*> m_plugins;
};
