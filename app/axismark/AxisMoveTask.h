// One axis move at a time on a worker thread that its owner waits for: the destructor (and
// wait()) joins the worker, so a dialog that owns the task cannot be freed while its move still
// reports back. The move itself and the stop go through replaceable functions: by default the
// application's SDK client on the current device.
#pragma once

#include "param/axisParam.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QovDev;

class AxisMoveTask {
public:
    // Blocks until the controller has finished the move (or refused it); the SDK's code.
    using MoveFunction = std::function<int(const ExtAxisPar& axis, int pulses)>;
    // Ends a running move on the current device.
    using StopFunction = std::function<void()>;

    AxisMoveTask() = default;
    AxisMoveTask(const AxisMoveTask&) = delete;
    AxisMoveTask& operator=(const AxisMoveTask&) = delete;
    ~AxisMoveTask();

    // Runs `body` on a new worker after the previous one has ended; false (and nothing runs)
    // while a move is still running.
    bool start(std::function<void()> body);
    bool running() const;
    // Joins the worker, if any.
    void wait();

    // The move and stop every axis dialog uses; empty functions bring the SDK client back.
    static void setMoveFunction(MoveFunction move);
    static void setStopFunction(StopFunction stop);
    static int move(const ExtAxisPar& axis, int pulses);
    static void stop();
    // Whether there is a current device; replaceable with the move for tests.
    static bool hasDevice();
    static void setDeviceCheck(std::function<bool()> check);

private:
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_done;
};
