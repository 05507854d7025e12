/*
 * Reads the host clock into two fields and writes the second one back to the host on request. The
 * manual switch acts on the sync button, the host's clock synchronisation and bManualSetTime in
 * parameter set 0, from which the constructor restores it. The slots take effect at once, with no
 * confirming step.
 */
#include "SystemTimeDialog.h"

#include "foundation/HardInterface.h"
#include "ui_SystemTimeDialog.h"

#include "qovlink/qovParamMgr.h"

#include <QDateTime>

SystemTimeDialog::SystemTimeDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::SystemTimeDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    const bool manual = QovParamMgr::instance()->getQovParam(0).sysPar.bManualSetTime;
    ui->gbox_manualSetTime->setChecked(manual);
    ui->btn_syncTime->setEnabled(!manual);
    const QDateTime now = QDateTime::currentDateTime();
    ui->edit_curSystime->setDateTime(now);
    ui->edit_time->setDateTime(now);
}

SystemTimeDialog::~SystemTimeDialog() = default;

void SystemTimeDialog::on_gbox_manualSetTime_clicked(bool checked)
{
    ui->btn_syncTime->setEnabled(!checked);
    HardInterface::setSystemClockSync(!checked);
    // The set is taken afresh: a device link may have replaced it while the dialog was open.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    set.sysPar.bManualSetTime = checked;
    QovParamMgr::instance()->setQovParam(set, 0);
}

void SystemTimeDialog::on_btn_set_clicked()
{
    HardInterface::setDateTime(quint64(ui->edit_time->dateTime().toSecsSinceEpoch()));
    // The clock is read again, so the field shows what the host really has and not what was asked
    // for.
    ui->edit_curSystime->setDateTime(QDateTime::currentDateTime());
}

void SystemTimeDialog::on_btn_syncTime_clicked()
{
    // One reading serves both fields, so they cannot differ from each other.
    const QDateTime now = QDateTime::currentDateTime();
    ui->edit_curSystime->setDateTime(now);
    ui->edit_time->setDateTime(now);
}
