// Splash window closed by the later of its job's end and its minimum show time.
#include "SplashScreenDlg.h"

#include "foundation/PtForPx.h"
#include "foundation/iniConfig.h"

#include "ui_SplashScreenDlg.h"

#include <QPixmap>
#include <QTimer>

namespace {

constexpr int kMinShowTimeMs = 1000;
// The picture's size in points.
constexpr int kSplashWidthPt = 800;
constexpr int kSplashHeightPt = 600;
const char* const kTextStyle = "background-color:transparent; color:white;";

}  // namespace

SplashScreenDlg::SplashScreenDlg(QWidget* parent, StartTimer startTimer)
    : DelegateDlg(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::SplashScreenDlg>())
{
    m_minShowTime = kMinShowTimeMs;
    m_bWorkDone = true;
    ui->setupUi(this);
    // The window's title bar names the program it starts.
    setWindowTitle(ternvale::appTitle());
    setupStyleSheet();
    ui->label_text->setStyleSheet(kTextStyle);
    ui->label_text->clear();
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);

    connect(this, &SplashScreenDlg::setSplashScreenText, this, &SplashScreenDlg::onSlot_setText, Qt::QueuedConnection);
    connect(this, &SplashScreenDlg::finishWork, this, &SplashScreenDlg::onSlot_signal_exit, Qt::QueuedConnection);

    if (!startTimer) {
        startTimer = [](int ms, QObject* context, std::function<void()> fire) {
            QTimer::singleShot(ms, context, std::move(fire));
        };
    }
    startTimer(kMinShowTimeMs, this, [this] { onSlot_timer_timeout(); });
}

SplashScreenDlg::~SplashScreenDlg() = default;

void SplashScreenDlg::setSplashImage(QString path)
{
    ui->label_image->setPixmap(QPixmap(path));
    setFixedSize(ternvale::PtForPx::GetPxValX(kSplashWidthPt), ternvale::PtForPx::GetPxValX(kSplashHeightPt));
}

void SplashScreenDlg::SetText(QString text)
{
    emit setSplashScreenText(text);
}

void SplashScreenDlg::SetMinShowTime(int seconds)
{
    QMutexLocker lock(&m_stateMutex);
    m_minShowTime = seconds * 1000;
}

void SplashScreenDlg::setWorker(WorkerBase* job)
{
    if (job != nullptr)
        DelegateDlg::setWorker(job);
    QMutexLocker lock(&m_stateMutex);
    m_bWorkDone = job == nullptr;
}

void SplashScreenDlg::dismissDialog()
{
    requestClose();
}

void SplashScreenDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

// Texts already on their way are shown; later ones find no connection.
void SplashScreenDlg::requestClose()
{
    disconnect(this, &SplashScreenDlg::setSplashScreenText, this, &SplashScreenDlg::onSlot_setText);
    emit finishWork();
}

void SplashScreenDlg::onSlot_timer_timeout()
{
    bool close = false;
    {
        QMutexLocker lock(&m_stateMutex);
        close = m_bWorkDone;
        m_minShowTime = 0;
        m_timeOver = true;
    }
    if (close)
        requestClose();
}

void SplashScreenDlg::on_WorkerFinished()
{
    bool close = false;
    {
        QMutexLocker lock(&m_stateMutex);
        // The timer fires once: a minimum time set again after it fired would keep the dialog
        // open for good.
        close = m_timeOver || m_minShowTime <= 0;
        if (!close)
            m_bWorkDone = true;
    }
    if (close)
        requestClose();
}

void SplashScreenDlg::onSlot_setText(QString text)
{
    ui->label_text->setText(text);
}

// Through the base's end-of-job slot, which lets the dialog close.
void SplashScreenDlg::onSlot_signal_exit()
{
    onSlot_worker_finished();
}
