// Device operations of the front end: stop, pause and resume a job, axis moves, the mark
// counter, outputs, input filters and the buzzer. Each checks the device and calls one
// operation of its marking controller.
#include "qovlink/qovClientProcess.h"

#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovError.h"

#include "executor/executor7.h"
#include "mark/markControl.h"
#include "mark/markErrors.h"

#include <functional>

namespace {

// The controller of an initialised, valid device, or null.
std::shared_ptr<MarkControl> controlOf(const std::shared_ptr<QovDev>& dev) {
    if (!dev || !dev->isValid()) return nullptr;
    return dev->getMarkCtrl();
}

// Runs op on the controller of a valid device (kInvalidDevice otherwise).
SdkError onValid(const std::shared_ptr<QovDev>& dev, const std::function<SdkError(MarkControl&)>& op) {
    const std::shared_ptr<MarkControl> control = controlOf(dev);
    return control ? op(*control) : qovlink::kInvalidDevice;
}

// Runs op on the given device, or on every valid device of the registry when dev is null
// (results ignored, always 0). A device without a controller (never initialised) is invalid.
SdkError onOneOrAll(const std::shared_ptr<QovDev>& dev, const std::function<SdkError(MarkControl&)>& op) {
    if (dev) {
        const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();
        return control ? op(*control) : qovlink::kInvalidDevice;
    }
    for (const std::shared_ptr<QovDev>& each : QovDevMgr::instance()->getValidDevList()) {
        if (const std::shared_ptr<MarkControl> control = each->getMarkCtrl()) op(*control);
    }
    return 0;
}

}  // namespace

void QovClientProcess::setStopState(bool active, int value) {
    m_stopValue = value;
    m_stopState = active;
}

SdkError QovClientProcess::stopMark(std::shared_ptr<QovDev> dev) {
    // A paused job is resumed first, so that the stop reaches a running card.
    auto stop = [this](MarkControl& control) {
        if (control.getMarkStateData().markState == kMarkPaused) {
            control.resumeMark();
            m_pauseState = false;
        }
        return control.stopMark();
    };
    if (dev) return onOneOrAll(dev, stop);
    return onOneOrAll(nullptr, [&](MarkControl& control) { return control.isMarkStop() ? 0 : stop(control); });
}

SdkError QovClientProcess::pauseMark(std::shared_ptr<QovDev> dev) {
    return onOneOrAll(dev, [](MarkControl& control) { return control.pauseMark(); });
}

SdkError QovClientProcess::resumeMark(std::shared_ptr<QovDev> dev) {
    return onOneOrAll(dev, [](MarkControl& control) { return control.resumeMark(); });
}

SdkError QovClientProcess::doMoveAxisPulse(std::shared_ptr<QovDev> dev, const ExtAxisPar& axis, int pulses) {
    return onValid(dev, [&](MarkControl& control) { return control.doMoveAxisPulse(axis, pulses); });
}

SdkError QovClientProcess::resetCount(std::shared_ptr<QovDev> dev) {
    return onValid(dev, [](MarkControl& control) { return control.resetCount(0); });
}

SdkError QovClientProcess::setGpoState(std::shared_ptr<QovDev> dev, unsigned int index, bool level, bool on) {
    return onValid(dev, [&](MarkControl& control) { return control.setGpoState(index, level, on); });
}

SdkError QovClientProcess::setGpoState(std::shared_ptr<QovDev> dev, const GpoPar& gpo, bool on) {
    return onValid(dev, [&](MarkControl& control) { return control.setGpoState(gpo, on); });
}

SdkError QovClientProcess::setGpoPulse(std::shared_ptr<QovDev> dev, const GpoPar& gpo) {
    return onValid(dev, [&](MarkControl& control) { return control.setGpoPulse(gpo); });
}

SdkError QovClientProcess::sendGpoPulse(std::shared_ptr<QovDev> dev, const GpoPar& gpo) {
    return onValid(dev, [&](MarkControl& control) { return control.sendGpoPulse(gpo); });
}

SdkError QovClientProcess::setGpiFilter(std::shared_ptr<QovDev> dev, unsigned int input, unsigned int filterTime) {
    return onValid(dev, [&](MarkControl& control) { return control.setGpiFilter(input, filterTime); });
}

SdkError QovClientProcess::setOutPortBuzzer(std::shared_ptr<QovDev> dev, unsigned int port, bool on) {
    return onValid(dev, [&](MarkControl& control) {
        auto* v7 = dynamic_cast<Executor7*>(control.getExecutor());
        if (v7 == nullptr) return qovlink::kInvalidDevice;
        return v7->setOutPortBuzzer(port, on) ? SdkError(0) : markerr::kExecutorFailed;
    });
}
