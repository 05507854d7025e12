// The client registry.
#include "qovlink/qovClientMgr.h"

#include "fanOutHooks.h"
#include "sdkStartHook.h"
#include "threadsStop.h"

#include "datafeed/datafeedMgr.h"
#include "doc/docLib.h"
#include "param/paramLib.h"

#include <algorithm>

namespace {

// The event fan-out beneath reaches the registered clients through this. The registry is asked
// for its clients only when an event is raised, so an event may still be its first use.
[[maybe_unused]] const bool kFanOutHooked = [] {
    qovlink::setClientCallbacks([] {
        std::vector<std::shared_ptr<QovMsg>> callbacks;
        for (const std::shared_ptr<QovClientProcess>& client : QovClientMgr::instance()->getClientList())
            if (QovMsg* callback = client->msg()) callbacks.emplace_back(client, callback);
        return callbacks;
    });
    return true;
}();

// The documents beneath start the SDK on their first use through this.
[[maybe_unused]] const bool kStartHooked = [] {
    qovlink::setStartSdk([] { QovClientMgr::startOnFirstUse(); });
    return true;
}();

// Set while start-up runs on this thread: what it creates must not start it again.
thread_local bool t_starting = false;

}  // namespace

QovClientMgr::QovClientMgr() {
    t_starting = true;
    initProject();
    t_starting = false;
}

void QovClientMgr::startOnFirstUse() {
    if (!t_starting) instance();
}

QovClientMgr::~QovClientMgr() {
    // The SDK's data-source creator goes before the library that would call it.
    DatafeedMgr::setDatafeedCreator(nullptr);
    datafeed::unload();
    doc::unload();
    param::unload();
}

QovClientMgr* QovClientMgr::instance() {
    static QovClientMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

std::shared_ptr<QovClientProcess> QovClientMgr::createClient(QovMsg* msg, const ExtInfo& info) {
    auto client = std::make_shared<QovClientProcess>(msg, info);
    utils::LockGuard guard(m_mutex);
    m_clients.push_back(client);
    return client;
}

void QovClientMgr::addClient(std::shared_ptr<QovClientProcess> client) {
    if (!client) return;
    utils::LockGuard guard(m_mutex);
    if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end()) return;
    m_clients.push_back(std::move(client));
}

void QovClientMgr::removeClient(const std::shared_ptr<QovClientProcess>& client) {
    utils::LockGuard guard(m_mutex);
    auto found = std::find(m_clients.begin(), m_clients.end(), client);
    if (found != m_clients.end()) m_clients.erase(found);
}

std::vector<std::shared_ptr<QovClientProcess>> QovClientMgr::getClientList() const {
    utils::LockGuard guard(m_mutex);
    return m_clients;
}

void QovClientMgr::reset() {
    // The clients are released after the lock is given up: a client's destructor may reach
    // the registry again.
    std::vector<std::shared_ptr<QovClientProcess>> released;
    {
        utils::LockGuard guard(m_mutex);
        released.swap(m_clients);
    }
}
