/*
 * Shows the state of a running job and lets the operator stop it. The constructor subscribes to
 * the application's device state signal, and the state slot turns each event into text, animation
 * or closing. Stop asks the client to end the job, and the window normally closes on the state
 * event that follows. In focus mode and with safe marking, Stop closes it directly. A count shared
 * by all instances drives m_isShowing, which the panel reads when a start switch fires.
 */
#include "MarkStatusDlg.h"

#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "ui_MarkStatusDlg.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovClientProcess.h"

#include <QKeyEvent>
#include <QMovie>
#include <QTimer>

bool MarkStatusDlg::m_isShowing = false;

namespace {

// Progress windows can nest (a trigger while one waits); the flag stays up until the last goes.
int& openWindows()
{
    static int count = 0;
    return count;
}

constexpr int kFixSizeDelayMs = 100;

}  // namespace

MarkStatusDlg::MarkStatusDlg(QWidget* parent)
    : CDialog(parent, CDialog::withoutColseWindowFlags(), QString())
    , ui(std::make_unique<Ui::MarkStatusDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    ++openWindows();
    m_isShowing = true;
    if (CApp::instance() != nullptr && CApp::instance()->m_mesObject != nullptr)
        connect(CApp::instance()->m_mesObject, &MesObject::signal_devMarkState, this,
                &MarkStatusDlg::slot_signal_devMarkState);
    // Fills in the text for state 0 at once. The accept() this triggers comes before exec(), so it
    // does not end the modal loop started later.
    slot_signal_devMarkState(DevPar(), MarkState(0), MarkState(0), QString());
    ui->label->hide();
    const int em = ternvale::CalcOneEmSize();
    ui->gridLayout->setContentsMargins(em, em, em, em);
    ui->gridLayout->setSpacing(em);
    ui->gridLayout_2->setSpacing(em / 2);
    // The size is frozen only after the layout has had time to settle. With this as context, the
    // timer does nothing if the window is gone by then.
    QTimer::singleShot(kFixSizeDelayMs, this, [this] { setFixedSize(width(), height()); });
}

MarkStatusDlg::~MarkStatusDlg()
{
    // With two windows open, closing one leaves a count of 1 and the flag stays true; closing the
    // last gives 0 and clears it.
    m_isShowing = --openWindows() > 0;
    delete m_movie;
}

void MarkStatusDlg::setDoFocus(bool focus)
{
    m_bDoFocus = focus;
    ui->label_tip->setText(tr("In Focus Indication..."));
}

void MarkStatusDlg::setSafeMark()
{
    ui->label_tip->setText(tr("请按下开关执行打标"));
}

void MarkStatusDlg::slot_signal_devMarkState(DevPar, MarkState curState, MarkState, QString str)
{
    const int state = static_cast<int>(curState);
    // A text sent with the event replaces the state's own and skips the switch, so only events
    // without text close the window.
    if (!str.isEmpty()) {
        ui->label_tip->setText(str);
        if (state == 5)
            startAnimation();
        return;
    }
    switch (state) {
    case 0:
    case 1:
        ui->label_tip->setText(Translate::markStateString(state));
        accept();
        break;
    case -1:
    case 2:
    case 3:
    case 4:
        ui->label_tip->setText(Translate::markStateString(state));
        break;
    case 5:
        ui->label_tip->setText(Translate::markStateString(state));
        startAnimation();
        break;
    case 6:
        ui->label_tip->setText(m_bDoFocus ? tr("In Focus Indication...") : Translate::markStateString(state));
        break;
    default:
        ui->label_tip->setText(QString());
        break;
    }
}

void MarkStatusDlg::startAnimation()
{
    ui->label->show();
    // setMovie does not take ownership, so the previous movie is deleted here and the last one in
    // the destructor. Each new marking event starts the animation afresh.
    delete m_movie;
    m_movie = new QMovie(ternvale::Theme_ImageFilePath(QStringLiteral("markLoading.gif")));
    ui->label->setScaledContents(true);
    ui->label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ui->label->setMovie(m_movie);
    m_movie->start();
}

void MarkStatusDlg::on_btn_stop_clicked()
{
    if (m_bDoFocus) {
        accept();
        return;
    }
    SdkError code = 0;
    if (CApp::instance() != nullptr && CApp::instance()->m_client)
        code = CApp::instance()->m_client->stopMark(nullptr);
    if (code != 0)
        CMessageBox::showMes(this,
                             QStringLiteral("%1,res=0x%2")
                                 .arg(tr("Stop mark error:"))
                                 .arg(static_cast<uint>(code), 8, 16, QLatin1Char('0')),
                             CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    // While a safe mark waits for its switch no job has been sent, so no end event would come to
    // close the window.
    if (ternvale::OEMIni_GetI(QStringLiteral("UI"), QStringLiteral("SafeMark"), 0) != 0)
        accept();
}

void MarkStatusDlg::keyPressEvent(QKeyEvent* event)
{
    // Handled here because QDialog's own Escape would close the window without stopping the job.
    if (event->key() == Qt::Key_Escape) {
        on_btn_stop_clicked();
        return;
    }
    CDialog::keyPressEvent(event);
}
