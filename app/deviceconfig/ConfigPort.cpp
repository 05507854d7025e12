/*
 * Binds the controller's input and output ports to list boxes, level buttons and stop-mark rows,
 * and keeps a port from serving two functions of the same direction. The constructor fills the
 * lists before connecting them; updateData then moves values both ways between the widgets and the
 * page's record. While the operator edits, the slots compare a changed control with the others of
 * its direction and undo the change on a conflict. Presenting blocks the list signals, so the
 * lists can be set one after another without being compared half-way.
 */
#include "ConfigPort.h"

#include "foundation/Translate.h"
#include "foundation/iniConfig.h"
#include "foundation/themeResources.h"
#include "ui_ConfigPort.h"
#include "widgets/CComboBox.h"
#include "widgets/CGroupBox.h"
#include "widgets/CImageButton.h"
#include "widgets/CMessageBox.h"
#include "widgets/uiHelpers.h"

#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

constexpr int kPorts = 8;
// Port number for no port; the conflict rules treat a list with this value as free.
constexpr int kClosed = -1;

// A list with no current item gives an invalid value, which counts as closed instead of turning
// into port 0.
int portOf(const CComboBox* box)
{
    const QVariant value = box->getCurrentValue();
    return value.isValid() ? value.toInt() : kClosed;
}

// A port record's number shown by value; one that no item carries leaves the list as it was.
void showPort(CComboBox* box, int index) { box->setCurrentValue(index); }

void closePort(CComboBox* box) { box->setCurrentValue(kClosed); }

// Anything but 1 reads as low, including a button without a value.
bool levelOf(const CImageButton* button) { return button->getCurrentValue().toInt() == 1; }
void showLevel(CImageButton* button, bool high) { button->setCurrentValue(high ? 1 : 0); }

// Derives the enable flag from the port, so the two cannot disagree: port 3 gives index 3 and
// enabled, a closed list gives -1 and disabled.
template <class Port>
void takePort(Port& port, const CComboBox* box)
{
    port.index = portOf(box);
    port.bEnable = port.index >= 0;
}

}  // namespace

ConfigPort::ConfigPort(QWidget* parent) : ParaBase(parent), ui(std::make_unique<Ui::ConfigPort>())
{
    ui->setupUi(this);
    setupStyleSheet();
    m_bEscHide = true;
    const QString doorTitle = ternvale::OEMIni_Get("UI", "EDoorPortTitle", "");
    // The configured title serves as the source text for the translation lookup, which takes a C
    // string, hence the UTF-8 bytes.
    if (!doorTitle.isEmpty())
        ui->gbDRPort->setTitle(QCoreApplication::translate("ConfigPort", doorTitle.toUtf8().constData()));
    for (CGroupBox* box : {ui->gbStpt, ui->gbDRPort, ui->gbMkOut, ui->gbMKEnd, ui->groupBox, ui->gbRDPT,
                           ui->groupBox_3, ui->cgroupBox, ui->groupBox_5, ui->groupBox_4})
        CGroupBox::setMyLayout(box);
    // Hidden, not removed: updateData goes on setting these widgets and reads several of them back
    // into the record.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->btnStartMarkInputLevel, ui->btnMarkingOutputLevel, ui->btnMarkEndOutputLevel,
             ui->btnRedlightOutputLevel, ui->btnRedlightInputLevel, ui->chkHardWareTrigger, ui->chkMarkSuspend,
             ui->cmbSuspendInput, ui->btnSuspendInputLevel, ui->cmbFlameOutput, ui->lblFlameOut, ui->cmbFailOutput,
             ui->lblFailOut, ui->cmbBuzzerInput, ui->lblBuzzerIn})
        hidden->hide();
    // In English: when idle, a short press starts the red-light preview and a 3 s hold starts
    // marking; a short press stops a running preview, pauses marking, or resumes it from pause.
    ui->checkBox_OneKey->setToolTip(tr("空闲状态下，短按：触发红光预览\n"
                                       "红光预览状态下，短按：停止预览\n"
                                       "空闲状态下，长按3s：开始标刻\n"
                                       "标刻状态下，短按：暂停标刻\n"
                                       "暂停状态下，短按：继续标刻\n"));
    m_stopMarkBoxes.clear();
    m_cmbInputGroup.clear();
    m_cmbOutputGroup.clear();
    initialize();
}

ConfigPort::~ConfigPort() = default;

void ConfigPort::initialize()
{
    // The lower bounds of 0 matter because updateData converts these values to unsigned, where a
    // negative one would wrap to a huge time.
    ui->leStopMarkPulseWidth->setRange(0, 9999999);
    ui->leMarkEndPulseWidth->setRange(0, 100000);
    ui->leFilterTime->setRange(0, 10000);

    const QLabel* numbers[kStopRows] = {ui->lbl0, ui->lbl1, ui->lbl2, ui->lbl3, ui->lbl4, ui->lbl5, ui->lbl6, ui->lbl7};
    QCheckBox* checks[kStopRows] = {ui->chkStopPort0, ui->chkStopPort1, ui->chkStopPort2, ui->chkStopPort3,
                                    ui->chkStopPort4, ui->chkStopPort5, ui->chkStopPort6, ui->chkStopPort7};
    QLineEdit* messages[kStopRows] = {ui->lePort0, ui->lePort1, ui->lePort2, ui->lePort3,
                                      ui->lePort4, ui->lePort5, ui->lePort6, ui->lePort7};
    // The arrays are in port order, so a row's position is also the number of the input port it
    // watches.
    for (int row = 0; row < kStopRows; ++row)
        appendToStopMarkBox(const_cast<QLabel*>(numbers[row]), checks[row], messages[row]);

    // The order carries meaning: a list's position becomes its "index" property, from which
    // Translate picks the text naming the conflicting function. The door input is 0 and the
    // start-mark input 4, so a new list has to fit the numbering used there.
    const std::vector<CComboBox*> inputs{ui->cmbDoorInput,      ui->cmbSuspendInput, ui->cmbRDYInput,
                                         ui->cmbRedLightInput,  ui->cmbStartMarkInput, ui->cbbFocus2,
                                         ui->cmbFlameInput,     ui->cmbFailInput};
    // Outputs are numbered separately from the inputs, again from 0: the laser source output, for
    // example, is 7.
    const std::vector<CComboBox*> outputs{ui->cmbStopMarkOutput, ui->cmbRDYOutput,      ui->cmbLaserPort,
                                          ui->cmbRedLightOutput, ui->cmbMarkingOutput,  ui->cmbMarkEndOutput,
                                          ui->cmbLaserOutput,    ui->cmbLaserSourceOutput, ui->cbbFocus1,
                                          ui->cmbBuzzerOutput};
    for (CComboBox* box : inputs)
        initComboGPI(box, kPorts);
    for (CComboBox* box : outputs)
        initComboGPO(box, kPorts);

    const QString high = ternvale::Theme_ImageFilePath("plain/highlevel.png");
    const QString low = ternvale::Theme_ImageFilePath("plain/lowlevel.png");
    // Each button gets the values 1 for high and 0 for low, the pair that levelOf and showLevel
    // rely on.
    for (CImageButton* button :
         {ui->btnStopMarkOutputLevel, ui->btnDoorInputLevel, ui->btnSuspendInputLevel, ui->btnLaserRDYInputLevel,
          ui->btnLaserRDYOutputLevel, ui->btnLaserPowerPortLevel, ui->btnRedlightOutputLevel, ui->btnRedlightInputLevel,
          ui->btnMarkingOutputLevel, ui->btnMarkEndOutputLevel, ui->btnStartMarkInputLevel, ui->btnLaser16putLevel,
          ui->btnLaser21putLevel, ui->btnLaser11putLevel, ui->btnLaser12putLevel, ui->btnLaserOutputLevel})
        setImageButton(button, high, 1, low, 0);

    // Connected only after the lists have been set up, so that setting them up starts no conflict
    // check.
    for (size_t i = 0; i < inputs.size(); ++i)
        appendToCmbInputGroup(inputs[i], int(i));
    for (size_t i = 0; i < outputs.size(); ++i)
        appendToCmbOutputGroup(outputs[i], int(i));

    // These groups stay part of the record too: fetch still reads the controls inside them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->gbChkLaserAlarm, ui->gbStopPT, ui->chkStartPulseMode,
                                                           ui->gbRotPt, ui->gbLamOT, ui->widget_filter})
        hidden->hide();

    QovIOPortExtParam& io = m_pageParam.tolmExtParam.IOExtPara;
    IOParam& basic = m_pageParam.ioParam;
    // Closes these ports in the page's own record, so that the page starts without them assigned
    // until a host passes a record with setParam.
    for (int* index : {&io.startMarkGpi.index, &io.doorGpi.index, &basic.markingGpo.index, &basic.markEndGpo.index,
                       &io.laserSourceGpo.index, &basic.redLightGpo.index, &io.startRedlightGpi.index,
                       &io.fcous1Gpo.index, &io.buzzerGpo.index})
        *index = kClosed;
    basic.markEndGpo.outTime = 0;
    io.laserSourceGpo.delayValue = 0;
    io.bOneKeyMode = false;
    present();
    ui->checkBox_OneKey->hide();
}

void ConfigPort::appendToStopMarkBox(QLabel* number, QCheckBox* check, QLineEdit* message)
{
    // Rows beyond kStopRows are ignored, because the record's stop arrays are walked with that
    // same bound.
    if (int(m_stopMarkBoxes.size()) >= kStopRows)
        return;
    // The row number is taken before the push, so the first row gets 0; slot_chkStopPorts reads it
    // back from the sender.
    check->setProperty("index", int(m_stopMarkBoxes.size()));
    connect(check, &QCheckBox::stateChanged, this, &ConfigPort::slot_chkStopPorts);
    m_stopMarkBoxes.push_back({number, check, message});
}

void ConfigPort::appendToCmbInputGroup(CComboBox* box, int index)
{
    // Set before connecting, since the slot ignores a sender without this property.
    box->setProperty("index", index);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ConfigPort::slot_cmbInputGroupCurIndexChanged);
    m_cmbInputGroup.push_back(box);
}

void ConfigPort::appendToCmbOutputGroup(CComboBox* box, int index)
{
    // Read by the output slot to name the other list in a conflict warning.
    box->setProperty("index", index);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ConfigPort::slot_cmbOutputGroupCurIndexChanged);
    m_cmbOutputGroup.push_back(box);
}

void ConfigPort::setImageButton(CImageButton* button, const QString& firstImage, int firstValue,
                                const QString& secondImage, int secondValue)
{
    button->insert(firstImage, firstValue, QString());
    button->insert(secondImage, secondValue, QString());
}

void ConfigPort::getParam(QovTolmParam& out)
{
    // Only the check block of the laser parameters is copied, so the rest of the caller's
    // laserParam stays untouched.
    out.laserParam.checkPar = m_pageParam.laserParam.checkPar;
    out.ioParam = m_pageParam.ioParam;
    out.tolmExtParam.IOExtPara = m_pageParam.tolmExtParam.IOExtPara;
}

void ConfigPort::present() { updateData(false); }

void ConfigPort::fetch() { updateData(true); }

// One method serves both directions, so a field added to one half needs its counterpart in the
// other. The presenting half returns early; everything after it writes the record.
void ConfigPort::updateData(bool toRecord)
{
    QovIOPortExtParam& io = m_pageParam.tolmExtParam.IOExtPara;
    IOParam& basic = m_pageParam.ioParam;
    LaserCheckParam& check = m_pageParam.laserParam.checkPar;
    QGroupBox* pinGroups[4] = {ui->gb_Laser16InPut, ui->gb_Laser21InPut, ui->gb_Laser11InPut, ui->gb_Laser12InPut};
    CImageButton* pinLevels[4] = {ui->btnLaser16putLevel, ui->btnLaser21putLevel, ui->btnLaser11putLevel,
                                  ui->btnLaser12putLevel};

    if (!toRecord) {
        // Every list is set with its signals blocked: presenting runs no conflict rule.
        std::vector<QSignalBlocker> quiet;
        // The blockers last until this branch returns, so they also cover the list that
        // on_chkMarkSuspend_stateChanged may close below.
        for (CComboBox* box : m_cmbInputGroup)
            quiet.emplace_back(box);
        for (CComboBox* box : m_cmbOutputGroup)
            quiet.emplace_back(box);

        for (int row = 0; row < kStopRows; ++row) {
            // Without this, a changed box would run its row rule before the message of the row is
            // set.
            const QSignalBlocker blocker(m_stopMarkBoxes[size_t(row)].check);
            m_stopMarkBoxes[size_t(row)].check->setChecked(io.stopMarkGpi[row].bEnable);
            m_stopMarkBoxes[size_t(row)].message->setText(QString::fromStdString(io.stopMarkMsg[row]));
        }
        // With the box signals blocked, the message fields have to be switched between editable
        // and ignored by this direct call.
        slot_chkStopPorts(-1);
        showPort(ui->cmbStopMarkOutput, io.stopMarkGpo.index);
        showLevel(ui->btnStopMarkOutputLevel, io.stopMarkGpo.bLevel);
        ui->leStopMarkPulseWidth->setValue(int(io.stopMarkGpo.outTime));
        showPort(ui->cmbLaserSourceOutput, io.laserSourceGpo.index);
        ui->ledit_Source->setValue(int(io.laserSourceGpo.delayValue));
        showPort(ui->cmbDoorInput, io.doorGpi.index);
        showLevel(ui->btnDoorInputLevel, io.doorGpi.bLevel);
        {
            // Blocked because the slot is called by hand below, after the port is shown; a signal
            // here would run it too early.
            const QSignalBlocker blocker(ui->chkMarkSuspend);
            ui->chkMarkSuspend->setChecked(io.pauseMarkGpi.bEnable);
        }
        showLevel(ui->btnSuspendInputLevel, io.pauseMarkGpi.bLevel);
        showPort(ui->cmbSuspendInput, io.pauseMarkGpi.index);
        // Called directly because setChecked emits nothing when the state does not change. For a
        // record with pause disabled but index 5, it closes the list again, and the next fetch
        // stores -1.
        on_chkMarkSuspend_stateChanged(io.pauseMarkGpi.bEnable ? Qt::Checked : Qt::Unchecked);
        ui->gbChkLaserAlarm->setChecked(check.bEnable);
        // A pin state of -1 means the pin is not checked, 0 expects low and 1 expects high. For -1
        // the group is switched off and its level button shows high.
        for (int k = 0; k < 4; ++k) {
            pinGroups[k]->setChecked(check.pinState[size_t(k)] != -1);
            showLevel(pinLevels[k], check.pinState[size_t(k)] != 0);
        }
        showPort(ui->cmbLaserOutput, io.laserAlarmGpo.index);
        showLevel(ui->btnLaserOutputLevel, io.laserAlarmGpo.bLevel);
        showPort(ui->cmbRDYInput, io.laserReadyGpi.index);
        showPort(ui->cmbRDYOutput, io.laserReadyGpo.index);
        showLevel(ui->btnLaserRDYInputLevel, io.laserReadyGpi.bLevel);
        showLevel(ui->btnLaserRDYOutputLevel, io.laserReadyGpo.bLevel);
        showPort(ui->cmbLaserPort, io.laserPowerGpo.index);
        showLevel(ui->btnLaserPowerPortLevel, io.laserPowerGpo.bLevel);
        showPort(ui->cbbFocus1, io.fcous1Gpo.index);
        showPort(ui->cmbBuzzerOutput, io.buzzerGpo.index);
        showPort(ui->cbbFocus2, io.fcousGpi.index);
        showPort(ui->cmbFlameInput, io.flameGpi.index);
        showPort(ui->cmbFailInput, io.fcousFailGpi.index);
        showPort(ui->cmbRedLightOutput, basic.redLightGpo.index);
        showLevel(ui->btnRedlightOutputLevel, basic.redLightGpo.bLevel);
        showPort(ui->cmbRedLightInput, io.startRedlightGpi.index);
        showLevel(ui->btnRedlightInputLevel, io.startRedlightGpi.bLevel);
        showPort(ui->cmbMarkingOutput, basic.markingGpo.index);
        showLevel(ui->btnMarkingOutputLevel, basic.markingGpo.bLevel);
        showPort(ui->cmbMarkEndOutput, basic.markEndGpo.index);
        showLevel(ui->btnMarkEndOutputLevel, basic.markEndGpo.bLevel);
        ui->leMarkEndPulseWidth->setValue(int(basic.markEndGpo.outTime));
        showPort(ui->cmbStartMarkInput, io.startMarkGpi.index);
        showLevel(ui->btnStartMarkInputLevel, io.startMarkGpi.bLevel);
        ui->chkStartPulseMode->setChecked(io.bSignalPulseMode);
        ui->chkHardWareTrigger->setChecked(io.bHardWareTrigger);
        ui->checkBox_OneKey->setChecked(io.bOneKeyMode);
        ui->leFilterTime->setValue(int(io.startMarkGpi.fliterTime));
        return;
    }

    // A ticked row 3 stores index 3, enabled, level false; an unticked one stores index -1,
    // disabled, level true. The message is kept in both cases.
    for (int row = 0; row < kStopRows; ++row) {
        const bool on = m_stopMarkBoxes[size_t(row)].check->isChecked();
        GpiPar& stop = io.stopMarkGpi[row];
        stop.bEnable = on;
        stop.index = on ? row : kClosed;
        stop.bLevel = !on;
        io.stopMarkMsg[row] = m_stopMarkBoxes[size_t(row)].message->text().toStdString();
    }
    takePort(io.stopMarkGpo, ui->cmbStopMarkOutput);
    io.stopMarkGpo.bLevel = levelOf(ui->btnStopMarkOutputLevel);
    io.stopMarkGpo.outTime = uint32_t(ui->leStopMarkPulseWidth->value());
    takePort(io.laserSourceGpo, ui->cmbLaserSourceOutput);
    // The page has no level button for this output, so its level is fixed.
    io.laserSourceGpo.bLevel = true;
    io.laserSourceGpo.delayValue = uint32_t(ui->ledit_Source->value());
    takePort(io.doorGpi, ui->cmbDoorInput);
    io.doorGpi.bLevel = levelOf(ui->btnDoorInputLevel);
    // Unlike the ports set by takePort, the enable flag comes from the check box and not from the
    // chosen port.
    io.pauseMarkGpi.bEnable = ui->chkMarkSuspend->isChecked();
    io.pauseMarkGpi.index = portOf(ui->cmbSuspendInput);
    io.pauseMarkGpi.bLevel = levelOf(ui->btnSuspendInputLevel);
    check.bEnable = ui->gbChkLaserAlarm->isChecked();
    // Reverses the display rule: a ticked group gives 1 for high or 0 for low, an unticked one
    // gives -1 whatever its button shows.
    for (int k = 0; k < 4; ++k)
        check.pinState[size_t(k)] = pinGroups[k]->isChecked() ? (levelOf(pinLevels[k]) ? 1 : 0) : -1;
    takePort(io.laserAlarmGpo, ui->cmbLaserOutput);
    io.laserAlarmGpo.bLevel = levelOf(ui->btnLaserOutputLevel);
    takePort(io.laserReadyGpi, ui->cmbRDYInput);
    io.laserReadyGpi.bLevel = levelOf(ui->btnLaserRDYInputLevel);
    takePort(io.laserReadyGpo, ui->cmbRDYOutput);
    io.laserReadyGpo.bLevel = levelOf(ui->btnLaserRDYOutputLevel);
    takePort(io.laserPowerGpo, ui->cmbLaserPort);
    io.laserPowerGpo.bLevel = levelOf(ui->btnLaserPowerPortLevel);
    takePort(io.fcous1Gpo, ui->cbbFocus1);
    takePort(io.buzzerGpo, ui->cmbBuzzerOutput);
    takePort(io.fcousGpi, ui->cbbFocus2);
    takePort(io.flameGpi, ui->cmbFlameInput);
    takePort(io.fcousFailGpi, ui->cmbFailInput);
    // These ports offer no level choice and are stored as high, whatever level the record held
    // before.
    io.fcous1Gpo.bLevel = io.buzzerGpo.bLevel = io.fcousGpi.bLevel = io.flameGpi.bLevel = io.fcousFailGpi.bLevel = true;
    takePort(basic.redLightGpo, ui->cmbRedLightOutput);
    // The red-light level buttons are hidden and are not read here: the output is stored as high
    // and the start input, below, as low.
    basic.redLightGpo.bLevel = true;
    takePort(io.startRedlightGpi, ui->cmbRedLightInput);
    io.startRedlightGpi.bLevel = false;
    takePort(basic.markingGpo, ui->cmbMarkingOutput);
    basic.markingGpo.bLevel = levelOf(ui->btnMarkingOutputLevel);
    takePort(basic.markEndGpo, ui->cmbMarkEndOutput);
    basic.markEndGpo.bLevel = levelOf(ui->btnMarkEndOutputLevel);
    basic.markEndGpo.outTime = uint32_t(ui->leMarkEndPulseWidth->value());
    io.bHardWareTrigger = ui->chkHardWareTrigger->isChecked();
    io.bOneKeyMode = ui->checkBox_OneKey->isChecked();
    io.bSignalPulseMode = ui->chkStartPulseMode->isChecked();
    // One list, level button and filter field feed two records, the ordinary start input and the
    // hardware trigger.
    const int start = portOf(ui->cmbStartMarkInput);
    const bool startLevel = levelOf(ui->btnStartMarkInputLevel);
    const auto filter = uint32_t(ui->leFilterTime->value());
    io.startMarkGpi.index = start;
    // The hardware-trigger switch decides which of the two is active, never both. Port 4 with the
    // switch off enables startMarkGpi and disables triggerMarkGpi; with it on the flags are
    // reversed, while both records hold index 4.
    io.startMarkGpi.bEnable = start >= 0 && !io.bHardWareTrigger;
    io.startMarkGpi.bLevel = startLevel;
    io.startMarkGpi.fliterTime = filter;
    basic.triggerMarkGpi.bEnable = io.bHardWareTrigger;
    basic.triggerMarkGpi.index = start;
    basic.triggerMarkGpi.bLevel = startLevel;
    basic.triggerMarkGpi.fliterTime = filter;
}

void ConfigPort::warn(const QString& text) { CMessageBox::showMes(this, text, CMessageBox::MSG_STRING_WARN(), 1); }

void ConfigPort::ignoreStopRow(const StopMarkBox& row)
{
    // Only the field is locked; its text stays and is still stored by fetch.
    row.message->setReadOnly(true);
    row.message->setPlaceholderText(tr("Ignore input signal"));
}

// Settles one row after its box changes. If an input list already uses the row's port, the box
// gives way: ticking row 2 while the door input is on port 2 warns about the door input and
// unticks the row.
void ConfigPort::applyStopRowRule(int row)
{
    const StopMarkBox& box = m_stopMarkBoxes[size_t(row)];
    if (!box.check->isChecked()) {
        ignoreStopRow(box);
        return;
    }
    for (CComboBox* input : m_cmbInputGroup) {
        if (portOf(input) != row)
            continue;
        warn(Translate::inPutPortConflictString(input->property("index").toInt()));
        {
            // Keeps the untick from running this rule again through slot_chkStopPorts; the row is
            // locked directly afterwards instead.
            const QSignalBlocker blocker(box.check);
            box.check->setChecked(false);
        }
        ignoreStopRow(box);
        return;
    }
    // No conflict was found, so the message can be edited.
    box.message->setReadOnly(false);
    box.message->setPlaceholderText(QString());
}

void ConfigPort::slot_chkStopPorts(int state)
{
    // No Qt check state is -1, so it can stand for a request to go over all rows, which needs no
    // sender.
    if (state == -1) {
        for (int row = 0; row < int(m_stopMarkBoxes.size()); ++row)
            applyStopRowRule(row);
        return;
    }
    // sender() is null when the slot is called directly and not by a signal, and such a call with
    // another state does nothing.
    const QVariant row = sender() ? sender()->property("index") : QVariant();
    if (row.isValid() && row.toInt() >= 0 && row.toInt() < int(m_stopMarkBoxes.size()))
        applyStopRowRule(row.toInt());
}

// The list just changed is the one that yields, both to a ticked stop row and to another input
// list, so earlier assignments stay in place.
void ConfigPort::slot_cmbInputGroupCurIndexChanged(int)
{
    auto* box = qobject_cast<CComboBox*>(sender());
    if (box == nullptr || !box->property("index").isValid())
        return;
    // Kept in a variable because closePort changes the list, while the warning and the comparison
    // below still need the chosen number.
    const int port = portOf(box);
    if (port == kClosed)
        return;
    // The bound is tested first, since the port number serves as the row index. Closing the list
    // can run this slot again, which then returns at the closed test.
    if (port < int(m_stopMarkBoxes.size()) && m_stopMarkBoxes[size_t(port)].check->isChecked()) {
        closePort(box);
        warn(tr("Conflicting with stop marking input port") + QStringLiteral("[%1]").arg(port));
    }
    for (CComboBox* other : m_cmbInputGroup) {
        // Skips the list itself, which would otherwise always match its own port.
        if (other == box || portOf(other) != port)
            continue;
        closePort(box);
        warn(Translate::inPutPortConflictString(other->property("index").toInt()));
        break;
    }
}

// The same rule for outputs, without the stop rows, which watch inputs only. An input and an
// output may therefore share a number, as port 3 in each direction.
void ConfigPort::slot_cmbOutputGroupCurIndexChanged(int)
{
    auto* box = qobject_cast<CComboBox*>(sender());
    if (box == nullptr || !box->property("index").isValid())
        return;
    const int port = portOf(box);
    if (port == kClosed)
        return;
    for (CComboBox* other : m_cmbOutputGroup) {
        if (other == box || portOf(other) != port)
            continue;
        // The changed list is closed and the other keeps the port; one match is enough to end the
        // search.
        closePort(box);
        warn(Translate::outPutPortConflictString(other->property("index").toInt()));
        break;
    }
}

void ConfigPort::on_chkMarkSuspend_stateChanged(int state)
{
    const bool on = state != 0;
    // Releases the port when pausing is switched off, so that other inputs and the stop rows can
    // use it. Switching it on again does not bring the earlier choice back.
    if (!on)
        closePort(ui->cmbSuspendInput);
    ui->cmbSuspendInput->setEnabled(on);
    ui->btnSuspendInputLevel->setEnabled(on);
}

void ConfigPort::on_gbChkLaserAlarm_clicked()
{
    // Unticking the group frees the alarm output for other functions. The clicked signal comes
    // from the operator and not from setChecked, so presenting a record with the check off leaves
    // its output port shown.
    if (!ui->gbChkLaserAlarm->isChecked())
        closePort(ui->cmbLaserOutput);
}
