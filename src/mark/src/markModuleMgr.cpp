// Shapes to mark data. Every top-level shape gets one entry of the mark data, in the order of
// first appearance; pictures and non-geometric members of a group get entries of their own,
// ahead of their group's entry only when they are its first shape; variable texts are
// converted within their top-level shape, which is converted again when one of them changes.
#include "mark/markModuleMgr.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"
#include "markLog.h"

#include "datafeed/datafeedMgr.h"
#include "param/calcUtil.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/readableEntity.h"
#include "shape/timerEntity.h"

namespace {

constexpr const char* kLogSource = "markModuleMgr";

// The context of a fresh manager: a plain job of one piece.
MarkCtrlData defaultJob() {
    MarkCtrlData d;
    d.markType = 1;
    d.bAsyn = true;
    d.bOnline = true;
    d.markCount = 1;
    d.pointTime = 100;
    return d;
}

bool isBoundless(uint8_t pathType) { return pathType == 16 || pathType == 17; }

void appendOnce(ShapeList& list, std::unordered_set<const ShapeEntity*>& members,
                const std::shared_ptr<ShapeEntity>& shape) {
    if (members.insert(shape.get()).second) list.push_back(shape);
}

// The item of an action shape of class Entity, its settings copied into an Info; false when
// the shape is not of that class.
template <class Entity, class Info, class Copy>
bool actionItem(const ShapeEntity& shape, MarkData& data, Copy copy) {
    const auto* entity = dynamic_cast<const Entity*>(&shape);
    if (entity == nullptr) return false;
    Info info;
    copy(*entity, info);
    data.info.setExtParam(info);
    return true;
}

bool containsPicture(const GroupEntity& group) {
    for (const std::shared_ptr<ShapeEntity>& member : group.getShapes()) {
        if (!member) continue;
        if (member->type == kShapeImage) return true;
        if (auto inner = dynamic_cast<const GroupEntity*>(member.get()); inner && containsPicture(*inner)) return true;
    }
    return false;
}

// The marking geometry of a shape without the pictures inside it, which are entries of their
// own (a picture's path is only its frame). A group's path is its fill, before or after its
// members' paths in member order; false when the path does not have that form.
bool appendWithoutPictures(const ShapeEntity& shape, MultiPathsF2d& out) {
    if (shape.type == kShapeImage) return true;
    const MultiPathsF2d& all = shape.logicPath();
    const auto* group = dynamic_cast<const GroupEntity*>(&shape);
    if (group == nullptr || !containsPicture(*group)) {
        out.insert(out.end(), all.begin(), all.end());
        return true;
    }
    size_t memberGroups = 0;
    for (const std::shared_ptr<ShapeEntity>& member : group->getShapes())
        if (member) memberGroups += member->logicPath().size();
    if (memberGroups > all.size()) return false;
    const size_t fillGroups = all.size() - memberGroups;
    const bool fillFirst = !group->getFillParam().edgeFirst;
    if (fillFirst) out.insert(out.end(), all.begin(), all.begin() + ptrdiff_t(fillGroups));
    for (const std::shared_ptr<ShapeEntity>& member : group->getShapes())
        if (member && !appendWithoutPictures(*member, out)) return false;
    if (!fillFirst) out.insert(out.end(), all.end() - ptrdiff_t(fillGroups), all.end());
    return true;
}

}  // namespace

MarkModuleMgr::MarkModuleMgr(MarkControl* control) : m_context(defaultJob()), m_control(control) {}

MarkModuleMgr::~MarkModuleMgr() = default;

void MarkModuleMgr::setShapeList(const ShapeList& shapes) {
    if (&shapes == &m_shapeList) return;
    m_shapeList = shapes;
    m_shapePens.clear();
    m_markDataList.clear();
}

void MarkModuleMgr::setShapePens(std::vector<uint8_t> pens) { m_shapePens = std::move(pens); }

void MarkModuleMgr::setDatafeedMgr(const std::shared_ptr<DatafeedMgr>& mgr) { setFeed(mgr); }

std::shared_ptr<DatafeedMgr> MarkModuleMgr::getDatafeedMgr() const {
    std::lock_guard<std::mutex> lock(m_feedMutex);
    return m_datafeedMgr;
}

void MarkModuleMgr::setFeed(std::shared_ptr<DatafeedMgr> mgr) {
    std::lock_guard<std::mutex> lock(m_feedMutex);
    m_datafeedMgr.swap(mgr);
}

void MarkModuleMgr::setMarkData(const MarkDataList& list) {
    if (&list != &m_markDataList) m_markDataList = list;
    m_shapeList.clear();
    m_shapePens.clear();
    setFeed(nullptr);
}

const MarkDataList& MarkModuleMgr::getMarkData() {
    utils::LockGuard lock(m_mutex);
    return m_markDataList;
}

void MarkModuleMgr::clearMarkData() {
    utils::LockGuard lock(m_mutex);
    m_markDataList.clear();
}

bool MarkModuleMgr::isEmpty() const { return m_shapeList.empty() && m_markDataList.empty(); }

int MarkModuleMgr::indexOf(const std::shared_ptr<ShapeEntity>& shape) const {
    auto it = m_shapeIndexMap.find(shape);
    return it == m_shapeIndexMap.end() ? -1 : it->second;
}

bool MarkModuleMgr::hasSources() const {
    if (!m_datafeedMgr) return false;
    if (m_sourcesOf == m_datafeedMgr) return m_sourceCount > 0;  // the job's own manager, counted once
    return !m_datafeedMgr->allDatafeeds().empty();
}

void MarkModuleMgr::queue(const std::shared_ptr<ShapeEntity>& shape) {
    appendOnce(m_pendingShapes, m_pendingSet, shape);
}

// ---- flattening ----

SdkError MarkModuleMgr::initConverShapeMap() {
    utils::LockGuard lock(m_mutex);
    m_readableShapes.clear();
    m_shapeIndexMap.clear();
    m_pendingShapes.clear();
    m_pendingSet.clear();
    m_textStates.clear();
    m_textsOfRoot.clear();
    m_sourcesOf.reset();
    m_entryPens.clear();
    if (m_shapeList.empty()) return 0;
    for (size_t i = 0; i < m_shapeList.size(); ++i) {
        const std::shared_ptr<ShapeEntity>& s = m_shapeList[i];
        const size_t firstEntry = m_pendingShapes.size();
        checkGroupShapeData(s, s, m_pendingShapes);
        // The entries this shape brought (a shape listed twice keeps its first pen).
        if (i < m_shapePens.size()) {
            for (size_t e = firstEntry; e < m_pendingShapes.size(); ++e)
                m_entryPens.emplace(m_pendingShapes[e].get(), m_shapePens[i]);
        }
    }
    for (size_t i = 0; i < m_pendingShapes.size(); ++i) m_shapeIndexMap[m_pendingShapes[i]] = int32_t(i);
    m_textStates.resize(m_readableShapes.size());
    for (size_t i = 0; i < m_readableShapes.size(); ++i) {
        const ShapePair& pair = m_readableShapes[i];
        if (pair.first == pair.second) m_textStates[i].entry = m_shapeIndexMap[pair.first];
        m_textsOfRoot[pair.second.get()].push_back(i);
    }
    m_markDataList.resize(m_pendingShapes.size());
    return 0;
}

SdkError MarkModuleMgr::checkGroupShapeData(std::shared_ptr<ShapeEntity> root, std::shared_ptr<ShapeEntity> shape,
                                            ShapeList& out) {
    if (!shape) return 0;
    if (auto group = std::dynamic_pointer_cast<GroupEntity>(shape)) {
        for (const std::shared_ptr<ShapeEntity>& member : group->getShapes()) {
            if (SdkError e = checkGroupShapeData(root, member, out)) return e;
        }
        return 0;
    }
    // The pending list keeps a set of its members, so that big jobs flatten in linear time.
    auto append = [&](const std::shared_ptr<ShapeEntity>& s) {
        if (&out == &m_pendingShapes) appendOnce(out, m_pendingSet, s);
        else if (out.indexOf(s) < 0) out.push_back(s);
    };
    if (std::dynamic_pointer_cast<ReadableEntity>(shape)) {
        m_readableShapes.emplace_back(shape, root);
    } else if (!shape->isRealShape() || shape->type == kShapeImage) {
        append(shape);
    }
    append(root);
    return 0;
}

// ---- the job protocol ----

SdkError MarkModuleMgr::markStart() {
    initConverShapeMap();
    if (m_shapeList.empty() || m_control->isRedMark() || m_control->isSimulateMark()) {
        setFeed(nullptr);
        return 0;
    }
    // Only the sources the job's variable texts use; a source shared by several stays in once.
    auto fresh = std::make_shared<DatafeedMgr>();
    for (const ShapePair& pair : m_readableShapes) {
        const std::shared_ptr<ShapeEntity>& shape = pair.first;
        if (!shape->isSupportDs() || !shape->dsEnabled()) continue;
        for (const std::string& id : shape->getDsIdList()) {
            std::shared_ptr<DatafeedEntity> source = m_datafeedMgr ? m_datafeedMgr->getDatafeed(id) : nullptr;
            if (source) {
                fresh->addDatafeed(id, source);
            } else {
                MARK_LOG(utils::kLogError).printf("shape(%s) has nullptr data source(id:%s)", shape->name.c_str(),
                                                  id.c_str());
            }
        }
    }
    setFeed(fresh);
    for (size_t i = 0; i < m_readableShapes.size(); ++i) {
        const std::vector<std::string> ids = m_readableShapes[i].first->getDsIdList();
        m_textStates[i].namesSources = !ids.empty();
        for (const std::string& id : ids) {
            if (auto source = fresh->getDatafeed(id)) m_textStates[i].sources.push_back(source);
        }
    }
    m_sourcesOf = fresh;
    m_sourceCount = fresh->allDatafeeds().size();
    updateContext();
    SdkError e = 0;
    if (!m_datafeedMgr->markStart(m_context, e) && e == 0) {
        e = 1;
        MARK_LOG(utils::kLogWarn)
            .printf("The result returned by the datafeedMgr markStart does not match the error code returned");
    }
    if (e == 0) m_datafeedMgr->markLoopBegin(m_context, e);
    return e;
}

// The context is read from the controller before this manager's lock is taken, so that the
// controller's lock is never waited for under it.
SdkError MarkModuleMgr::checkNextData() {
    updateContext();
    utils::LockGuard lock(m_mutex);
    if (m_shapeList.empty()) return 0;
    if (hasSources()) {
        SdkError e = 0;
        switch (m_datafeedMgr->isDataReady(m_context, e)) {
            case DataStatus::Ready: break;
            case DataStatus::Waiting: return markerr::kDataBusy;
            case DataStatus::Exhausted: return markerr::kNoFurtherData;
            case DataStatus::Failed: return e;
        }
        if (!m_datafeedMgr->markOnceBegin(m_context, e)) return e;
    }
    updateShapeContent();
    return convertShapeData();
}

SdkError MarkModuleMgr::leaveMarkOnce() {
    updateContext();
    utils::LockGuard lock(m_mutex);
    if (hasSources()) {
        SdkError e = 0;
        m_datafeedMgr->markOnceEnd(m_context, e);
        updateShapeContent();
    }
    return 0;
}

SdkError MarkModuleMgr::markEnd() {
    SdkError e = 0;
    if (m_datafeedMgr) {
        updateContext();
        m_datafeedMgr->markLoopEnd(m_context, e);
        m_datafeedMgr->markFinished(m_context);
        setFeed(nullptr);
    }
    m_shapeList.clear();
    m_shapePens.clear();
    m_entryPens.clear();
    m_markDataList.clear();
    m_shapeIndexMap.clear();
    m_readableShapes.clear();
    m_textStates.clear();
    m_textsOfRoot.clear();
    m_sourcesOf.reset();
    return e;
}

// Runs on the stopping thread while the job's thread goes on: it works on its own copies of the
// manager pointer and of the context.
SdkError MarkModuleMgr::markStop() {
    const std::shared_ptr<DatafeedMgr> mgr = getDatafeedMgr();
    if (mgr) {
        markContext context(*m_control->getMarkCtrlData());
        fillContext(context);
        for (const std::string& id : mgr->allDatafeeds()) {
            if (auto source = mgr->getDatafeed(id)) source->emergencyStop(context);
        }
    }
    return 0;
}

void MarkModuleMgr::updateContext() { fillContext(m_context); }

void MarkModuleMgr::fillContext(markContext& context) const {
    context.setMarkParams(*m_control->getMarkCtrlData());
    const MarkStateData state = m_control->getMarkStateData();
    context.setSentMarkCount(unsigned(state.pieceCount));
    context.setActualMarkedCount(unsigned(state.markedCount));
}

SdkError MarkModuleMgr::sortData() { return 0; }

// ---- variable text ----

// A source that the job's manager does not hold reads as an empty text, as in the manager.
bool MarkModuleMgr::sourceText(size_t i, std::wstring& text) const {
    if (m_sourcesOf != m_datafeedMgr || i >= m_textStates.size()) {
        const std::vector<std::string> ids = m_readableShapes[i].first->getDsIdList();
        if (ids.empty()) return false;
        text = m_datafeedMgr->getData(ids);
        return true;
    }
    const TextState& state = m_textStates[i];
    if (!state.namesSources) return false;
    text.clear();
    for (const std::shared_ptr<DatafeedEntity>& source : state.sources) text += source->getData();
    return true;
}

SdkError MarkModuleMgr::updateShapeContent() {
    std::wstring text;
    for (size_t i = 0; i < m_readableShapes.size(); ++i) {
        const ShapePair& pair = m_readableShapes[i];
        const std::shared_ptr<ShapeEntity>& shape = pair.first;
        std::wstring current = shape->getText();
        if (shape->dsEnabled() && m_datafeedMgr && sourceText(i, text) && text != current) {
            if (SdkError e = shape->setText(text))
                MARK_LOG(utils::kLogError).printf("shape(%s) text refresh failed err=%08x", shape->name.c_str(), unsigned(e));
            current = shape->getText();
        }
        if (textChanged(i, current)) queue(pair.second);
    }
    return 0;
}

// A variable text is compared with the text its top-level shape was converted with. A text
// inside a group has no entry of its own, so every change of it reaches its group's entry.
bool MarkModuleMgr::textChanged(size_t i, const std::wstring& current) {
    if (i >= m_textStates.size()) return true;
    const TextState& state = m_textStates[i];
    if (state.entry >= 0 && size_t(state.entry) >= m_markDataList.size()) {
        m_markDataList.resize(size_t(state.entry) + 1);
        return true;
    }
    return !state.converted || state.convertedText != current;
}

void MarkModuleMgr::recordTexts(const ShapeEntity* root) {
    auto it = m_textsOfRoot.find(root);
    if (it == m_textsOfRoot.end()) return;
    for (size_t i : it->second) {
        m_textStates[i].converted = true;
        m_textStates[i].convertedText = m_readableShapes[i].first->getText();
    }
}

// ---- conversion ----

SdkError MarkModuleMgr::convertShapeData() {
    for (const std::shared_ptr<ShapeEntity>& shape : m_pendingShapes) {
        MarkData data;
        const SdkError e =
            shape->isRealShape() ? convertRealShapeData(shape, data) : convertVirtualShapeData(shape, data);
        // The failed shape and those after it stay pending (and so do those already replaced).
        if (e != 0) return e;
        if (auto pen = m_entryPens.find(shape.get()); pen != m_entryPens.end()) {
            for (UnitPath& unit : data.units) unit.pen = pen->second;
        }
        auto it = m_shapeIndexMap.find(shape);
        if (it == m_shapeIndexMap.end()) {
            it = m_shapeIndexMap.emplace(shape, int32_t(m_markDataList.size())).first;
        }
        m_markDataList.replace(it->second, std::move(data));
        recordTexts(shape.get());
    }
    m_pendingShapes.clear();
    m_pendingSet.clear();
    return 0;
}

SdkError MarkModuleMgr::convertRealShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data) {
    if (shape->type == kShapeImage) return convertImageShapeData(shape, data);
    if (SdkError e = shape->generateLogicPath()) {
        MARK_LOG(utils::kLogError).printf("shape(%s) generate failed err=%08x, content=", shape->name.c_str(),
                                          unsigned(e)).write(shape->getText());
        return e;
    }
    // The shape model keeps one marking path, which serves the red-light preview as well.
    const auto* group = dynamic_cast<const GroupEntity*>(shape.get());
    MultiPathsF2d geometry;
    if (group != nullptr && containsPicture(*group) && appendWithoutPictures(*group, geometry)) {
        CalcUtil::convertPath(geometry, data);
    } else {
        CalcUtil::convertPath(shape->logicPath(), data);
    }
    data.info.setExtParam(MarkDataInfo(kInfoPath, shape->getText()));
    return 0;
}

SdkError MarkModuleMgr::convertImageShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data) {
    auto image = std::dynamic_pointer_cast<ImageEntity>(shape);
    if (!image) return err::kIllegalParam;
    if (SdkError e = image->generateLogicPath()) {
        MARK_LOG(utils::kLogError).printf("shape(%s) generate failed err=%08x", shape->name.c_str(), unsigned(e));
        return e;
    }
    GrayMultiPathsF2d dots;
    if (SdkError e = image->getImageLogicPath(dots)) return e;
    data.bound = RectF2d();
    for (const GrayPathsF2d& group : dots) {
        UnitPath unit;
        unit.pen = group.attribute;
        for (const GrayPathF2d& path : group) {
            PathData out;
            out.pathType = path.type;
            out.points.reserve(path.size());
            for (const GrayPointF2d& p : path) out.points.emplace_back(p.x, p.y, p.gray);
            if (!isBoundless(out.pathType)) unit.bound = uniteMarkBound(unit.bound, pointsMarkBound(out.points));
            unit.paths.push_back(std::move(out));
        }
        data.bound = uniteMarkBound(data.bound, unit.bound);
        data.units.push_back(std::move(unit));
    }
    MarkDataInfoImage info;
    info.dotMode = !image->grayScale();
    info.bidirectional = (image->optionFlags() & ImageEntity::kOptBidirectional) != 0;
    info.powerMapEnable = (image->optionFlags() & ImageEntity::kOptPowerMap) != 0;
    info.powerMap = image->pointPowerMap();
    info.segmentMethod = uint8_t(image->segmentMethod() & 0xFF);
    info.dotTime = image->dotTime();
    data.info.setExtParam(info);
    return 0;
}

SdkError MarkModuleMgr::convertVirtualShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data) {
    bool taken = false;
    switch (shape->type) {
        case kShapeInput:
            taken = actionItem<InputEntity, MarkDataInfoGpi>(*shape, data, [](auto& e, auto& i) { i.input = e.param(); });
            break;
        case kShapeOutput:
            taken = actionItem<OutputEntity, MarkDataInfoGpo>(*shape, data, [](auto& e, auto& i) { i.output = e.param(); });
            break;
        case kShapeTimer:
            taken = actionItem<TimerEntity, MarkDataInfoTimer>(*shape, data,
                                                              [](auto& e, auto& i) { i.delay = int32_t(e.delay()); });
            break;
        case kShapeAxis:
            taken = actionItem<AxisEntity, MarkDataInfoAxis>(*shape, data, [](auto& e, auto& i) { i.axis = e.param(); });
            break;
        default:
            break;
    }
    if (taken) return 0;
    MARK_LOG(utils::kLogError).printf("Unkown shape type:%d", int(shape->type));
    data.info.setExtParam(MarkDataInfo(kInfoUnknown, std::wstring()));
    return 0;
}
