// The relay's worker: one request at a time, each a pass over the registry's valid devices.
#include "stopRelay.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"

#include "mark/markControl.h"

#include <algorithm>
#include <iterator>

// Queues stop requests and runs them one by one on a worker thread, which the first request or
// release starts. The mutex guards the queues and the quit flag, and the worker drops it while it
// stops devices or lets clients go, so callers are not held up by a pass. Destruction waits for
// the pass under way and leaves waiting requests undone.
StopRelay::~StopRelay() {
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
        // Only waiting requests are compared. One already being served has left the queue, so an
        // equal request during its pass is queued again and reaches devices that began marking
        // after the pass went by them.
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
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit) return;  // the relay is going: nobody polls any more
        m_released.insert(m_released.end(), std::make_move_iterator(clients.begin()), std::make_move_iterator(clients.end()));
        startWorker();
    }
    clients.clear();
    m_wake.notify_one();
}

// Called with m_mutex held, so two callers cannot both find no worker and start one each.
void StopRelay::startWorker() {
    if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
}

void StopRelay::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_requests.empty() || !m_released.empty(); });
        if (m_quit) return;
        if (!m_released.empty()) {
            std::vector<std::shared_ptr<QovClientProcess>> released;
            // Swapped out so that the clients' destructors run without the mutex; one that called
            // back into the relay would otherwise deadlock.
            released.swap(m_released);
            lock.unlock();
            released.clear();  // a client closed meanwhile ends here
            lock.lock();
            continue;
        }
        const Request request = std::move(m_requests.front());
        m_requests.pop_front();
        lock.unlock();
        for (const std::shared_ptr<QovDev>& dev : QovDevMgr::instance()->getValidDevList()) {
            if (dev->uuid() == request.polledDevId) continue;
            const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
            if (ctrl && !ctrl->isMarkStop()) request.client->stopMark(dev);
        }
        lock.lock();
    }
}
