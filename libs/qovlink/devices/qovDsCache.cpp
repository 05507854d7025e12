// Snapshots of a device's data sources, one per piece sent.
#include "qovlink/qovShapeCache.h"

#include "datafeed/datafeedMgr.h"
#include "mark/markControl.h"

// Clones the sources, so the copies keep the state at the time of the call while the live ones
// move on.
void QovDsCache::snapshot() {
    if (!m_ctrl) return;
    if (!m_mgr) m_mgr = m_ctrl->getDatafeedMgr();
    if (!m_mgr) return;
    DatafeedEntityList sources;
    for (const std::string& id : m_mgr->allDatafeeds()) {
        if (auto source = m_mgr->getDatafeed(id)) sources.append(id, source->clone());
    }
    m_snapshots.push_back(std::move(sources));
}

void QovDsCache::remove(int count) {
    if (count <= 0) return;
    // Keeps the erase below within range: a count of 5 with 3 snapshots simply empties the list.
    if (size_t(count) >= m_snapshots.size()) {
        m_snapshots.clear();
        return;
    }
    m_snapshots.erase(m_snapshots.begin(), m_snapshots.begin() + count);
}

// Pairs each copy in the oldest snapshot with its live source, leaving out sources that no longer
// exist, then drops all snapshots, the newer ones too.
std::vector<QovDsCache::SourceState> QovDsCache::takeOldest() {
    std::vector<SourceState> states;
    if (m_ctrl && m_mgr && !m_snapshots.empty()) {
        for (const auto& [id, copy] : m_snapshots.front()) {
            if (auto live = m_mgr->getDatafeed(id)) states.push_back({id, live, copy});
        }
    }
    m_snapshots.clear();
    return states;
}

void QovDsCache::clear() {
    m_snapshots.clear();
    m_ctrl.reset();
    m_mgr.reset();
}
