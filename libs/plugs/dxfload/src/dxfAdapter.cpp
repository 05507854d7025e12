// The import procedure and the drawing's structure: layers and their groups, blocks and the
// inserts that place copies of them, header variables, and the callbacks that are not
// imported.
#include "dxfload/dxfAdapter.h"

#include "dxfload/dxfEncoding.h"
#include "dxfload/dxfMemReader.h"
#include "param/matrix.h"
#include "shape/fontMgr.h"
#include "shape/nurbsEntity.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "utils/logger.h"
#include "utils/ro_mmfile.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

namespace {

constexpr const char* kModule = "dxfload";
constexpr const char* kRootName = "new shape";
// A path's block of points costs the allocator's bookkeeping besides them: per point, for the
// two-point paths most drawings are made of.
constexpr size_t kBlockBytesPerPoint = 8;

// Millimetres per unit of $INSUNITS, by its code (0: unitless, taken as millimetres).
constexpr double kUnitMillimetres[] = {
    1.0,           // 0 unitless
    25.4,          // 1 inches
    304.8,         // 2 feet
    1609344.0,     // 3 miles
    1.0,           // 4 millimetres
    10.0,          // 5 centimetres
    1000.0,        // 6 metres
    1.0e6,         // 7 kilometres
    25.4e-6,       // 8 microinches
    0.0254,        // 9 mils
    914.4,         // 10 yards
    1.0e-7,        // 11 angstroms
    1.0e-6,        // 12 nanometres
    1.0e-3,        // 13 microns
    100.0,         // 14 decimetres
    1.0e4,         // 15 decametres
    1.0e5,         // 16 hectometres
    1.0e12,        // 17 gigametres
    1.495978707e14,    // 18 astronomical units
    9.4607304725808e18,  // 19 light years
    3.0856775814914e19,  // 20 parsecs
    304.8006096012192,   // 21 US survey feet
};

// What one copy of a shape holds, for the limits: its points (parametric curves count one).
size_t pointsOf(const ShapeEntity& shape) {
    if (const auto* group = dynamic_cast<const GroupEntity*>(&shape)) {
        size_t n = 0;
        for (const auto& s : group->getShapes()) n += pointsOf(*s);
        return n;
    }
    if (const auto* line = dynamic_cast<const PolylineEntity*>(&shape)) {
        size_t n = 0;
        for (const auto& p : line->paths()) n += p.size();
        return n;
    }
    if (const auto* curve = dynamic_cast<const NurbsEntity*>(&shape)) return curve->curve().controlPoints.size();
    return 1;
}

size_t shapesOf(const ShapeEntity& shape) {
    size_t n = 1;
    if (const auto* group = dynamic_cast<const GroupEntity*>(&shape)) {
        for (const auto& s : group->getShapes()) n += shapesOf(*s);
    }
    return n;
}

std::shared_ptr<GroupEntity> makeGroup(const std::string& name) {
    return std::dynamic_pointer_cast<GroupEntity>(ShapeMgr::instance()->createShape(kShapeGroup, name));
}

}  // namespace

dxfAdapter::dxfAdapter(std::string fontFile, const Limits& limits)
    : m_limits(limits), m_points(limits.maxPoints), m_shapes(limits.maxShapes) {
    m_rootGroup = makeGroup(kRootName);
    auto fonts = FontMgr::instance();
    // The caller's font file is the caller's choice; names read from drawings never are
    // opened as files (getFontByStyle looks them up among the installed fonts).
    m_textFont = fontFile.empty() ? fonts->getDefaultFont() : fonts->loadFontByFileName(fontFile);
    const auto strokes = fonts->installedFontList(kFontSingleType);
    if (!strokes.empty()) m_shxFont = strokes.front();
}

void dxfAdapter::fail(SdkError code) {
    if (m_failure == 0) m_failure = code;
}

bool dxfAdapter::takePoints(size_t n) {
    if (m_points.take(n)) return true;
    fail(err::kTooManyItems);
    return false;
}

bool dxfAdapter::appendShape(dxfGroupFill* group, std::shared_ptr<ShapeEntity> shape) {
    if (group == nullptr || !shape) return false;
    if (!m_shapes.take(1)) {
        fail(err::kTooManyItems);
        return false;
    }
    group->append(std::move(shape));
    return true;
}

// ---- the import ---------------------------------------------------------------------------

SdkError dxfAdapter::read(const char* data, size_t length) {
    DxfDecoded decoded = dxfDecode(data, length);
    if (decoded.converted) {
        utils::Logger(utils::kLogDebug, kModule).printf("dxfload::parser %s", decoded.charset.c_str());
        data = decoded.text.data();
        length = decoded.text.size();
    } else {
        utils::Logger(utils::kLogDebug, kModule).printf("dxfload::parser utf8");
    }
    if (length > size_t(INT32_MAX)) return err::kOutOfRange;
    MYFILE file;
    file.data = reinterpret_cast<const uint8_t*>(data);
    file.size = static_cast<int32_t>(length);
    file.pos = 0;

    utils::Logger(utils::kLogDebug, kModule).printf("dxfload::parser dxf.in");
    bool budgetRefused = false;
    try {
        DL_Dxf dxf;
        dxfReadMemory(dxf, file, this, DxfReadGuard{&m_points, &m_failure}, budgetRefused);
    } catch (const std::bad_alloc&) {
        fail(err::kNoMemory);
    } catch (const std::exception& e) {
        utils::Logger(utils::kLogWarn, kModule).printf("dxflib refused the file: %s", e.what());
        fail(err::kParserFailed);
    }
    if (budgetRefused) fail(err::kTooManyItems);
    if (m_failure) return m_failure;

    ShapeList layers;
    layers.reserve(m_layers.size());
    for (auto& layer : m_layers) {
        layer->commit();
        layers.push_back(layer->group());
    }
    if (m_rootGroup) m_rootGroup->setShapes(layers);
    if (m_unitScale != 1.0) {
        Matrix2d scale;
        scale.scale(0, 0, m_unitScale, m_unitScale);
        for (auto& layer : layers) layer->transform(scale);
    }
    return 0;
}

SdkError dxfAdapter::parser(const std::string& filePath, const std::shared_ptr<ShapeEntity>& target) {
    utils::Logger(utils::kLogDebug, kModule).printf("dxfload::parser in");
    m_result.reset();
    utils::ro_mmfile file;
    SdkError e = file.open(utils::path(filePath), utils::ro_mmfile::kWholeFile, 0);
    if (e) {
        utils::Logger(utils::kLogError, kModule).printf("open file failed, :0x%08x, ", e).write(filePath);
        return e;
    }
    e = read(reinterpret_cast<const char*>(file.data()), file.size());
    file.close();
    if (e == 0 && !m_rootGroup) e = err::kGenerateFailed;
    if (e) {
        utils::Logger(utils::kLogWarn, kModule).printf("%s not imported: 0x%x", filePath.c_str(), e);
        return e;
    }
    // Everything is built before the target is touched, so that a failure leaves it as it was.
    // The marking paths of the layers after the first copy their points: the blocks of the
    // copies are faulted in ahead.
    m_room.willAllocate(m_copiedPoints * (sizeof(PointF2d) + kBlockBytesPerPoint));
    e = m_rootGroup->generateLogicPath();
    if (e) {
        utils::Logger(utils::kLogWarn, kModule).printf("%s: geometry cannot be built: 0x%x", filePath.c_str(), e);
        return e;
    }
    utils::Logger(utils::kLogDebug, kModule).printf("dxfload::parser ok");
    // A target of another kind than a group is left alone.
    std::shared_ptr<GroupEntity> result = m_rootGroup;
    if (auto group = std::dynamic_pointer_cast<GroupEntity>(target)) {
        group->setShapes(m_rootGroup->getShapes());
        e = group->generateLogicPath();  // the layers are built already: this gathers their paths
        if (e) return e;
        result = group;
    }
    m_result = result;
    utils::Logger(utils::kLogDebug, kModule).printf("dxfload::parser out");
    return 0;
}

// ---- header, records and ignored callbacks -----------------------------------------------

void dxfAdapter::endSection() {
    // dxflib calls this after every record it reported: nothing carries over to the next.
    m_styleFontName.clear();
    m_mtextChunks.clear();
}

void dxfAdapter::setVariableInt(const std::string& key, int value, int) {
    if (key != "$INSUNITS") return;
    const size_t count = sizeof kUnitMillimetres / sizeof kUnitMillimetres[0];
    if (value < 0 || size_t(value) >= count) {
        utils::Logger(utils::kLogWarn, kModule).printf("unknown $INSUNITS %d, drawing units taken as millimetres", value);
        m_unitScale = 1.0;
        return;
    }
    m_unitScale = kUnitMillimetres[value];
}

void dxfAdapter::addImage(const DL_ImageData& data) {
    utils::Logger(utils::kLogWarn, kModule).printf("dxfload addImage not supportted.ref=%s", data.ref.c_str());
    m_entityState = kStateNone;
}

void dxfAdapter::linkImage(const DL_ImageDefData& data) {
    utils::Logger(utils::kLogWarn, kModule)
        .printf("dxfload linkImage not supportted.ref=%s filename:%s", data.ref.c_str(), data.file.c_str());
    m_entityState = kStateNone;
}

// ---- layers --------------------------------------------------------------------------------

void dxfAdapter::addLayer(const DL_LayerData& data) {
    if (m_layerInfo.count(data.name)) {
        utils::Logger(utils::kLogWarn, kModule).printf("addLayer same name fail name=%s", data.name.c_str());
        return;
    }
    tagLayerInfo info;
    info.flags = data.flags;
    info.off = attributes.getColor() < 0;
    m_layerInfo.emplace(data.name, info);
    m_lastValid = false;
}

bool dxfAdapter::layerHidden(const std::string& layer) {
    const auto it = m_layerInfo.find(layer);
    if (it == m_layerInfo.end()) return false;
    // Bit 0: frozen; bit 1: frozen in new viewports. Other bits (locked, ...) do not hide.
    return it->second.off || (it->second.flags & 0x3) != 0;
}

dxfGroupFill* dxfAdapter::findLayerGroup(const std::string& layer) {
    if (m_lastValid && layer == m_lastLayer) {
        if (m_lastGroup == nullptr) utils::Logger(utils::kLogWarn, kModule).printf("findLayerGroup not show");
        return m_lastGroup;
    }
    dxfGroupFill* found = nullptr;
    if (layerHidden(layer)) {
        utils::Logger(utils::kLogWarn, kModule).printf("findLayerGroup not show");
    } else if (!m_curBlockName.empty()) {
        const auto it = m_blockInfo.find(m_curBlockName);
        if (it == m_blockInfo.end()) {
            utils::Logger(utils::kLogWarn, kModule).printf("m_blockInfo find block fail");
            return nullptr;
        }
        if (!it->second.group) {
            auto group = makeGroup(it->second.name);
            if (!group) return nullptr;
            it->second.group = std::make_shared<dxfGroupFill>(group);
        }
        // Within a block the layer decides only whether the entity is dropped.
        return it->second.group.get();
    } else {
        const auto it = m_layerByName.find(layer);
        if (it != m_layerByName.end()) {
            found = it->second;
        } else if (auto group = makeGroup(layer)) {
            group->setPenNo(static_cast<uint8_t>(m_layers.size() & 0xFF));
            m_layers.push_back(std::make_unique<dxfGroupFill>(group));
            found = m_layers.back().get();
            m_layerByName.emplace(layer, found);
        }
    }
    m_lastLayer = layer;
    m_lastGroup = found;
    m_lastValid = true;
    return found;
}

// ---- blocks and inserts --------------------------------------------------------------------

void dxfAdapter::addBlock(const DL_BlockData& data) {
    if (m_blockInfo.count(data.name)) {
        utils::Logger(utils::kLogWarn, kModule).printf("addBlock same name fail");
        return;
    }
    tagBlockInfo block;
    block.name = data.name;
    block.flags = data.flags;
    block.base[0] = data.bpx;
    block.base[1] = data.bpy;
    block.base[2] = data.bpz;
    m_blockInfo.emplace(data.name, std::move(block));
    m_curBlockName = data.name;
    m_lastValid = false;
}

void dxfAdapter::endBlock() {
    m_curBlockName.clear();
    m_lastValid = false;
}

void dxfAdapter::addInsert(const DL_InsertData& data) {
    if (!m_curBlockName.empty()) {
        const auto it = m_blockInfo.find(m_curBlockName);
        if (it != m_blockInfo.end()) it->second.inserts.push_back(data);
        return;
    }
    ShapeList shapes;
    const SdkError e = getShapeListInInsert(data, shapes);
    if (e) {
        fail(e);
        return;
    }
    if (shapes.empty()) {
        utils::Logger(utils::kLogWarn, kModule).printf("addInsert empty block fail block name=%s", data.name.c_str());
        return;
    }
    if (dxfGroupFill* group = findLayerGroup(attributes.getLayer())) group->append(std::move(shapes));
}

void dxfAdapter::countBlock(tagBlockInfo& block) {
    if (block.counted) return;
    block.counted = true;
    if (!block.group) return;
    block.group->commit();
    block.points = pointsOf(*block.group->group());
    block.shapes = shapesOf(*block.group->group());
}

SdkError dxfAdapter::getShapeListInInsert(const DL_InsertData& insert, ShapeList& out) {
    std::vector<const tagBlockInfo*> active;
    return expandInsert(insert, out, active);
}

SdkError dxfAdapter::expandInsert(const DL_InsertData& insert, ShapeList& out,
                                  std::vector<const tagBlockInfo*>& active) {
    const auto it = m_blockInfo.find(insert.name);
    if (it == m_blockInfo.end()) return 0;
    tagBlockInfo& block = it->second;
    if (std::find(active.begin(), active.end(), &block) != active.end()) {
        utils::Logger(utils::kLogError, kModule).printf("block %s inserts itself", block.name.c_str());
        return err::kParserFailed;
    }
    if (active.size() >= m_limits.maxInsertDepth) {
        utils::Logger(utils::kLogError, kModule).printf("blocks nested deeper than %zu", m_limits.maxInsertDepth);
        return err::kTooManyItems;
    }
    // Every expansion counts, an empty one too: blocks that only insert each other would
    // otherwise multiply the work without making anything.
    if (!m_shapes.take(1)) return err::kTooManyItems;
    countBlock(block);
    ShapeList work;
    if (block.group && !block.group->empty()) {
        if (!m_points.take(block.points) || !m_shapes.take(block.shapes)) return err::kTooManyItems;
        work.push_back(block.group->group()->clone(false));
    }
    active.push_back(&block);
    for (const DL_InsertData& inner : block.inserts) {
        ShapeList placed;
        const SdkError e = expandInsert(inner, placed, active);
        if (e) return e;
        work.insert(work.end(), std::make_move_iterator(placed.begin()), std::make_move_iterator(placed.end()));
    }
    active.pop_back();
    if (work.empty()) return 0;
    // A point p of the definition lands at: insertion point + R(angle) S(sx, sy) (p - base).
    Matrix2d m(1, 0, 0, 1, insert.ipx - block.base[0], insert.ipy - block.base[1]);
    m.scale(insert.ipx, insert.ipy, insert.sx, insert.sy);
    m.rotate(insert.ipx, insert.ipy, insert.angle);
    for (auto& shape : work) shape->transform(m);
    out.insert(out.end(), std::make_move_iterator(work.begin()), std::make_move_iterator(work.end()));
    return 0;
}
