// The dual-light controller and its marker.
#include "qovlink/qovCivilControl.h"

#include "qovlink/qovCivilCtrlData.h"
#include "qovlink/qovMarkPenSwitchEvent.h"

#include "mark/markControl.h"

DataMarker* QovCivilControl::createMarker(int markType) {
    if (markType == kDualLightMarkType) return new QovCivilMarker();
    return StaticControl::createMarker(markType);
}

void QovCivilControl::useLightSource(const GalvoParam& galvo, const LaserParam& laser) {
    // The marking thread writes here while the heartbeat may read the board record: the same
    // lock as every other change of the job's settings.
    utils::LockGuard lock(m_settingsMutex);
    m_tolmParam.galvoParam = galvo;
    m_tolmParam.laserParam = laser;
}

QovCivilControl* QovCivilMarker::getControl() const { return dynamic_cast<QovCivilControl*>(m_control); }

SdkError QovCivilMarker::sendPenParam(const PenParam& pen) {
    if (pen.penId == curPenPar().penId || !pen.bEnable) return StaticDataMarker::sendPenParam(pen);

    int32_t light = 0;
    if (!penLightId(pen, light)) return StaticDataMarker::sendPenParam(pen);
    // At the start of a job (no current pen) the first pen always loads its light.
    int32_t currentLight = 0;
    if (curPenPar().penId >= 0 && penLightId(curPenPar(), currentLight) && currentLight == light)
        return StaticDataMarker::sendPenParam(pen);

    const auto* rec = dynamic_cast<const QovCivilCtrlData*>(markCtrlData().extParam.get());
    QovCivilControl* control = getControl();
    if (rec == nullptr || !rec->dualLightGpo.bEnable || control == nullptr) return StaticDataMarker::sendPenParam(pen);

    // A light id other than 0 or 1 names no record of its own: it marks with light 0.
    const size_t a = QovCivilCtrlData::lightIndex(light);
    control->sendGpoState(rec->dualLightGpo, a == 0);
    control->useLightSource(rec->dualGalvoPar[a], rec->dualLaserPar[a]);
    control->sendMarkParam();
    control->sendDelayTime(rec->settlingDelay());
    return StaticDataMarker::sendPenParam(pen);
}
