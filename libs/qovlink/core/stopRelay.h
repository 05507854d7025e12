// Stops the jobs of the other devices for a device's input supervision, on a thread of its own.
// A poll runs on its device's heartbeat with that controller's lock held, and stopping a job
// takes the stopped controller's lock: two heartbeats stopping each other's devices at once
// would each wait for the other's lock. The poll therefore stops its own device itself and
// hands the others to this relay, which holds no controller lock while it stops them.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

private:
    struct Request {
        std::shared_ptr<QovClientProcess> client;
        std::string polledDevId;
    };

    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    bool m_quit = false;
    std::thread m_worker;  // started by the first request
};
