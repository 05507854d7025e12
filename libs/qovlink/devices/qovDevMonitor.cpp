/*
 * Searches the network for cards on a background thread, opens them through QovDevMgr and tells
 * clients which were not found or failed to open. Single mode opens one card when no valid device
 * exists; multi mode looks for the bound addresses that no open device serves. A start runs one
 * search and not a loop, and a new start first joins the previous search. Notifications go through
 * a thread pool, so shutdown ends the search before it waits for the pool. The bound address list
 * has its own reader/writer lock, which must not be held while the search thread is joined.
 */
#include "qovlink/qovDevMonitor.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovMsgMgr.h"
#include "threadsStop.h"

#include "mark/markControl.h"
#include "param/seriDocument.h"
#include "transfer/udpTransfer.h"

#include "qovLog.h"

#include <algorithm>
#include <exception>

// Runs one search function once; the function polls the thread's stop request at its stop points.
class QovDevMonitor::SearchThread : public utils::Thread {
public:
    explicit SearchThread(std::function<void(const utils::Thread&)> search) : m_search(std::move(search)) {}
    // Joins here, while m_search still exists: run() uses it until the search function returns.
    ~SearchThread() override { stopAndJoin(); }

protected:
    void run() override { m_search(*this); }

private:
    std::function<void(const utils::Thread&)> m_search;
};

namespace {

// A client that throws must not take a pool thread, and the process, with it.
void raiseSafely(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        QOV_LOG(utils::kLogError).printf("device monitor notification failed: %s", e.what());
    } catch (...) {
        // Catches what does not derive from std::exception as well; there is no text to log then.
        QOV_LOG(utils::kLogError).printf("device monitor notification failed");
    }
}

}  // namespace

QovDevMonitor* QovDevMonitor::instance() {
    static QovDevMonitor monitor;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &monitor;
}

QovDevMonitor::QovDevMonitor() : m_pool(utils::ThreadPool::hardwareConcurrency()) {
    qovlink::addThreadsStopper([] {
        QovDevMonitor* monitor = QovDevMonitor::instance();
        // The search goes first because it can still post notifications; waiting for the pool
        // before that could miss the last ones.
        monitor->dropSearchThread();
        monitor->m_pool.waitForDone();
    });
}

QovDevMonitor::~QovDevMonitor() {
    dropSearchThread();
    m_pool.waitForDone();
}

// Once this returns, no search runs and none is stored. Without a thread it does nothing, so it
// can be called repeatedly.
void QovDevMonitor::dropSearchThread() {
    if (!m_searchThread) return;
    m_searchThread->stopAndJoin();
    m_searchThread.reset();
}

// Ends the running search before anything else, so an unsupported mode also leaves the monitor
// without a search, though with its former mode and timeout.
SdkError QovDevMonitor::start(uint8_t mode, unsigned timeout) {
    dropSearchThread();
    void (QovDevMonitor::*search)(const utils::Thread&, unsigned) = nullptr;
    if (mode == QOV_MONITOR_MULTI) search = &QovDevMonitor::searchDeviceOnce_multi;
    else if (mode == QOV_MONITOR_SINGLE) search = &QovDevMonitor::searchDeviceOnce_single;
    if (search == nullptr) {
        QOV_LOG(utils::kLogError).printf("qovDevMgr mode not supported: mode=%hhu", mode);
        return err::kNotSupported;
    }
    // The search method and timeout are copied into the function, so a later change of the stored
    // settings does not reach a search already running.
    m_searchThread = std::make_unique<SearchThread>(
        [this, search, timeout](const utils::Thread& self) { (this->*search)(self, timeout); });
    m_mode = mode;
    m_searchTimeout = timeout;
    if (!m_searchThread->start()) {
        QOV_LOG(utils::kLogError).printf("cannot initialize searchCardThread.");
        // The thread object is dropped so that waitIdle finds no search to wait for. Mode and
        // timeout stay stored, and restartSearch can try again with them.
        m_searchThread.reset();
        return err::kNoMemory;
    }
    return err::kOk;
}

SdkError QovDevMonitor::startSearch(QovDevMonitorMode mode, unsigned timeout) { return start(mode, timeout); }

// Uses the values kept by the last supported start or by load, whichever came later.
SdkError QovDevMonitor::restartSearch() { return start(m_mode, m_searchTimeout); }

void QovDevMonitor::stopSearching() { dropSearchThread(); }

void QovDevMonitor::waitIdle() {
    if (m_searchThread) {
        while (m_searchThread->isRunning()) utils::Thread::sleep(1);
    }
    // Waited for after the search, which may post to the pool up to its end.
    m_pool.waitForDone();
}

// Searches on the caller's thread after ending the background search, so the two do not overlap.
// Nothing is opened and the background search is not resumed.
int QovDevMonitor::searchDevice_boardcast(DevMap& cards, unsigned timeout) {
    dropSearchThread();
    return UdpTransfer::getDeviceList(cards, 0, timeout);
}

int QovDevMonitor::searchDevice_unicast(const std::vector<std::string>& ips, DevMap& cards, unsigned timeout) {
    dropSearchThread();
    return UdpTransfer::getDeviceListByIP(ips, cards, 0, timeout);
}

void QovDevMonitor::searchDeviceOnce_single(const utils::Thread& self, unsigned timeout) {
    // One valid device is enough in this mode; the network is not even asked then.
    if (!QovDevMgr::instance()->getValidDevList().empty()) return;
    if (self.shouldStop()) return;
    DevMap found;
    UdpTransfer::getDeviceList(found, 0, timeout);
    // The stop request is tested again because it may have come during the network search, which
    // can last as long as the timeout.
    if (found.empty() || self.shouldStop()) return;
    const DevPar card = found.begin()->second;  // the smallest address text
    const SdkError rc = QovDevMgr::instance()->init(card, BOARD_TYPE_V7, m_creator);
    if (rc != err::kOk) notifyDeviceInitFailed(card, rc);
}

void QovDevMonitor::searchDeviceOnce_multi(const utils::Thread& self, unsigned timeout) {
    if (self.shouldStop()) return;
    std::vector<std::string> missing;
    {
        // Held just while the missing addresses are collected. The network search below runs
        // without it, so the list can be changed meanwhile.
        utils::SharedLock lock(m_listLock);
        const std::vector<std::shared_ptr<QovDev>> open = QovDevMgr::instance()->getValidDevList();
        for (const std::string& ip : m_bindDeviceIPList) {
            const bool served = std::any_of(open.begin(), open.end(), [&](const std::shared_ptr<QovDev>& dev) {
                return dev->getMarkCtrl()->getDevInfo().devPar.ip == ip;
            });
            if (!served) missing.push_back(ip);
        }
    }
    if (missing.empty() || self.shouldStop()) return;

    DevMap found;
    const int count = UdpTransfer::getDeviceListByIP(missing, found, 0, timeout);
    if (count <= 0 || found.empty()) {
        // No answer at all: each missing address is reported and there is nothing to open.
        notifyDeviceNotfound(missing);
        return;
    }
    {
        // QovDevMgr::init serialises opens with its own mutex, so these tasks take turns there
        // even though several threads run them.
        utils::ThreadPool openers(utils::ThreadPool::hardwareConcurrency());
        for (const auto& entry : found) {
            if (self.shouldStop()) break;
            auto it = std::find(missing.begin(), missing.end(), entry.first);
            // What remains in the list is reported as not found: with a, b and c missing and a and
            // c answering, b is left.
            if (it != missing.end()) missing.erase(it);
            const DevPar card = entry.second;
            openers.post([this, card] {
                const SdkError rc = QovDevMgr::instance()->init(card, BOARD_TYPE_V7, m_creator);
                if (rc != err::kOk) notifyDeviceInitFailed(card, rc);
            });
        }
        // Tasks already posted are finished even after a stop request, so no open is still under
        // way when the search ends.
        openers.waitForDone();
    }
    // A stop may have broken the loop early, leaving cards that did answer in the missing list;
    // reporting them would be false.
    if (self.shouldStop()) return;
    notifyDeviceNotfound(missing);
}

void QovDevMonitor::addBindDevice(const DevPar& card, bool restart) {
    {
        // Upgrade ownership excludes other changers but not readers, so the check and the change
        // see the same list.
        utils::UpgradeLock lock(m_listLock);
        if (std::find(m_bindDeviceIPList.begin(), m_bindDeviceIPList.end(), card.ip) == m_bindDeviceIPList.end()) {
            lock.upgrade();
            m_bindDeviceIPList.push_back(card.ip);
        }
    }
    // Restarted after the lock is released: the restart joins the search thread, which may itself
    // be waiting for this lock in shared mode.
    if (m_mode == QOV_MONITOR_MULTI && restart) restartSearch();
}

// Appends everything, then sorts, because std::unique removes only neighbouring duplicates. The
// list therefore loses its order of insertion.
void QovDevMonitor::addBindDevices(const std::vector<DevPar>& cards, bool restart) {
    {
        utils::LockGuard lock(m_listLock);
        for (const DevPar& card : cards) m_bindDeviceIPList.push_back(card.ip);
        std::sort(m_bindDeviceIPList.begin(), m_bindDeviceIPList.end());
        m_bindDeviceIPList.erase(std::unique(m_bindDeviceIPList.begin(), m_bindDeviceIPList.end()),
                                 m_bindDeviceIPList.end());
    }
    if (m_mode == QOV_MONITOR_MULTI && restart) restartSearch();
}

void QovDevMonitor::removeBindDevice(const std::string& ip) {
    utils::UpgradeLock lock(m_listLock);
    auto it = std::find(m_bindDeviceIPList.begin(), m_bindDeviceIPList.end(), ip);
    if (it == m_bindDeviceIPList.end()) return;
    // The iterator found above stays valid across the upgrade, since no other changer can get in
    // between.
    lock.upgrade();
    m_bindDeviceIPList.erase(it);
}

void QovDevMonitor::removeBindDevices(const std::vector<std::string>& ips) {
    utils::ThreadPool removers(utils::ThreadPool::hardwareConcurrency());
    for (const std::string& ip : ips) removers.post([this, ip] { removeBindDevice(ip); });
    // Each task takes the list lock for itself; waiting here means all removals are done on
    // return.
    removers.waitForDone();
}

std::vector<std::string> QovDevMonitor::getBindDeviceIPList() const {
    utils::SharedLock lock(m_listLock);
    return m_bindDeviceIPList;
}

SdkError QovDevMonitor::save(SeriObject& obj) const {
    if (SdkError e = obj.set("mode", uint8_t(m_mode))) return e;
    if (SdkError e = obj.set("searchTimeout", uint32_t(m_searchTimeout))) return e;
    SeriArray list(utils::JsonSave{});
    // Works on a copy of the list, so the lock is not held while the entries are written.
    for (const std::string& ip : getBindDeviceIPList()) {
        if (SdkError e = list.add(ip)) return e;
    }
    return obj.setSeriArray("bindDeviceIPList", std::move(list));
}

// Stops the search and leaves it stopped; restartSearch begins one with the loaded values. The
// mode is not checked here but when a search is started.
SdkError QovDevMonitor::load(const SeriObject& obj) {
    dropSearchThread();
    uint8_t mode = 0;
    if (SdkError e = obj.get("mode", mode)) return e;
    m_mode = mode;
    uint32_t timeout = 0;
    if (SdkError e = obj.get("searchTimeout", timeout)) return e;
    m_searchTimeout = timeout;
    SeriArray list(utils::JsonLoad{});
    if (SdkError e = obj.getSeriArray("bindDeviceIPList", list)) return e;
    std::vector<std::string> ips(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (SdkError e = list.get(i, ips[i])) return e;
    }
    // The new list replaces the old one in a single step, after each entry has been read, so
    // readers never see it half filled.
    utils::LockGuard lock(m_listLock);
    m_bindDeviceIPList = std::move(ips);
    return err::kOk;
}

SdkError QovDevMonitor::saveConfigureFile(const std::string& path) const {
    SeriDocument doc(utils::JsonSave{}, "");
    if (SdkError e = save(doc)) return e;
    return doc.writeToFile(utils::path(path));
}

SdkError QovDevMonitor::loadConfigureFile(const std::string& path) {
    SeriDocument doc(utils::JsonLoad{});
    if (SdkError e = doc.readFromFile(utils::path(path))) return e;
    return load(doc);
}

void QovDevMonitor::notifyDeviceNotfound(const std::vector<std::string>& ips) {
    if (ips.empty()) return;
    // Runs on the pool with its own copy of the addresses, so a slow client does not hold up the
    // search and the caller's list may go away.
    m_pool.post([ips] { raiseSafely([&] { QovMsgMgr::instance()->devNotFound(ips); }); });
}

void QovDevMonitor::notifyDeviceInitFailed(const DevPar& card, unsigned code) {
    m_pool.post([card, code] { raiseSafely([&] { QovMsgMgr::instance()->devInitFailed(card, code); }); });
}
