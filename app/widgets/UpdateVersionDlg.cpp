// The application update's window: shown modally while its thread works.
#include "UpdateVersionDlg.h"

#include "CUpdateThread.h"

#include "ui_UpdateVersionDlg.h"

#include <QFile>

namespace {

// The folder the USB disk service mounts first.
const char* const kDefaultArchive = "/mnt/udisk1/vrex_update.tar.gz";

}  // namespace

UpdateVersionDlg::UpdateVersionDlg(QWidget* parent, const AppUpgrade::Options& options)
    : CDialog(parent, CDialog::defaultWindowFlags()), ui(std::make_unique<Ui::UpdateVersionDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    ui->updateProgressBar->setRange(0, 0);
    // A window of its own even with a parent, so that it never ends up inside the parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pThread = new CUpdateThread(this, nullptr, options);
}

// The thread may still be ending after it closed the dialog.
UpdateVersionDlg::~UpdateVersionDlg()
{
    m_pThread->wait();
    delete m_pThread;
}

int UpdateVersionDlg::start(QString path)
{
    const QString archive = path.isEmpty() ? QString(kDefaultArchive) : path;
    if (!QFile::exists(archive)) {
        reject();
        return AppUpgrade::kArchiveMissing;
    }
    m_pThread->SetUpgradFile(archive);
    m_pThread->start(QThread::InheritPriority);
    setWindowModality(Qt::ApplicationModal);
    exec();
    m_pThread->wait();
    return m_pThread->GetResult();
}

int UpdateVersionDlg::GetResult() const
{
    return m_pThread->GetResult();
}
