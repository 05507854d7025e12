// The device monitor: opens network cards itself. In single mode it finds one card by broadcast
// and opens it when no device is open yet; in multi mode it asks exactly those addresses of its
// bind list that no open device serves, opens every card that answers (in parallel) and reports
// the addresses that stayed silent. Each start runs one search on a thread of its own. The
// settings (mode, reply wait, bind list) can be kept in a small serialised file.
//
// The reply wait goes with each search of the monitor; the transport's process-wide wait, which
// the card finder's searches use, is left alone.
#pragma once

#include "param/seriObject.h"
#include "transfer/devPar.h"
#include "utils/mutex.h"
#include "utils/sdkError.h"
#include "utils/thread.h"
#include "utils/threadPool.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MarkCreatorMgr;

enum QovDevMonitorMode : uint8_t {
    QOV_MONITOR_SINGLE = 1,
    QOV_MONITOR_MULTI = 2,
};

class QovDevMonitor {
public:
    static QovDevMonitor* instance();
    ~QovDevMonitor();

    // Stops a running search and starts one in mode; mode and timeout are kept only for a known
    // mode (else 0x230002).
    SdkError startSearch(QovDevMonitorMode mode, unsigned timeout);
    SdkError restartSearch();
    // Asks the search to stop at its next stop point and waits for it.
    void stopSearching();
    // One discovery into cards with the given reply wait; nothing is opened. The transport's result.
    int searchDevice_boardcast(DevMap& cards, unsigned timeout);
    int searchDevice_unicast(const std::vector<std::string>& ips, DevMap& cards, unsigned timeout);

    void addBindDevice(const DevPar& card, bool restart);
    // Appends, then sorts the whole list and drops repeats.
    void addBindDevices(const std::vector<DevPar>& cards, bool restart);
    // Removes the first entry equal to ip.
    void removeBindDevice(const std::string& ip);
    void removeBindDevices(const std::vector<std::string>& ips);
    std::vector<std::string> getBindDeviceIPList() const;

    uint8_t getMode() const { return m_mode; }
    unsigned getSearchTimeout() const { return m_searchTimeout; }

    SdkError save(SeriObject& obj) const;
    // Stops a running search, then reads the keys in order; the first failing key ends the load
    // (fields read before it keep their new values).
    SdkError load(const SeriObject& obj);
    SdkError saveConfigureFile(const std::string& path) const;
    SdkError loadConfigureFile(const std::string& path);

    // Raised on the monitor's pool, with copies of their arguments.
    void notifyDeviceNotfound(const std::vector<std::string>& ips);
    void notifyDeviceInitFailed(const DevPar& card, unsigned code);

    // The factory handed to the registry when a card is opened (null: the mark library's own).
    void setCreator(MarkCreatorMgr* creator) { m_creator = creator; }
    // Waits until the current search and every notification posted so far are done.
    void waitIdle();

private:
    class SearchThread;

    QovDevMonitor();
    SdkError start(uint8_t mode, unsigned timeout);
    void dropSearchThread();
    void searchDeviceOnce_single(const utils::Thread& self, unsigned timeout);
    void searchDeviceOnce_multi(const utils::Thread& self, unsigned timeout);

    std::atomic<uint8_t> m_mode{QOV_MONITOR_SINGLE};
    std::atomic<unsigned> m_searchTimeout{5000};
    std::vector<std::string> m_bindDeviceIPList;
    mutable utils::SharedMutex m_listLock;
    std::unique_ptr<SearchThread> m_searchThread;
    std::atomic<MarkCreatorMgr*> m_creator{nullptr};
    utils::ThreadPool m_pool;
};
