// The client's pen-switch hooks, one per device, and the dual-light record each job gives its
// device's hook.
#include "qovlink/qovClientProcess.h"

#include "qovlink/qovCivilCtrlData.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovMarkPenSwitchEvent.h"
#include "qovlink/qovParamMgr.h"

#include "mark/markControl.h"

// The lock covers both the lookup and the creation. The first call for a uuid inserts an empty
// entry and fills it, and later calls return the same hook.
std::shared_ptr<QovMarkPenSwitchEvent> QovClientProcess::penSwitchEvent(const std::shared_ptr<QovDev>& dev) {
    if (!dev) return nullptr;
    utils::LockGuard lock(m_hookMutex);
    std::shared_ptr<QovMarkPenSwitchEvent>& hook = m_penSwitchEvents[dev->uuid()];
    if (!hook) hook = std::make_shared<QovMarkPenSwitchEvent>();
    return hook;
}

// Needs a non-null device with a controller, as both are used unchecked. Callers test this with
// usable() first.
void QovClientProcess::installPenSwitch(const std::shared_ptr<QovDev>& dev, bool redLight) {
    QovParamMgr& params = *QovParamMgr::instance();
    const QovParam set0 = params.getQovParam(0);
    const QovParam set1 = params.getQovParam(1);
    const QovCivilCtrlData rec = QovCivilCtrlData::fromParamSets(
        set0.tolmPars.getParam(QovTolmParamArray::kDefaultName), set1.tolmPars.getParam(QovTolmParamArray::kDefaultName),
        redLight);
    std::shared_ptr<QovMarkPenSwitchEvent> hook = penSwitchEvent(dev);
    // The hook outlives a job, so each installation gives it a new record before handing it to the
    // controller.
    hook->setExtParam(ExtParamProxy(rec));
    dev->getMarkCtrl()->SetMarkPenSwitchEvent(hook);
}
