// SVG import: the front end's cubic chains become Bezier shapes at their real size (the
// front end gives CSS pixels, 96 to the inch), y reversed.
#include "svgload/svgAdapter.h"

#include "shape/bezierEntity.h"
#include "shape/importSupport.h"
#include "shape/shapeMgr.h"
#include "utils/logger.h"
#include "utils/prefaultPages.h"
#include "utils/ro_mmfile.h"
#include "utils/warmHeapRoom.h"

namespace {

// Millimetres per CSS pixel: a drawing arrives as large as it was drawn, as DXF drawings do.
constexpr double kMmPerPixel = 25.4 / 96;

PointF2d millimetres(const PointF2d& p) { return PointF2d(p.x * kMmPerPixel, -p.y * kMmPerPixel); }

// A shape's blocks besides its segments: the entity, its shared count, its name and the
// allocator's bookkeeping, about.
constexpr size_t kShapeBytes = sizeof(BezierEntity) + 256;
// A subpath's segments from this size on are faulted in on their own block rather than
// cut from the warm room (the allocator maps the largest apart).
constexpr size_t kOwnPrefault = size_t(64) << 10;

}  // namespace

SdkError svgAdapter::readShapes(const char* text, size_t length, ShapeList& shapes, const SvgReadLimits& limits) {
    auto mgr = ShapeMgr::instance();
    utils::WarmHeapRoom room;
    return SvgReader::read(
        text, length,
        [&](const SvgCubicChain* subpaths, size_t count) {
            size_t bytes = kShapeBytes + count * sizeof(BezierPath);
            for (size_t i = 0; i < count; ++i) {
                const size_t segmentBytes = subpaths[i].size() / 3 * sizeof(BezierSegment);
                if (segmentBytes < kOwnPrefault) bytes += segmentBytes;
            }
            room.willAllocate(bytes);
            BezierPaths paths;
            paths.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                const SvgCubicChain& chain = subpaths[i];
                BezierPath path;
                path.reserve(chain.size() / 3);
                utils::prefaultPages(path.data(), path.data() + chain.size() / 3, kOwnPrefault);
                for (size_t k = 0; 3 * k + 3 < chain.size(); ++k) {
                    const PointF2d* p = &chain[3 * k];
                    path.emplace_back(3, millimetres(p[0]), millimetres(p[1]), millimetres(p[2]), millimetres(p[3]));
                }
                paths.push_back(std::move(path));
            }
            auto bezier = std::static_pointer_cast<BezierEntity>(mgr->createShape(kShapeBezier, "new shape"));
            bezier->changePaths(std::move(paths));
            bezier->markChanged(true);
            shapes.push_back(std::move(bezier));
        },
        limits);
}

SdkError svgAdapter::parser(const std::string& filePath, const std::shared_ptr<ShapeEntity>& target) {
    utils::ro_mmfile file;
    SdkError e = file.open(utils::path(filePath), utils::ro_mmfile::kWholeFile, 0);
    if (e) return e;
    ShapeList shapes;
    e = readShapes(reinterpret_cast<const char*>(file.data()), file.size(), shapes, m_limits);
    file.close();
    if (e) {
        utils::Logger(utils::kLogWarn, "svgload").printf("%s not imported: 0x%x", filePath.c_str(), e);
        return e;
    }
    auto group = importer::targetGroup(target);
    importer::fillGroup(*group, filePath, std::move(shapes));
    m_group = group;
    return 0;
}
