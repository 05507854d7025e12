/*
 * Turns a jog distance into pulses, runs the move on a worker and shows a notice meanwhile.
 * runJog() fills the dialog's fields, starts the jog and then enters exec(). When the move
 * returns, the worker's signal is queued to the GUI thread and closes the dialog. Closing goes
 * through closeEvent(), which also asks the device to stop.
 */
#include "AxisTurnDialog.h"

#include "ui_AxisTurnDialog.h"

#include "axisPulses.h"
#include "foundation/Translate.h"
#include "pen/MarkSet.h"
#include "widgets/CMessageBox.h"

#include <QCloseEvent>
#include <QDebug>

namespace {

std::function<float()>& diameterSource()
{
    static std::function<float()> source;
    return source;
}

// An installed source takes precedence over the settings panel. Without either, the diameter is 0.
float panelDiameter()
{
    if (diameterSource())
        return diameterSource()();
    int type = 0;
    float diameter = 0.0f;
    if (MarkSet::m_pMarkSet != nullptr)
        MarkSet::m_pMarkSet->getAxisType(type, diameter);
    return diameter;
}

void showDeviceNotFound(QWidget* parent)
{
    CMessageBox::showMes(parent, Translate::qovErrorString(0x10000020), CMessageBox::MSG_STRING_TIP(), 8);
}

}  // namespace

AxisTurnDialog::AxisTurnDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(new Ui::AxisTurnDialog)
{
    ui->setupUi(this);
    connect(this, &AxisTurnDialog::signal_updateUI, this, &AxisTurnDialog::slot_updateUI);
    // The jog and stop buttons are hidden because the jog is started from code, through runJog().
    ui->btn_test_stop->setEnabled(false);
    ui->btn_test_zheng->hide();
    ui->btn_test_fan->hide();
    ui->btn_test_stop->hide();
    ui->widget->hide();
}

AxisTurnDialog::~AxisTurnDialog()
{
    // The worker emits on this dialog, so it is stopped and joined before anything is deleted.
    if (m_task.running())
        AxisMoveTask::stop();
    m_task.wait();
    delete ui;
}

void AxisTurnDialog::setDiameterSource(std::function<float()> source) { diameterSource() = std::move(source); }

void AxisTurnDialog::on_btn_test_zheng(float distance) { startJog(distance, false); }

void AxisTurnDialog::on_btn_test_fan(float distance) { startJog(distance, true); }

void AxisTurnDialog::startJog(float distance, bool reverse)
{
    if (!AxisMoveTask::hasDevice()) {
        showDeviceNotFound(this);
        return;
    }
    m_distance = distance;
    m_reverse = reverse;
    // Everything the worker needs is copied here, on the GUI thread.
    const float diameter = m_useDiameter ? panelDiameter() : 0.0f;
    const std::optional<int> pulses =
        axismark::manualJogPulses(m_distance, m_axisPar.setting.pitchPulse, m_axisPar.setting.screwPitch,
                                  m_useDiameter, diameter, m_reverse);
    if (!pulses) {
        CMessageBox::showMes(this,
                             m_useDiameter ? tr("The workpiece diameter or the pulses per revolution are 0: the axis "
                                                "cannot be turned by a distance.")
                                           : tr("The distance per revolution is 0: the axis cannot be moved by a "
                                                "distance."),
                             CMessageBox::MSG_STRING_TIP(), 8);
        return;
    }
    const ExtAxisPar axis = m_axisPar;
    m_task.start([this, axis, count = *pulses]() {
        AxisMoveTask::move(axis, count);
        qDebug() << "axisId:" << axis.setting.axisId << count;
        // Emitted after move() has returned. If that happens before exec() starts, the queued
        // signal waits and is handled by its event loop.
        emit signal_updateUI(0);
    });
}

int AxisTurnDialog::exec()
{
    // Escape does not close the notice: the base class would allow it under exec().
    return QDialog::exec();
}

void AxisTurnDialog::on_btn_test_stop_clicked()
{
    if (!AxisMoveTask::hasDevice()) {
        showDeviceNotFound(this);
        return;
    }
    AxisMoveTask::stop();
}

void AxisTurnDialog::on_btn_test_close_clicked() { close(); }

void AxisTurnDialog::slot_updateUI(int) { close(); }

void AxisTurnDialog::closeEvent(QCloseEvent* event)
{
    // Runs for the Close button and also when slot_updateUI() closes the dialog, so a stop is sent
    // after a finished move too.
    on_btn_test_stop_clicked();
    event->accept();
    CDialog::closeEvent(event);
}

void AxisTurnDialog::runJog(QWidget* parent, const ExtAxisPar& axis, bool circumference, double distance, bool forward)
{
    if (!AxisMoveTask::hasDevice()) {
        showDeviceNotFound(parent);
        return;
    }
    AxisTurnDialog dialog(parent);
    // Both fields must be set before the jog starts, since startJog() reads them at once.
    dialog.m_axisPar = axis;
    dialog.m_useDiameter = circumference;
    if (forward)
        dialog.on_btn_test_zheng(static_cast<float>(distance));
    else
        dialog.on_btn_test_fan(static_cast<float>(distance));
    dialog.exec();
}
