// The input and output supervision, polled by each device's marking events: once per
// heartbeat, and once at the end of every real marking job. The supervision itself joins it
// later; until then both polls do nothing.
#pragma once

#include <memory>

class QovDev;

class QovIOCtrl {
public:
    static QovIOCtrl* instance();

    // One poll of the device's inputs and outputs (heartbeat thread).
    void checkIO(const std::shared_ptr<QovDev>& dev);
    // The end-of-job outputs (the job's thread).
    void markEndProcess(const std::shared_ptr<QovDev>& dev);

private:
    QovIOCtrl() = default;
};
