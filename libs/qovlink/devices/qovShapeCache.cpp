// One device's shape-output cache: the pieces a job sent that its card has not confirmed yet.
#include "qovlink/qovShapeCache.h"

#include "qovShapeRestore.h"
#include "qovlink/qovDevMgr.h"

#include "mark/markControl.h"
#include "shape/groupEntity.h"
#include "utils/codec.h"

namespace {

// The marking library marks every shape of its list: no shape of this model is left out.
bool isMarked(const std::shared_ptr<ShapeEntity>& shape) { return shape != nullptr; }

}  // namespace

// A group answers only for its members, at any depth; other shapes count when they are readable
// with their data source enabled. A null shape fails both casts and gives false.
bool hasDatafeed(const std::shared_ptr<ShapeEntity>& shape) {
    if (auto group = std::dynamic_pointer_cast<GroupEntity>(shape)) {
        for (const auto& member : group->getShapes())
            if (hasDatafeed(member)) return true;
        return false;
    }
    auto readable = std::dynamic_pointer_cast<ReadableEntity>(shape);
    return readable && readable->dsEnabled();
}

// The texts are joined in list order with no separator, so shapes reading AB and 12 give AB12. An
// empty result can also mean that the conversion to UTF-8 failed.
std::string getShapeListContent(const ShapeList& shapes) {
    std::wstring text;
    for (const auto& shape : shapes)
        if (shape) text += shape->getText();
    std::string out;
    if (utils::codec::unicode2Utf8(text, out) != 0) return std::string();
    return out;
}

QovShapeCache::~QovShapeCache() { clear(); }

bool QovShapeCache::isActive() const {
    utils::LockGuard lock(m_mutex);
    return m_active;
}

std::shared_ptr<MarkControl> QovShapeCache::getValidCtrl() const {
    const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(m_devId);
    return dev && dev->isValid() ? dev->getMarkCtrl() : nullptr;
}

// Puts the live shapes in first and their copies in second, matched by index, which getCacheShape
// and the restore depend on. Without a usable controller both lists are empty. onMarkStart already
// holds the mutex when it calls this, so the mutex has to be one that the same thread can lock
// twice.
QovShapeCache::ShapePair QovShapeCache::generateCurShapeCache() {
    utils::LockGuard lock(m_mutex);
    const std::shared_ptr<MarkControl> ctrl = getValidCtrl();
    if (!ctrl) return ShapePair();
    ShapePair pair;
    for (const auto& shape : ctrl->getShapeList())
        if (isMarked(shape) && hasDatafeed(shape)) pair.first.push_back(shape);
    pair.second = pair.first.clone(false);
    return pair;
}

void QovShapeCache::onMarkStart() {
    const std::shared_ptr<MarkControl> ctrl = getValidCtrl();
    if (!ctrl) return;
    // Read before the lock: the controller's counters are behind its settings lock, which the
    // heartbeat holds while it calls onStatusHeart.
    const int32_t markedCount = ctrl->getMarkStateData().markedCount;
    utils::LockGuard lock(m_mutex);
    clear();
    m_lastMarkedCount = markedCount;
    m_current = generateCurShapeCache();
    m_outCache.start(ctrl);
    m_dsCache.setCtrl(ctrl);
    m_active = true;
}

bool QovShapeCache::onCheckNextData() {
    utils::LockGuard lock(m_mutex);
    return m_dsCache.hasCtrl();
}

SdkError QovShapeCache::onSendData() {
    utils::LockGuard lock(m_mutex);
    if (!m_active || !getValidCtrl()) return 1;
    // The record check comes first: a refused piece, such as one with a duplicate text, returns
    // its error before any snapshot of the data sources is taken.
    if (const SdkError e = m_outCache.send()) return e;
    m_dsCache.snapshot();
    return 0;
}

bool QovShapeCache::onLeaveMarkOnce() {
    ShapePair piece = generateCurShapeCache();
    utils::LockGuard lock(m_mutex);
    // An empty pair is queued too, which keeps the queue in step with the piece counts that remove
    // takes off.
    m_pending.push_back(std::move(piece));
    return true;
}

void QovShapeCache::onStatusHeart() {
    const std::shared_ptr<MarkControl> ctrl = getValidCtrl();
    if (!ctrl) return;
    const int32_t markedCount = ctrl->getMarkStateData().markedCount;
    utils::LockGuard lock(m_mutex);
    if (m_active) confirmUpTo(markedCount);
}

// Turns the card's running counter into a step: going from 5 to 7 removes two pieces. A lower
// value removes nothing and becomes the new base. Both callers read the counter first and then
// hold m_mutex here.
void QovShapeCache::confirmUpTo(int32_t markedCount) {
    if (markedCount > m_lastMarkedCount) remove(markedCount - m_lastMarkedCount);
    m_lastMarkedCount = markedCount;
}

void QovShapeCache::onMarkEnd() {
    const std::shared_ptr<MarkControl> ctrl = getValidCtrl();
    const int32_t markedCount = ctrl ? ctrl->getMarkStateData().markedCount : 0;
    QovShapeRestore restore;
    {
        utils::LockGuard lock(m_mutex);
        if (!m_active) return;
        if (ctrl) confirmUpTo(markedCount);  // the last progress
        // This has to follow confirmUpTo, which moves m_current on, and precede clear, which
        // empties it. With no piece pending, the shapes are left as they are.
        if (!m_pending.empty() && !m_current.first.empty()) {
            restore.shapes = m_current.first;
            restore.copies = m_current.second;
        }
        // Texts of pieces never confirmed are dropped unrecorded.
        m_outCache.clear();
        restore.sources = m_dsCache.takeOldest();
        clear();
        m_active = false;
    }
    // The documents are edited with the cache unlocked: their handlers may ask the cache.
    if (!restore.empty()) restore.apply();
}

void QovShapeCache::remove(int count) {
    if (count <= 0) return;
    utils::LockGuard lock(m_mutex);
    // m_current steps along the queue: with A, B and C pending, a count of 2 makes B current and
    // leaves C, while 3 or more makes C current and empties the queue. With nothing pending,
    // m_current becomes empty and getCacheShape finds no copy.
    if (m_pending.empty()) {
        m_current = ShapePair();
    } else if (m_pending.size() > size_t(count)) {
        for (int i = 0; i < count; ++i) {
            m_current = std::move(m_pending.front());
            m_pending.pop_front();
        }
    } else {
        m_current = std::move(m_pending.back());
        m_pending.clear();
    }
    m_outCache.remove(count);
    m_dsCache.remove(count);
}

std::shared_ptr<ShapeEntity> QovShapeCache::getCacheShape(const std::shared_ptr<ShapeEntity>& shape) {
    utils::LockGuard lock(m_mutex);
    if (!m_active || !shape) return nullptr;
    const int64_t i = m_current.first.indexOf(shape);
    return i < 0 ? nullptr : m_current.second.at(size_t(i));
}

void QovShapeCache::clear() {
    utils::LockGuard lock(m_mutex);
    m_pending.clear();
    m_current = ShapePair();
    m_outCache.clear();
    m_dsCache.clear();
}
