/*
 * Edits one axis record and the test settings, and runs a test move with them. present() writes
 * m_axis and m_test to the controls and fetch() reads them back; the setters call present()
 * themselves. A test move fetches the controls, turns the distance into pulses on the GUI thread
 * and hands copies to the worker in m_task. The worker reports its state through signal_updateUI,
 * which locks the controls during the move and releases them afterwards.
 */
#include "AxisSettingWidget.h"

#include "ui_AxisSettingWidget.h"

#include "axisPulses.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"
#include "widgets/CInputDialog.h"
#include "widgets/CMessageBox.h"

#include <QDebug>

namespace {

constexpr int kDeviceNotFound = 0x10000020;

void showAxisTip(QWidget* parent, const QString& text)
{
    CMessageBox::showMes(parent, text, CMessageBox::MSG_STRING_TIP(), 8);
}

}  // namespace

AxisSettingWidget::AxisSettingWidget(QWidget* parent) : CWidget(parent), ui(new Ui::AxisSettingWidget)
{
    ui->setupUi(this);
    // Hidden controls still take part in present() and fetch(), so the values behind them, such as
    // the limit switch and the gap compensation, pass through the page with the rest of the
    // record.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->check_accurateZero, ui->label_level, ui->label_zeroLevel,
                                                          ui->label_space_comp, ui->edit_space_comp, ui->unit_space_comp,
                                                          ui->btn_test_cal, ui->check_limit})
        hidden->hide();
    // The number is the value kept in signalValidType: 1 for the high level picture, 0 for the low
    // one.
    ui->label_zeroLevel->insert(ternvale::Theme_ImageFilePath("plain/ico_high_signal.ico"), 1);
    ui->label_zeroLevel->insert(ternvale::Theme_ImageFilePath("plain/ico_low_signal.ico"), 0);
    // The keys are the moveType values, 0 for mm, 1 for pulse and 2 for angle. They are stored in
    // the record, so they must not be renumbered to suit the order of the list.
    ui->cmb_dis_unit->insert(0, tr("mm"));
    ui->cmb_dis_unit->insert(2, tr("Angle"));
    ui->cmb_dis_unit->insert(1, tr("Pulse"));

    // Pulses, distance, run speeds, accelerations and reduction start above 0, while start speeds,
    // timeout and test distance may be 0.
    ui->edit_pulse->setRange(1, 100000000, 0);
    ui->edit_distance->setRange(0.001, 100000000, 3);
    ui->edit_minCoord->setRange(-100000000, 100000000, 3);
    ui->edit_maxCoord->setRange(-100000000, 100000000, 3);
    ui->edit_startSpeed->setRange(0, 99999, 3);
    ui->edit_runSpeed->setRange(0.001, 99999, 3);
    ui->edit_acc->setRange(0.001, 99999, 3);
    ui->edit_reduction->setRange(0.001, 99999, 3);
    ui->edit_space_comp->setRange(-99999, 99999, 3);
    ui->edit_zeroStartSpeed->setRange(0, 99999, 3);
    ui->edit_zeroRunSpeed->setRange(0.001, 99999, 3);
    ui->edit_zeroAcc->setRange(0.001, 99999, 3);
    ui->edit_zeroTimeout->setRange(0, 99999, 0);
    ui->edit_zeroOffset->setRange(-99999, 99999, 3);
    ui->edit_test_distance->setRange(0, 99999, 0);

    // The signal is emitted on the worker thread. The default connection type queues the slot to
    // the GUI thread, where the widgets may be touched.
    connect(this, &AxisSettingWidget::signal_updateUI, this, &AxisSettingWidget::slot_updateUI);
    present();
}

AxisSettingWidget::~AxisSettingWidget()
{
    // The worker uses this object to emit its signals, so it has to end before the members go.
    finishMove();
    delete ui;
}

// Blocks the calling thread until the move has returned. The worker's signals are queued, so it
// does not wait for the GUI thread in turn. A second call does nothing, as the thread is already
// joined.
void AxisSettingWidget::finishMove()
{
    if (m_task.running())
        AxisMoveTask::stop();
    m_task.wait();
}

void AxisSettingWidget::setAxisParam(const ExtAxisPar& axis)
{
    m_axis = axis;
    // Redraws the controls from both stored records, so edits that fetch() has not yet taken are
    // overwritten.
    present();
}

void AxisSettingWidget::setQovAxisExtParam(const QovAxisExtParam& test)
{
    m_test = test;
    present();
}

void AxisSettingWidget::present()
{
    const AxisSetting& s = m_axis.setting;
    const AxisRunData& r = m_axis.runData;
    ui->check_reverse->setChecked(s.bRevRot);
    ui->check_rotate->setChecked(s.bRotAxis);
    ui->check_limit->setChecked(s.limitEnable);
    ui->edit_pulse->setValue(s.pitchPulse);
    ui->edit_distance->setValue(s.screwPitch);
    ui->edit_minCoord->setValue(s.limitLeftPosition);
    ui->edit_maxCoord->setValue(s.limitRightPosition);
    ui->edit_startSpeed->setValue(r.startSpeed);
    ui->edit_runSpeed->setValue(r.runSpeed);
    ui->edit_acc->setValue(r.accSpeed);
    ui->edit_reduction->setValue(s.gearRatio);
    ui->group_zero->setChecked(s.zeroEnable);
    ui->label_zeroLevel->setCurrentValue(s.signalValidType);
    ui->edit_zeroStartSpeed->setValue(s.zeroStartSpeed);
    ui->edit_zeroRunSpeed->setValue(s.zeroRunSpeed);
    ui->edit_zeroAcc->setValue(s.zeroAcc);
    ui->edit_zeroTimeout->setValue(s.zeroTimeout);
    ui->check_accurateZero->setChecked(r.bPreciseZero);
    ui->edit_zeroOffset->setValue(s.zeroOffset);
    ui->edit_space_comp->setValue(s.gapCompensate);
    ui->checkBox_zero_reverse->setChecked(s.zeroRevert);
    ui->gbox_test->setChecked(m_test.bEnableTest);
    ui->cmb_dis_unit->setCurrentValue(static_cast<int>(m_test.moveType));
    ui->edit_test_distance->setValue(m_test.nTestMoveDist);
    ui->check_test_reverse->setChecked(m_test.bReverse);
    // Entry 0, and the record's own id beside it, so that the second axis keeps its id.
    ui->AxisID->clear();
    ui->AxisID->insert(0, QStringLiteral("0"));
    if (s.axisId != 0)
        ui->AxisID->insert(s.axisId, QString::number(s.axisId));
    // The entry is looked up by its data and not by its position: with id 3 the list holds just 0
    // and 3.
    ui->AxisID->setCurrentIndex(ui->AxisID->findData(s.axisId, Qt::UserRole, Qt::MatchExactly));
}

void AxisSettingWidget::fetch(int)
{
    AxisSetting& s = m_axis.setting;
    AxisRunData& r = m_axis.runData;
    // The enable flag and the three maximum values have no control on this page. They are set to
    // these constants on every fetch, whatever the loaded record held.
    s.axisEnable = true;
    s.maxRunSpeed = 320.0f;
    s.maxStartSpeed = 100.0f;
    s.maxAccSpeed = 255.0f;
    s.bRevRot = ui->check_reverse->isChecked();
    s.bRotAxis = ui->check_rotate->isChecked();
    s.limitEnable = ui->check_limit->isChecked();
    r.bPreciseZero = ui->check_accurateZero->isChecked();
    s.zeroRevert = ui->checkBox_zero_reverse->isChecked();
    s.zeroEnable = ui->group_zero->isChecked();
    s.pitchPulse = static_cast<int32_t>(ui->edit_pulse->value());
    s.screwPitch = static_cast<float>(ui->edit_distance->value());
    s.limitLeftPosition = static_cast<float>(ui->edit_minCoord->value());
    s.limitRightPosition = static_cast<float>(ui->edit_maxCoord->value());
    r.startSpeed = static_cast<float>(ui->edit_startSpeed->value());
    r.runSpeed = static_cast<float>(ui->edit_runSpeed->value());
    r.accSpeed = static_cast<float>(ui->edit_acc->value());
    s.gearRatio = static_cast<float>(ui->edit_reduction->value());
    s.gapCompensate = static_cast<float>(ui->edit_space_comp->value());
    s.zeroStartSpeed = static_cast<float>(ui->edit_zeroStartSpeed->value());
    s.zeroRunSpeed = static_cast<float>(ui->edit_zeroRunSpeed->value());
    s.zeroAcc = static_cast<float>(ui->edit_zeroAcc->value());
    s.zeroTimeout = static_cast<int32_t>(ui->edit_zeroTimeout->value());
    s.zeroOffset = static_cast<float>(ui->edit_zeroOffset->value());
    s.signalValidType = ui->label_zeroLevel->getCurrentValue().toInt();
    m_test.bEnableTest = ui->gbox_test->isChecked();
    m_test.moveType = static_cast<int8_t>(ui->cmb_dis_unit->getCurrentValue().toInt());
    m_test.nTestMoveDist = static_cast<int32_t>(ui->edit_test_distance->value());
    m_test.bReverse = ui->check_test_reverse->isChecked();
    // No selection has index -1 and is stored as id 0.
    s.axisId = ui->AxisID->currentIndex() >= 0 ? ui->AxisID->currentData().toInt() : 0;
}

// Must be called after present(), which clears the selector and fills it with 0 and the record's
// own id. The argument is not used.
void AxisSettingWidget::setAxisId(int)
{
    ui->AxisID->clear();
    ui->AxisID->insert(1, QStringLiteral("1"));
    ui->AxisID->setCurrentIndex(ui->AxisID->findData(m_axis.setting.axisId, Qt::UserRole, Qt::MatchExactly));
}

void AxisSettingWidget::updateUIControlStatus(int state)
{
    // Other run states leave the controls as they are.
    if (state != extMarkIdle && state != extMarkAxisMove)
        return;
    const bool enable = state == extMarkIdle;
    ui->gbox_axis->setEnabled(enable);
    ui->gbox_zeroClid->setEnabled(enable);
    ui->gbox_testpara->setEnabled(enable);
    ui->btn_test_run->setEnabled(enable);
}

void AxisSettingWidget::slot_updateUI(int state) { updateUIControlStatus(state); }

void AxisSettingWidget::on_btn_test_run_clicked()
{
    // The move uses what is on the screen now, even if the dialog is not confirmed yet.
    fetch(0);
    if (!AxisMoveTask::hasDevice()) {
        showAxisTip(this, Translate::qovErrorString(kDeviceNotFound));
        return;
    }
    // The worker gets its own copies, taken here on the GUI thread.
    const ExtAxisPar axis = m_axis;
    const std::optional<int> pulses =
        axismark::testMovePulses(m_test.moveType, m_test.nTestMoveDist, axis.setting.pitchPulse,
                                 axis.setting.screwPitch, axis.setting.gearRatio, m_test.bReverse);
    // An empty result means that no pulse count exists for these values, so nothing is sent to the
    // device.
    if (!pulses) {
        showAxisTip(this, tr("The distance per revolution is 0 or the move is too long: no pulse count for this move."));
        return;
    }
    // If a move is still running, start() refuses and this click has no effect. The two signals
    // arrive in the order they are emitted, so the controls are locked first and released once
    // move() has returned.
    m_task.start([this, axis, count = *pulses]() {
        emit signal_updateUI(extMarkAxisMove);
        qDebug() << "axisId:" << axis.setting.axisId;
        AxisMoveTask::move(axis, count);
        emit signal_updateUI(extMarkIdle);
    });
}

void AxisSettingWidget::on_btn_test_stop_clicked()
{
    if (!AxisMoveTask::hasDevice()) {
        showAxisTip(this, Translate::qovErrorString(kDeviceNotFound));
        return;
    }
    // Does not wait for the worker. The controls are released by the worker's own idle signal
    // after its move has returned.
    AxisMoveTask::stop();
}

void AxisSettingWidget::on_btn_test_cal_clicked()
{
    const int unit = ui->cmb_dis_unit->getCurrentValue().toInt();
    const QString unitWord = unit == 2 ? tr("angle") : (unit != 0 ? tr("pulse") : tr("mm"));
    const float commanded = static_cast<float>(ui->edit_test_distance->value());
    // The distance is the divisor of the correction below.
    if (commanded == 0.0f) {
        showAxisTip(this, tr("The test distance is 0: move a distance first, then calibrate."));
        return;
    }
    CInputDialog::InputSet set;
    set.title = tr("Axis calibration");
    set.hint = tr("Please input the actual distance of movement") + "(" + unitWord + ")";
    set.text = QString::number(commanded, 'f', 3);
    QString text = set.text;
    if (CInputDialog::showInput(set, text, this) != CInputDialog::Positive)
        return;
    // Scales the distance per revolution by actual over commanded travel: with a pitch of 10, 100
    // commanded and 98 measured, the new pitch is 98 * 10 / 100 = 9.8.
    m_axis.setting.screwPitch = text.toFloat() * m_axis.setting.screwPitch / commanded;
    present();
}
