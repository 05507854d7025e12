// The light-source switch between two pens of a job.
#include "qovlink/qovMarkPenSwitchEvent.h"

#include "qovLog.h"

#include "qovlink/qovCivilCtrlData.h"
#include "qovlink/qovPenParam.h"

#include "mark/markControl.h"


bool penLightId(const PenParam& pen, int32_t& lightId) {
    const auto* ext = dynamic_cast<const QovPenExtParam*>(pen.extParam.get());
    if (ext == nullptr) return false;
    lightId = ext->LightId;
    return true;
}

void QovMarkPenSwitchEvent::setExtParam(const ExtParamProxy& param) {
    ExtParamProxy copy(param);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_extParam = std::move(copy);
}

ExtParamProxy QovMarkPenSwitchEvent::extParam() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_extParam;
}

SdkError QovMarkPenSwitchEvent::onPenSwitch(MarkControl* control, const PenParam& lastPen, const PenParam& newPen) {
    QOV_LOG(utils::kLogDebug).printf("onPenSwitch newPen.penId:%d  lastPen.penId:%d  bEnable:%d", newPen.penId,
                lastPen.penId, int(newPen.bEnable));
    if (control == nullptr || newPen.penId == lastPen.penId || !newPen.bEnable) return 0;

    int32_t light = 0;
    if (!penLightId(newPen, light)) return 0;  // no light id to switch to
    // At the start of a job the marker has no current pen (id -1) but may still hold the last
    // pen of the job before; the board record was set afresh for the job, so the first pen
    // always loads its light.
    int32_t lastLight = 0;
    if (lastPen.penId >= 0 && penLightId(lastPen, lastLight) && lastLight == light) return 0;

    // The record of the hook installed on the controller, which is normally this one.
    const auto installed = std::dynamic_pointer_cast<QovMarkPenSwitchEvent>(control->getMarkPenSwitchEvent());
    if (!installed) return 0;
    const ExtParamProxy held = installed->extParam();
    const auto* rec = dynamic_cast<const QovCivilCtrlData*>(held.get());
    if (rec == nullptr || !rec->dualLightGpo.bEnable) return 0;

    const size_t b = QovCivilCtrlData::lightIndex(light);
    QOV_LOG(utils::kLogDebug).printf("onPenSwitch light %d", int(b));
    // The switch is queued in the command stream; a command the card refuses shows in the job.
    control->sendGpoState(rec->dualLightGpo, b == 0);
    TolmParam board = *control->getTolmParam();
    board.galvoParam = rec->dualGalvoPar[b];
    board.laserParam = rec->dualLaserPar[b];
    control->setTolmParam(board);
    control->sendMarkParam();
    control->sendNoLeakMoState(true);
    control->sendDelayTime(rec->settlingDelay());
    return 0;
}
