// The device mark-state table.
#include "qovlink/qovDevMarkStateMgr.h"

#include "qovlink/qovDevMgr.h"
#include "threadsStop.h"

#include "mark/markControl.h"

namespace {

// The marking control of a registered, valid device, or null.
std::shared_ptr<MarkControl> validControl(const std::string& devId) {
    const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(devId);
    if (!dev || !dev->isValid()) return nullptr;
    return dev->getMarkCtrl();
}

std::array<int32_t, 7> toArray(const MarkStateData& d) {
    return {d.markState, d.markedCount, d.totalCount, d.reserved, d.pieceCount, d.pieceTime, d.elapsedTime};
}

}  // namespace

QovDevMarkStateMgr* QovDevMarkStateMgr::instance() {
    static QovDevMarkStateMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

void QovDevMarkStateMgr::setEnabled(bool on) {
    utils::LockGuard guard(m_mutex);
    m_enabled = on;
}

bool QovDevMarkStateMgr::isEnabled() const {
    utils::LockGuard guard(m_mutex);
    return m_enabled;
}

void QovDevMarkStateMgr::setDevMarkState(std::string devId, QovDevDocMarkState state) {
    utils::LockGuard guard(m_mutex);
    if (m_enabled) m_states[devId] = std::move(state);
}

QovDevDocMarkState QovDevMarkStateMgr::getDevMarkState(std::string devId) {
    utils::LockGuard guard(m_mutex);
    if (m_states.find(devId) == m_states.end()) return QovDevDocMarkState();
    refresh(devId);
    return m_states[devId];
}

void QovDevMarkStateMgr::updateStateData(std::string devId) {
    utils::LockGuard guard(m_mutex);
    refresh(devId);
}

void QovDevMarkStateMgr::refresh(const std::string& devId) {
    if (!m_enabled) return;
    const std::shared_ptr<MarkControl> ctrl = validControl(devId);
    if (!ctrl || ctrl->isMarkEnd()) return;
    auto entry = m_states.find(devId);
    if (entry == m_states.end()) return;
    std::array<int32_t, 7>& data = entry->second.stateData;
    const int32_t total = data[QovDevDocMarkState::kTotalCount];
    const uint32_t oldJobCount = uint32_t(data[QovDevDocMarkState::kJobCount]);
    data = toArray(ctrl->getMarkStateData());
    const uint32_t jobCount = uint32_t(data[QovDevDocMarkState::kJobCount]);
    // A job count below the stored one means a new job restarted the counter: nothing to add.
    data[QovDevDocMarkState::kTotalCount] = jobCount >= oldJobCount ? int32_t(uint32_t(total) + (jobCount - oldJobCount)) : total;
}

void QovDevMarkStateMgr::onMarkStart(std::string devId) {
    utils::LockGuard guard(m_mutex);
    if (!m_enabled) return;
    const std::shared_ptr<MarkControl> ctrl = validControl(devId);
    if (!ctrl) return;
    const std::array<int32_t, 7> fresh = toArray(ctrl->getMarkStateData());
    // The count runs on across jobs of one mark type and starts again with another. A new
    // entry starts from 0 and learns the mark type at the next start.
    int32_t keep = 0;
    auto found = m_states.find(devId);
    if (found != m_states.end()) {
        keep = found->second.stateData[QovDevDocMarkState::kTotalCount];
        const int32_t markType = ctrl->getMarkCtrlData()->markType;
        if (markType != found->second.markType) {
            found->second.markType = markType;
            keep = 0;
        }
    }
    QovDevDocMarkState& entry = m_states[devId];
    entry.stateData = fresh;
    entry.stateData[QovDevDocMarkState::kTotalCount] = keep;
}

void QovDevMarkStateMgr::onMarkEnd(std::string devId) {
    utils::LockGuard guard(m_mutex);
    if (!m_enabled) return;
    refresh(devId);
    m_states[devId].stateData[QovDevDocMarkState::kState] = 0;
}

void QovDevMarkStateMgr::clear() {
    // Records hold devices and documents: they are released after the lock is given up.
    std::map<std::string, QovDevDocMarkState> released;
    utils::LockGuard guard(m_mutex);
    released.swap(m_states);
}
