/*
 * Runs marking jobs, red-light jobs and axis moves for the rotary dialogs and keeps their buttons
 * in step with the device. A derived class builds its form, calls setControls() and supplies its
 * record through virtual hooks; initialize() then loads and shows it. Buttons start jobs through
 * startJob() or moves through startMove(), but m_bMarking and m_bRedLight change only when the
 * device reports a new state. Moves run on a worker that reports back by signal. Both ways of
 * closing pass through finishSession(), which stops the work before it saves the record.
 */
#include "RotaryMarkDialog.h"

#include "AxisSettingDialog.h"
#include "axisPulses.h"
#include "editor/DocScene.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/CNumberIntEdit.h"
#include "widgets/uiHelpers.h"

#include "mark/markControl.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Message codes handled in slot_devMsg(); kStopInput is also compared with the result of doMark()
// to choose the error text.
constexpr int32_t kDoorOpen = 0x10000041;
constexpr int32_t kStopInput = 0x10000042;
constexpr int32_t kPauseInput = 0x10000043;
constexpr int32_t kLaserAlarm = 0x10000044;
constexpr const char* kTimeFormat = "hh:mm:ss.zzz";

// A function-local static is created on first use and shared by all the dialogs, so the source is
// set once for the whole program.
std::function<DocScene*()>& sceneSource()
{
    static std::function<DocScene*()> source;
    return source;
}

std::function<bool(QWidget*)>& axisSettingsEditor()
{
    static std::function<bool(QWidget*)> editor;
    return editor;
}

// Null when there is no application object or it has no client; callers test the result before
// using it.
std::shared_ptr<QovClientProcess> rotaryClient()
{
    CApp* app = CApp::instance();
    return app != nullptr ? app->m_client : nullptr;
}

// Returns a fresh copy of the entry on each call, so settings changed in the parameter manager
// count from the next move or message.
QovTolmParam defaultEntry()
{
    return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
}

}  // namespace

// The module name is kept as a pointer, not copied, so it must outlive the dialog; string literals
// do. The form's widgets do not exist yet, so nothing here may touch m_controls.
RotaryMarkDialog::RotaryMarkDialog(QWidget* parent, int markType, const char* moduleName)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), m_markType(markType), m_moduleName(moduleName)
{
    QovClientProcess::setStartInputType(currentDev(), markType);
    m_elapsed = QTime(0, 0);
    connect(&m_timer, &QTimer::timeout, this, &RotaryMarkDialog::updateTime);
    if (CApp::instance() != nullptr && CApp::instance()->m_mesObject != nullptr) {
        MesObject* messages = CApp::instance()->m_mesObject;
        connect(messages, &MesObject::signal_devMarkState, this, &RotaryMarkDialog::slot_signal_devMarkState);
        connect(messages, &MesObject::signal_devMarkDataChanged, this, &RotaryMarkDialog::slot_devMarkDataChanged);
        // With this as the context object, Qt drops the connection when the dialog is destroyed,
        // so the lambda cannot run on a dead dialog.
        connect(messages, &MesObject::signal_devMsg, this,
                [this](DevPar dev, int32_t code, QString text, QString module) { slot_devMsg(dev, code, text, module); });
    }
    connect(this, &RotaryMarkDialog::signal_updateUI, this, &RotaryMarkDialog::slot_updateUI);
    connect(this, &RotaryMarkDialog::signal_moveFinished, this, &RotaryMarkDialog::slot_moveFinished);
}

RotaryMarkDialog::~RotaryMarkDialog() { stopAndWaitMove(); }

// The derived destructors call this and the base destructor calls it again, so it must also work
// when no move is running.
void RotaryMarkDialog::stopAndWaitMove()
{
    if (m_task.running())
        AxisMoveTask::stop();
    m_task.wait();
}

void RotaryMarkDialog::setControls(const Controls& controls)
{
    m_controls = controls;
    m_controls.time->setText(m_elapsed.toString(kTimeFormat));
    // A piece count below one would reach the job as a huge unsigned count.
    m_controls.total->setRange(1, 99999999, 0);
}

void RotaryMarkDialog::setCurrentSceneSource(std::function<DocScene*()> source)
{
    sceneSource() = std::move(source);
}

// Asks the source each time instead of keeping the scene, so a job uses the scene that is current
// when it starts.
DocScene* RotaryMarkDialog::currentScene() { return sceneSource() ? sceneSource()() : nullptr; }

void RotaryMarkDialog::setAxisSettingsEditor(std::function<bool(QWidget*)> editor)
{
    axisSettingsEditor() = std::move(editor);
}

std::shared_ptr<QovDev> RotaryMarkDialog::currentDev() { return QovDevMgr::instance()->getCurrentDev(); }

std::shared_ptr<QovDoc> RotaryMarkDialog::currentSceneDoc()
{
    DocScene* scene = currentScene();
    return scene != nullptr ? scene->m_doc : nullptr;
}

QString RotaryMarkDialog::stopInputText(const QovTolmParam& entry, int index)
{
    QString text = Translate::qovErrorString(kStopInput);
    // The index comes from the device or the client; only the eight inputs have a text.
    if (index >= 0 && index < static_cast<int>(QovIOPortExtParam::kStopInputs))
        text += QString::fromStdString(entry.tolmExtParam.IOExtPara.stopMarkMsg[index]);
    return text;
}

// The order matters: the record is loaded first, and the combos are filled before
// updateData(false), which can only select entries that exist. The editors are connected last, so
// filling them cannot write back into the record.
void RotaryMarkDialog::initialize()
{
    loadRecord(QovParamMgr::instance()->getQovParam(0));
    m_controls.inport->clear();
    initComboGPI(m_controls.inport, 8);
    m_controls.axis->clear();
    m_controls.axis->insert(0, QStringLiteral("1"));
    m_controls.dir->clear();
    m_controls.dir->insert(0, QStringLiteral("X"));
    m_controls.dir->insert(1, QStringLiteral("Y"));
    updateData(false);
    afterLoad();
    updateUIControlStatus(extMarkIdle);
    refreshHomeVisible();
    // A second connect() would make each change run its slot twice, so only the first call gets
    // past here.
    if (m_initialized)
        return;
    m_initialized = true;
    connect(m_controls.total, &QLineEdit::textChanged, this, &RotaryMarkDialog::slot_updateData);
    for (QCheckBox* box : {m_controls.continuous, m_controls.select, m_controls.inportMark})
        connect(box, &QCheckBox::stateChanged, this, &RotaryMarkDialog::slot_updateData);
    for (CComboBox* box : {m_controls.inport, m_controls.axis, m_controls.dir})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RotaryMarkDialog::slot_updateData);
    connectOwnEditors();
}

void RotaryMarkDialog::updateData(bool save)
{
    QovMarkRunSettings& run = runSettings();
    if (save) {
        run.markCount = static_cast<uint32_t>(m_controls.total->value());
        run.bContinuousMark = m_controls.continuous->isChecked();
        run.bSelectMark = m_controls.select->isChecked();
        run.bInportMark = m_controls.inportMark->isChecked();
        axisId() = axisByIndex() ? m_controls.axis->currentIndex() : m_controls.axis->getCurrentValue().toInt();
        mainDir() = m_controls.dir->currentIndex();
        moveStep() = static_cast<float>(m_controls.moveStep->value());
        const QVariant input = m_controls.inport->getCurrentValue();
        // A combo without a valid value is stored as -1. The trigger is enabled only with the box
        // ticked and an index of 0 or more: ticked with input 3 enables it, ticked with -1 does
        // not.
        run.markGpi.index = input.isValid() ? input.toInt() : -1;
        run.markGpi.bEnable = run.bInportMark && run.markGpi.index >= 0;
        readOwnControls();
        return;
    }
    // Each setter would otherwise emit a change and run updateData(true), which would copy
    // controls still showing old values over the record. The count and step editors need no
    // blocker, as initialize() does not connect them.
    const QSignalBlocker b1(m_controls.total), b2(m_controls.continuous), b3(m_controls.select),
        b4(m_controls.inportMark), b5(m_controls.axis), b6(m_controls.dir), b7(m_controls.inport);
    // The record's count is unsigned and can exceed what the editor takes. 4294967295 is shown as
    // 99999999 instead of turning negative in the cast.
    m_controls.total->setValue(static_cast<int>(std::min<uint32_t>(run.markCount, 99999999u)));
    m_controls.count->setValue(0);
    m_controls.continuous->setChecked(run.bContinuousMark);
    m_controls.select->setChecked(run.bSelectMark);
    m_controls.inportMark->setChecked(run.bInportMark);
    if (axisByIndex())
        m_controls.axis->setCurrentIndex(axisId());
    else
        m_controls.axis->setCurrentValue(axisId());
    m_controls.dir->setCurrentIndex(mainDir());
    m_controls.moveStep->setValue(moveStep());
    m_controls.inport->setCurrentValue(run.markGpi.index);
    // Set here because the blocker on the check box also keeps its change signal from the slot
    // that shows or hides this combo.
    m_controls.inport->setVisible(run.bInportMark);
    showOwnControls();
}

void RotaryMarkDialog::slot_updateData() { updateData(true); }

void RotaryMarkDialog::saveParam()
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    // Has to be read before storeRecord() replaces it. If the stored input was 2 and the record
    // now has 5, the filter is set for 5; an unchanged input sets nothing.
    const int before = storedTriggerIndex(set);
    storeRecord(set);
    QovParamMgr::instance()->setQovParam(set, 0);
    const GpiPar& trigger = runSettings().markGpi;
    // "Close" (-1) names no input to filter.
    if (trigger.index != before && trigger.index >= 0) {
        if (std::shared_ptr<QovClientProcess> client = rotaryClient())
            client->setGpiFilter(currentDev(), static_cast<unsigned>(trigger.index), trigger.fliterTime);
    }
}

// The parameter controls are usable only when idle. In the other states, one button at most stays
// enabled to stop what is running.
void RotaryMarkDialog::updateUIControlStatus(int state)
{
    const bool idle = state == extMarkIdle;
    for (QWidget* w : m_controls.parameterControls)
        w->setEnabled(idle);
    switch (state) {
    case extMarkIdle:
        m_controls.mark->setText(tr("Marking(F2)"));
        m_controls.mark->setEnabled(true);
        m_controls.redLight->setText(tr("RedLight(F1)"));
        m_controls.redLight->setEnabled(true);
        m_controls.emergencyStop->setEnabled(true);
        break;
    case extMarkMarking:
        // While busy, a marking report leaves the three buttons as they were; only the parameter
        // controls have been disabled.
        if (m_bBusy)
            break;
        m_controls.mark->setText(tr("Stop"));
        m_controls.mark->setEnabled(true);
        m_controls.redLight->setEnabled(false);
        m_controls.emergencyStop->setEnabled(false);
        break;
    case extMarkRedLight:
        m_controls.mark->setEnabled(false);
        m_controls.redLight->setText(tr("Stop"));
        m_controls.redLight->setEnabled(true);
        m_controls.emergencyStop->setEnabled(false);
        break;
    case extMarkAxisMove:
        m_controls.mark->setEnabled(false);
        m_controls.redLight->setEnabled(false);
        m_controls.emergencyStop->setEnabled(true);
        break;
    default:
        break;
    }
}

void RotaryMarkDialog::slot_updateUI(int state) { updateUIControlStatus(state); }

std::shared_ptr<QovDoc> RotaryMarkDialog::redLightDocument() { return currentSceneDoc(); }

bool RotaryMarkDialog::markDocument(std::shared_ptr<QovDoc>& doc)
{
    doc = currentSceneDoc();
    return true;
}

bool RotaryMarkDialog::prepareJob(bool) { return true; }

void RotaryMarkDialog::showTip(const QString& text)
{
    CMessageBox::showMes(this, text, CMessageBox::MSG_STRING_TIP(), 8);
}

// One button both starts and stops. m_bRedLight is set by the device's state report, not by the
// click, so the button turns into a stop button only once the device has reported the red light.
void RotaryMarkDialog::onRedLight()
{
    std::shared_ptr<QovClientProcess> client = rotaryClient();
    if (m_bRedLight) {
        if (busyOnRedLightStop())
            m_bBusy = true;
        if (client)
            client->stopMark(nullptr);
        return;
    }
    startJob(true);
}

// Works as a toggle like onRedLight(). The trigger message in slot_devMsg() also calls it, so an
// external start behaves exactly like a click.
void RotaryMarkDialog::onMark()
{
    std::shared_ptr<QovClientProcess> client = rotaryClient();
    if (m_bMarking) {
        if (client)
            client->stopMark(nullptr);
        return;
    }
    if (busyOnRedLightStop())
        m_bBusy = false;
    startJob(false);
}

// Builds the job from the record as it stands in memory, whether or not it has been saved.
// prepareJob() and markDocument() can each refuse before anything is sent to the client.
void RotaryMarkDialog::startJob(bool redLight)
{
    if (!prepareJob(redLight))
        return;
    QovMarkCtrlData job;
    job.markType = m_markType;
    job.bAsyn = true;
    job.bOnline = true;
    // A red-light job has a count of 1 whatever the record says; a Mark job takes the record's
    // count.
    job.markCount = redLight ? 1u : runSettings().markCount;
    job.bContinuousMark = runSettings().bContinuousMark;
    job.bSelectMark = runSettings().bSelectMark;
    job.bRedLightMark = redLight;
    job.bSimulateMark = false;
    job.bNoLightMode = false;
    job.pointTime = 100;
    job.extParam.setExtParam(record());
    job.mrPara.clear();

    std::shared_ptr<QovDoc> doc;
    if (redLight)
        doc = redLightDocument();
    else if (!markDocument(doc))
        return;
    std::shared_ptr<QovClientProcess> client = rotaryClient();
    // The job's mode goes with it: the start inputs of the device it runs on follow the mode.
    if (client)
        QovClientProcess::setStartInputType(currentDev(), m_markType);
    // Without a client the call is replaced by an error code, so the user still gets a message
    // through the same path as a failed start.
    const SdkError result = client ? client->doMark(currentDev(), job, doc) : SdkError(0x10000021);
    if (result == 0)
        return;
    if (client)
        client->stopMark(currentDev());
    // A start that fails while an earlier error is still on screen returns without opening a
    // second box.
    if (m_bShowingError)
        return;
    QString text = Translate::qovErrorString(static_cast<int>(result));
    if (!redLight && result == kStopInput && client)
        text = stopInputText(defaultEntry(), client->stopValue());
    m_bShowingError = true;
    showTip(text);
    m_bShowingError = false;
}

// oper is 1 for left, 2 for right and 3 for home. The two jogs differ only in the flag given to
// jogPulses().
void RotaryMarkDialog::startMove(int oper)
{
    // initialize() does not connect the step editor, so this read brings the typed step into the
    // record before the pulses are computed.
    updateData(true);
    if (m_task.running())
        return;
    m_moveOper = oper;
    const QovTolmParam entry = defaultEntry();
    const int id = axisId();
    if (id < 0 || id >= static_cast<int>(entry.axParArray.size())) {
        showTip(Translate::qovErrorString(0x10000021));
        return;
    }
    // Everything the worker needs is copied here: it never reads the dialog.
    ExtAxisPar axis = entry.axParArray[id];
    int pulses = 0;
    // Home sets the move mode in the local copy only and leaves the pulses at 0; the stored axis
    // settings stay unchanged.
    if (oper == 3)
        axis.mvMode = 1;
    else
        pulses = axismark::jogPulses(axis.setting.pitchPulse, moveStep(), oper == 1);
    m_bBusy = true;
    updateUIControlStatus(extMarkAxisMove);
    m_task.start([this, axis, pulses]() {
        AxisMoveTask::move(axis, pulses);
        // Emitted on the worker's thread. Qt queues it to the dialog's own thread, so
        // slot_moveFinished() may touch the widgets.
        emit signal_moveFinished();
    });
}

void RotaryMarkDialog::slot_moveFinished()
{
    m_task.wait();
    m_bBusy = false;
    updateUIControlStatus(extMarkIdle);
}

// Asks both the client and the axis to stop but does not wait for the worker; slot_moveFinished()
// does that once the move has returned.
void RotaryMarkDialog::onEmergencyStop()
{
    if (std::shared_ptr<QovClientProcess> client = rotaryClient())
        client->stopMark(nullptr);
    if (m_task.running())
        AxisMoveTask::stop();
    emit signal_updateUI(extMarkIdle);
}

void RotaryMarkDialog::onResetCounters()
{
    m_controls.count->setValue(0);
    m_elapsed = QTime(0, 0);
    m_controls.time->setText(m_elapsed.toString(kTimeFormat));
    if (std::shared_ptr<QovClientProcess> client = rotaryClient())
        client->resetCount(currentDev());
}

// An editor set by setAxisSettingsEditor() replaces the built-in dialog. After acceptance the zero
// setting may have changed, so the home button is checked again.
void RotaryMarkDialog::onParameters()
{
    const bool accepted = axisSettingsEditor() ? axisSettingsEditor()(this)
                                               : AxisSettingDialog::editParameterSetZero(this);
    if (accepted)
        refreshHomeVisible();
}

void RotaryMarkDialog::refreshHomeVisible()
{
    const QovTolmParam entry = defaultEntry();
    const int id = axisId();
    // The index is tested before the array is read; an axis outside the array simply hides the
    // home button.
    const bool zero =
        id >= 0 && id < static_cast<int>(entry.axParArray.size()) && entry.axParArray[id].setting.zeroEnable;
    m_controls.home->setVisible(zero);
}

// The one place where m_bMarking and m_bRedLight are set. State 5 sets the first, 6 the second,
// and 0 clears both. The clock is separate: state 2 restarts it from zero and state 0 stops it,
// leaving the last time on display.
void RotaryMarkDialog::slot_signal_devMarkState(DevPar, MarkState curState, MarkState preState, QString msg)
{
    if (curState == preState)
        return;
    switch (static_cast<int>(curState)) {
    case 0:
        m_bRedLight = false;
        m_bMarking = false;
        emit signal_updateUI(extMarkIdle);
        m_timer.stop();
        break;
    case 2:
        m_elapsed = QTime(0, 0);
        m_timer.start(1);
        break;
    case 5:
        m_bMarking = true;
        emit signal_updateUI(extMarkMarking);
        break;
    case 6:
        m_bRedLight = true;
        emit signal_updateUI(extMarkRedLight);
        break;
    default:
        break;
    }
    m_controls.state->setText(Translate::markStateString(static_cast<int>(curState)) + msg);
}

void RotaryMarkDialog::updateTime()
{
    m_elapsed = m_elapsed.addMSecs(1);
    m_controls.time->setText(m_elapsed.toString(kTimeFormat));
}

void RotaryMarkDialog::slot_devMarkDataChanged(DevPar, MarkDataType type)
{
    if (type != kMarkDataCounters)
        return;
    // Stays 0 when there is no current device or it has no marking control, so the display then
    // shows 0.
    int count = 0;
    if (std::shared_ptr<QovDev> dev = currentDev()) {
        if (auto control = dev->getMarkCtrl())
            count = control->getMarkStateData().totalCount;
    }
    m_controls.count->setValue(count);
}

void RotaryMarkDialog::slot_devMsg(DevPar, int code, QString text, QString module)
{
    // Messages meant for another module are dropped, so one dialog does not react to another's
    // trigger.
    if (module.toUtf8() != QByteArray(m_moduleName))
        return;
    const QovTolmParam entry = defaultEntry();
    std::shared_ptr<QovDev> dev = currentDev();
    std::shared_ptr<QovClientProcess> client = rotaryClient();
    // The start trigger arrives with the mark type as its code and acts as the Mark button, so it
    // stops a job that is already marking.
    if (code == m_markType) {
        onMark();
        return;
    }
    switch (code) {
    case kDoorOpen:
        showTip(Translate::qovErrorString(kDoorOpen));
        break;
    case kStopInput: {
        if (client)
            client->setGpoPulse(dev, entry.tolmExtParam.IOExtPara.stopMarkGpo);
        bool ok = false;
        // Here the message text carries the input number: "3" adds the text of index 3, while text
        // that is not a number gives -1 and leaves the plain error text.
        const int index = text.toInt(&ok);
        showTip(stopInputText(entry, ok ? index : -1));
        break;
    }
    case kPauseInput: {
        // Further pause messages are ignored while the question is open, which keeps a repeated
        // input from stacking boxes.
        if (m_bPauseAsking)
            break;
        m_bPauseAsking = true;
        if (client)
            client->pauseMark(dev);
        const int answer =
            CMessageBox::showMes(this, Translate::pauseMarkString(), CMessageBox::MSG_STRING_ASK(), 3);
        if (client) {
            // The job is resumed whatever the answer, and an answer other than 1 then stops it.
            client->resumeMark(dev);
            if (answer != 1)
                client->stopMark(dev);
        }
        m_bPauseAsking = false;
        break;
    }
    case kLaserAlarm:
        if (client)
            client->setGpoState(dev, entry.tolmExtParam.IOExtPara.laserAlarmGpo, true);
        showTip(Translate::qovErrorString(kLaserAlarm));
        break;
    default:
        break;
    }
}

// Work is stopped and the worker waited for before the record is saved. The final updateData(true)
// also picks up editors without a change connection, such as the step.
void RotaryMarkDialog::finishSession()
{
    if (m_bMarking || m_bRedLight || m_bBusy) {
        if (std::shared_ptr<QovClientProcess> client = rotaryClient())
            client->stopMark(nullptr);
    }
    stopAndWaitMove();
    m_bBusy = false;
    updateData(true);
    saveParam();
}

void RotaryMarkDialog::closeEvent(QCloseEvent* event)
{
    // Qt's handling of a close event rejects the dialog and so can lead into done(). The flag
    // sends that nested call straight to the base class, and the session is finished once.
    if (m_finishing) {
        CDialog::closeEvent(event);
        return;
    }
    m_finishing = true;
    finishSession();
    CDialog::closeEvent(event);
    m_finishing = false;
}

// Uses the same flag as closeEvent(), so whichever of the two comes first does the work.
void RotaryMarkDialog::done(int result)
{
    if (m_finishing) {
        CDialog::done(result);
        return;
    }
    m_finishing = true;
    finishSession();
    CDialog::done(result);
    m_finishing = false;
}
