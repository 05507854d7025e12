/*
 * Edits a copy of one record-output setting, held in m_param. setParam() stores the record and
 * present() spreads it over the controls; fetch() reads the controls back. Among the dialog's own
 * slots only OK calls fetch(), so Cancel leaves the record as it was handed in. A file picked in
 * the chooser changes just the path box until then.
 */
#include "OutputFileDialog.h"

#include "editor/RecordFileGuard.h"
#include "ui_OutputFileDialog.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"

#include <QDir>
#include <QTime>

OutputFileDialog::OutputFileDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::OutputFileDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // m_param is still default-constructed here; the controls show its values until setParam()
    // brings a record.
    present();
    // The form's size is a start: the texts of either language get the room they need.
    resize(size().expandedTo(sizeHint()));
}

OutputFileDialog::~OutputFileDialog() = default;

void OutputFileDialog::setParam(DataRecordParam param)
{
    m_param = std::move(param);
    present();
}

void OutputFileDialog::showPath(const QString& path)
{
    ui->edit_filePath->setString(path.toUtf8().constData(), -1);
    // The stored name is relative: the tip names the file itself.
    ui->edit_filePath->setToolTip(path.isEmpty() ? QString() : QDir(record_files::folder()).filePath(path));
}

void OutputFileDialog::present()
{
    showPath(QString::fromStdString(m_param.filePath));
    ui->group_enable->setChecked(m_param.writeToFile);
    ui->check_outputContent->setChecked(m_param.writeAfterMark);
    ui->check_outputTime->setChecked(m_param.writeTimeToFile);
    ui->check_repeat->setChecked(m_param.enableDupCheck);
    ui->check_overwrite->setChecked(m_param.overwrite);
    ui->check_timerClear->setChecked(m_param.timedReset);
    ui->timeEdit->setTime(QTime(m_param.resetTime.hour(), m_param.resetTime.minute(), m_param.resetTime.second()));
}

void OutputFileDialog::fetch()
{
    // Each control is read even when the output group is unchecked, so the file name and options
    // survive switching the output off.
    m_param.filePath = ui->edit_filePath->toString();
    m_param.writeToFile = ui->group_enable->isChecked();
    m_param.writeAfterMark = ui->check_outputContent->isChecked();
    m_param.writeTimeToFile = ui->check_outputTime->isChecked();
    m_param.enableDupCheck = ui->check_repeat->isChecked();
    m_param.overwrite = ui->check_overwrite->isChecked();
    m_param.timedReset = ui->check_timerClear->isChecked();
    const QTime time = ui->timeEdit->time();
    // Just hour, minute and second are carried over: 23:59:30 in the editor becomes setTime(23,
    // 59, 30), and milliseconds are dropped.
    utils::TimeDate reset;
    reset.setTime(time.hour(), time.minute(), time.second());
    m_param.resetTime = reset;
}

bool OutputFileDialog::takeChosenFile(const QString& chosen)
{
    if (chosen.isEmpty())
        return false;
    QString relative;
    QString reason;
    if (!record_files::toRecordPath(chosen, relative, reason)) {
        CMessageBox::showMes(this, reason, CMessageBox::MSG_STRING_WARN(), CMessageBox::Ok);
        return false;
    }
    // Only the box takes the name here; m_param.filePath follows in fetch(), and a present()
    // before that would bring the old path back.
    showPath(relative);
    return true;
}

void OutputFileDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void OutputFileDialog::on_btn_cancel_clicked() { reject(); }

void OutputFileDialog::on_btn_filePath_clicked()
{
    // The chooser opens in the records folder, the only place record files may be.
    takeChosenFile(FileDialogProxy::getSaveFileName(this, windowTitle(), record_files::folder(),
                                                    QStringLiteral("Txt File(*.txt)")));
}
