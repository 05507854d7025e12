// Stops the jobs of the other devices for a device's input supervision, on a thread of its own.
// A poll runs on its device's heartbeat with that controller's lock held, and stopping a job
// takes the stopped controller's lock: two heartbeats stopping each other's devices at once
// would each wait for the other's lock. The poll therefore stops its own device itself and
// hands the others to this relay, which holds no controller lock while it stops them.
// For the same reason a poll lets go of its clients here: a client closed by its owner during a
// poll would otherwise be destroyed on the heartbeat, whose controller lock the client's
// destructor may need (a multi-device client waits there for its devices' jobs to end).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QovClientProcess;

class StopRelay {
public:
    StopRelay() = default;
    ~StopRelay();
    StopRelay(const StopRelay&) = delete;
    StopRelay& operator=(const StopRelay&) = delete;

    // Asks the client to stop every valid registered device but the polled one whose job is
    // not stopped yet, soon after this returns. A request like one still waiting is dropped.
    void stopOthers(std::shared_ptr<QovClientProcess> client, const std::string& polledDevId);
    // Takes the poll's references to the clients and drops them on the relay's thread.
    void release(std::vector<std::shared_ptr<QovClientProcess>>&& clients);
    // Ends the relay's thread, the request in hand done; later requests are dropped.
    void stop();

private:
    struct Request {
        std::shared_ptr<QovClientProcess> client;
        std::string polledDevId;
    };

    void run();
    void startWorker();  // with m_mutex held

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    std::vector<std::shared_ptr<QovClientProcess>> m_released;
    bool m_releaseNow = false;  // a released reference was the last one
    static constexpr std::chrono::milliseconds kReleasePass{100};  // longest a released reference waits
    bool m_quit = false;
    std::thread m_worker;  // started by the first request
};
