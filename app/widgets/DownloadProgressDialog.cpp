// Download progress dialog: the display follows the owner's updates, the buttons only report.
#include "DownloadProgressDialog.h"

#include "ui_DownloadProgressDialog.h"

#include <QCloseEvent>

namespace {
// The speed label's text while nothing is being received.
const char* const kZeroSpeed = "0 MB/s";
}  // namespace

DownloadProgressDialog::DownloadProgressDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString())
    , ui(std::make_unique<Ui::DownloadProgressDialog>())
{
    ui->setupUi(this);
    connect(ui->PauseButton, &QPushButton::clicked, this,
            &DownloadProgressDialog::on_PauseButton_clicked);
    connect(ui->CancelButton, &QPushButton::clicked, this,
            &DownloadProgressDialog::on_CancelButton_clicked);
    setWindowTitle(tr("Downloading"));
    // Sets the button texts and connects the update signals, so updates are shown even before an
    // owner calls init() itself.
    init();
}

DownloadProgressDialog::~DownloadProgressDialog() = default;

// Resets the pause state together with the button text, because the next click derives both the
// new text and the signal from m_paused.
void DownloadProgressDialog::init()
{
    ui->DownloadProgress->reset();
    m_paused = false;
    ui->CancelButton->setText(tr("Cancel"));
    ui->PauseButton->setText(tr("Pause"));
    ui->label->setText(tr("Downloading"));
    // init() runs again before every download: the connections are made once.
    connect(this, &DownloadProgressDialog::signal_DownloadProgress_valueChanged, this,
            &DownloadProgressDialog::on_DownloadProgress_valueChanged,
            Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
    connect(this, &DownloadProgressDialog::signal_updateDownloadSpeed_valueChanged, this,
            &DownloadProgressDialog::on_updateDownloadSpeed_valueChanged,
            Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
}

// The slot runs directly when called on the dialog's thread and is queued from another, so no
// widget is touched off the GUI thread.
void DownloadProgressDialog::DownloadProgress_valueChanged(float percent)
{
    emit signal_DownloadProgress_valueChanged(percent);
}

void DownloadProgressDialog::updateDownloadSpeed_valueChanged(float value)
{
    emit signal_updateDownloadSpeed_valueChanged(value);
}

// init() does not show these widgets again, so they stay hidden for later downloads with the same
// dialog.
void DownloadProgressDialog::hideAllButton()
{
    ui->CancelButton->hide();
    ui->PauseButton->hide();
    ui->updateDownloadSpeed->hide();
}

void DownloadProgressDialog::on_watingStatus()
{
    // QProgressBar turns into a busy indicator when its minimum and maximum are both 0.
    ui->DownloadProgress->setMaximum(0);
}

void DownloadProgressDialog::on_DownloadProgress_valueChanged(float value)
{
    // The cast drops the fraction, so 99.9 shows as 99; outside its range QProgressBar ignores the
    // value.
    ui->DownloadProgress->setValue(static_cast<int>(value));
}

void DownloadProgressDialog::on_updateDownloadSpeed_valueChanged(float value)
{
    // A value of 2000 gives 20 * 0.125 and is shown as "2.50 MB/s".
    const float megabytes = value / 100.0f * 0.125f;
    ui->updateDownloadSpeed->setText(QString::number(megabytes, 'f', 2) + " MB/s");
}

void DownloadProgressDialog::on_PauseButton_clicked()
{
    ui->updateDownloadSpeed->setText(kZeroSpeed);
    // The text names what the next click will do, so it is the opposite of the state being
    // entered.
    ui->PauseButton->setText(m_paused ? tr("Pause") : tr("Resume"));
    if (m_paused)
        emit signal_ResumeButton_clicked();
    else
        emit signal_PauseButton_clicked();
    // Flipped after the signal: a directly connected slot still sees the old state from
    // isPaused().
    m_paused = !m_paused;
    // Repeated because a slot run by the signal may have reported a speed in the meantime.
    if (m_paused)
        ui->updateDownloadSpeed->setText(kZeroSpeed);
}

// Cancel only closes: the close handling emits the close signal, so the owner hears it once.
void DownloadProgressDialog::on_CancelButton_clicked()
{
    close();
}

void DownloadProgressDialog::closeEvent(QCloseEvent* event)
{
    // Emitted before the base handler, so directly connected slots run before the dialog is
    // dismissed.
    emit singal_CloseDownloadProgressDialog();
    QDialog::closeEvent(event);
}
