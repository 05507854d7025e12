// What a device's marking events drive in the input and output supervision. The supervision
// acts through the clients and so stands above the devices; it fills these hooks when the
// library is loaded, and a device calls them from its heartbeat and at the end of a real job.
#pragma once

#include <functional>
#include <memory>

class QovDev;

namespace qovlink {

struct IoSupervisionHooks {
    // One poll of the device's inputs and outputs (its heartbeat thread).
    std::function<void(const std::shared_ptr<QovDev>&)> checkIO;
    // The end-of-job outputs after a real job (the job's thread).
    std::function<void(const std::shared_ptr<QovDev>&)> markEnd;
};
void setIoSupervision(IoSupervisionHooks hooks);

}  // namespace qovlink
