/*
 * Runs one job at a time on a thread and sends axis moves, stops and device checks either to
 * installed hooks or to the SDK client and device manager. start() gives the worker a done flag
 * that running() reads, and wait() joins the thread. The hooks are static, shared by all tasks and
 * guarded by one mutex.
 */
#include "AxisMoveTask.h"

#include "foundation/CApp.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"

#include <atomic>
#include <mutex>

namespace {

struct MoveHooks {
    std::mutex mutex;
    AxisMoveTask::MoveFunction move;
    AxisMoveTask::StopFunction stop;
    std::function<bool()> deviceCheck;
};

MoveHooks& moveHooks()
{
    static MoveHooks hooks;
    return hooks;
}

std::shared_ptr<QovClientProcess> appClient()
{
    CApp* app = CApp::instance();
    return app != nullptr ? app->m_client : nullptr;
}

}  // namespace

AxisMoveTask::~AxisMoveTask() { wait(); }

bool AxisMoveTask::start(std::function<void()> body)
{
    if (running())
        return false;
    // The previous worker has set its flag but is still joinable, and assigning over a joinable
    // std::thread would terminate the program.
    wait();
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_done = done;
    m_worker = std::thread([body = std::move(body), done]() {
        body();
        // Set last, so running() stays true until the body has returned.
        done->store(true);
    });
    return true;
}

bool AxisMoveTask::running() const
{
    return m_worker.joinable() && m_done && !m_done->load();
}

void AxisMoveTask::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void AxisMoveTask::setMoveFunction(MoveFunction move)
{
    std::lock_guard<std::mutex> lock(moveHooks().mutex);
    moveHooks().move = std::move(move);
}

void AxisMoveTask::setStopFunction(StopFunction stop)
{
    std::lock_guard<std::mutex> lock(moveHooks().mutex);
    moveHooks().stop = std::move(stop);
}

void AxisMoveTask::setDeviceCheck(std::function<bool()> check)
{
    std::lock_guard<std::mutex> lock(moveHooks().mutex);
    moveHooks().deviceCheck = std::move(check);
}

int AxisMoveTask::move(const ExtAxisPar& axis, int pulses)
{
    MoveFunction move;
    {
        // The lock covers only the copy of the hook. A move blocks its worker until it ends, and
        // stop() needs the same mutex to end it.
        std::lock_guard<std::mutex> lock(moveHooks().mutex);
        move = moveHooks().move;
    }
    if (move)
        return move(axis, pulses);
    std::shared_ptr<QovClientProcess> client = appClient();
    if (!client)
        return 0x10000021;
    return client->doMoveAxisPulse(QovDevMgr::instance()->getCurrentDev(), axis, pulses);
}

void AxisMoveTask::stop()
{
    StopFunction stop;
    {
        std::lock_guard<std::mutex> lock(moveHooks().mutex);
        stop = moveHooks().stop;
    }
    if (stop) {
        stop();
        return;
    }
    if (std::shared_ptr<QovClientProcess> client = appClient())
        client->stopMark(QovDevMgr::instance()->getCurrentDev());
}

bool AxisMoveTask::hasDevice()
{
    std::function<bool()> check;
    {
        std::lock_guard<std::mutex> lock(moveHooks().mutex);
        check = moveHooks().deviceCheck;
    }
    if (check)
        return check();
    return QovDevMgr::instance()->getCurrentDev() != nullptr;
}
