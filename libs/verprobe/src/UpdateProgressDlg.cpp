// The progress dialog of one update run.
#include "UpdateProgressDlg.h"

#include "UpdateCheckApp.h"
#include "qtutils/WaitCursor.h"
#include "ui_UpdateProgressDlg.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

// Far longer than one polling round of the download loop, so a canceled download normally ends
// well within it.
const unsigned long kThreadStopWaitMs = 3000;
const int kCancelCursorMs = 200;

}  // namespace

UpdateProgressDlg::UpdateProgressDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::UpdateProgressDlg)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::WindowModal);
    const UpdateCheckApp& app = UpdateCheckApp::instance();
    if (!app.GetAppIcon().isEmpty())
        setWindowIcon(QIcon(app.GetAppIcon()));
    setStyleSheet(app.LoadStyleSheet());
}

UpdateProgressDlg::~UpdateProgressDlg()
{
    // The thread reads m_param through its dialog pointer, so it has to end before the members go.
    // Terminating is the last resort after the 3 s, and the second wait is needed because a
    // QThread must not be deleted while it runs. The thread is also a child of this dialog;
    // deleting it here takes it off the child list, so it is not deleted twice.
    if (m_thread != nullptr) {
        m_thread->canceled();
        if (!m_thread->isFinished() && !m_thread->wait(kThreadStopWaitMs)) {
            m_thread->terminate();
            m_thread->wait();
        }
        delete m_thread;
    }
    delete ui;
}

bool UpdateProgressDlg::IsUpdatePatch() const
{
    // "a/b.ZIP" has its last dot at 3, the rest "ZIP" matches, and the package is a patch. A name
    // without a dot is an installer.
    const int dot = m_param.fileUrl.lastIndexOf('.');
    return dot >= 0 && m_param.fileUrl.mid(dot + 1).compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0;
}

// Meant for one call per dialog, since the destructor stops only the thread that m_thread points
// to. It returns at once; the outcome arrives later through OnNotifyState.
bool UpdateProgressDlg::InitDialog(unsigned runMode)
{
    // An empty range shows the busy animation until the first progress arrives.
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setValue(0);
    m_runMode = runMode;
    m_restartNeeded = false;
    m_exitNeeded = false;
    m_thread = new UpdateProgressThread(this, runMode);
    // Connected before the start so that no signal is missed. The thread emits from its own run,
    // so the slots are queued and run on the GUI thread.
    connect(m_thread, &UpdateProgressThread::eventNotifyComment, this, &UpdateProgressDlg::OnNotifyComment);
    connect(m_thread, &UpdateProgressThread::eventNotifyProgress, this, &UpdateProgressDlg::OnNotifyProgress);
    connect(m_thread, &UpdateProgressThread::eventNotifyState, this, &UpdateProgressDlg::OnNotifyState);
    m_thread->start(QThread::InheritPriority);
    show();
    return true;
}

void UpdateProgressDlg::OnNotifyComment(const QString& strComment)
{
    // Long comments wrap instead of widening the dialog.
    if (!m_widthFixed) {
        m_widthFixed = true;
        // Comments are delivered by the event loop after InitDialog has shown the dialog, so the
        // bar has its laid-out width by now.
        ui->labelComment->setFixedWidth(ui->progressBar->width());
    }
    ui->labelComment->setText(strComment);
}

void UpdateProgressDlg::OnNotifyProgress(int nTotal, int nCur)
{
    // A download of unknown length reports a total of -1; the bar then takes 0 as its maximum and
    // shows the busy animation.
    ui->progressBar->setRange(0, nTotal);
    ui->progressBar->setValue(nCur);
}

void UpdateProgressDlg::OnNotifyState(int newState)
{
    m_state = newState;
    switch (newState) {
    case UPDATE_FAILED:
        // The label is left alone, so the last comment of the run stays visible as the reason.
        ui->progressBar->hide();
        break;
    case UPDATE_FINISHED:
        // A run without kRunInstall has only fetched the package, so this program must exit before
        // the rest. This branch and the restart branch exclude each other, so at most one of the
        // two flags is set.
        if ((m_runMode & kRunInstall) == 0) {
            m_exitNeeded = true;
            ui->labelComment->setText(
                tr("Update package downloaded. Installer need to exit the program to continue the update process!"));
            ui->btnCancel->setText(tr("Continue"));
        } else if ((m_param.updateFlags & kRestartAfterInstall) != 0) {
            m_restartNeeded = true;
            ui->labelComment->setText(
                tr("The update was completed successfully. Installer need to restart the application!"));
            ui->btnCancel->setText(tr("Reboot"));
        } else {
            ui->labelComment->setText(tr("The update was completed successfully!"));
            ui->btnCancel->setText(tr("Close"));
        }
        break;
    case UPDATE_CANCELED:
        reject();
        break;
    default:
        break;
    }
}

// The one button serves every state, and setupUi connects it through the slot's name, so renaming
// the slot or the button breaks the link. During a run a click only raises the cancel flag; the
// dialog stays until the thread reports UPDATE_CANCELED and OnNotifyState rejects it.
void UpdateProgressDlg::on_btnCancel_clicked()
{
    {
        ternvale::WaitCursor busy(UpdateCheckApp::displayPause(kCancelCursorMs), true);
        // Once the final state has been reported, the flag no longer changes the result.
        if (m_thread != nullptr)
            m_thread->canceled();
    }
    if (m_restartNeeded) {
        accept();
        UpdateCheckApp::RestartApp(QCoreApplication::applicationFilePath(), true);
    } else if (m_exitNeeded) {
        if (IsUpdatePatch()) {
            handOverPatch();
        } else {
            accept();
            UpdateCheckApp::RestartApp(m_param.downloadedFile, false);
        }
    } else if (m_state == UPDATE_FINISHED) {
        // Installed and nothing more to do: the caller learns that the update went in.
        accept();
    } else if (m_state != UPDATE_RUNNING) {
        // Reached after a failed run; a running one must stay open until its thread answers.
        reject();
    }
}

// The patch is installed once this program has ended: the runner resumes the update recorded
// in updater.ini.
void UpdateProgressDlg::handOverPatch()
{
    UPDATECONFIG config;
    config.updateFlags = m_param.updateFlags;
    config.fileUrl = m_param.fileUrl;
    config.downloadedFile = m_param.downloadedFile;
    config.runProgram = QCoreApplication::applicationFilePath();
    config.removedFiles = m_param.removedFiles;
    config.scripts = m_param.scripts;
    config.version = m_param.version;
    config.sha256 = m_param.sha256;
    // Must be stored before RunRunner, because the runner takes the update to resume from this
    // record.
    UpdateCheckApp::instance().SetUpdateConfig(config);
    accept();
    UpdateCheckApp::RunRunner();
}
