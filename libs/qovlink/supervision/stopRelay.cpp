// The relay's worker: one request at a time, each a pass over the registry's valid devices.
#include "stopRelay.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"

#include "mark/markControl.h"

#include <algorithm>
#include <optional>

StopRelay::~StopRelay() { stop(); }

void StopRelay::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void StopRelay::stopOthers(std::shared_ptr<QovClientProcess> client, const std::string& polledDevId) {
    if (!client) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool waiting = std::any_of(m_requests.begin(), m_requests.end(), [&](const Request& r) {
            return r.client == client && r.polledDevId == polledDevId;
        });
        if (waiting) return;
        m_requests.push_back({std::move(client), polledDevId});
        startWorker();
    }
    m_wake.notify_one();
}

void StopRelay::release(std::vector<std::shared_ptr<QovClientProcess>>&& clients) {
    if (clients.empty()) return;
    bool onlyOwner = false;
    bool firstOfPass = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit) return;  // the relay is going: nobody polls any more
        firstOfPass = m_released.empty();
        for (std::shared_ptr<QovClientProcess>& client : clients) {
            if (client.use_count() == 1) onlyOwner = true;
            m_released.push_back(std::move(client));
        }
        startWorker();
        if (onlyOwner) m_releaseNow = true;
    }
    clients.clear();
    // Most polls hold clients others still own: those are dropped together at the end of a
    // pass, so the worker wakes once per pass rather than once per heartbeat.
    if (onlyOwner || firstOfPass) m_wake.notify_one();
}

void StopRelay::startWorker() {
    if (!m_quit && !m_worker.joinable()) m_worker = std::thread([this] { run(); });
}

void StopRelay::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const auto ready = [this] { return m_quit || !m_requests.empty() || m_releaseNow; };
        m_wake.wait(lock, [&] { return ready() || !m_released.empty(); });
        if (!ready()) m_wake.wait_for(lock, kReleasePass, ready);  // collects a pass's references
        if (m_quit) return;
        m_releaseNow = false;
        std::vector<std::shared_ptr<QovClientProcess>> released;
        released.swap(m_released);
        std::optional<Request> request;
        if (!m_requests.empty()) {
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        lock.unlock();
        released.clear();  // a client closed meanwhile ends here
        if (request) {
            for (const std::shared_ptr<QovDev>& dev : QovDevMgr::instance()->getValidDevList()) {
                if (dev->uuid() == request->polledDevId) continue;
                const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
                if (ctrl && !ctrl->isMarkStop()) request->client->stopMark(dev);
            }
        }
        lock.lock();
    }
}
