// Message box, its cross-thread entries and the shared notice box.
#include "CMessageBox.h"

#include "AnswerHook.h"
#include "UILauncher.h"
#include "foundation/Translate.h"
#include "ui_CMessageBox.h"

#include "qtutils/topWidget.h"

#include <QCoreApplication>

#include <mutex>

namespace {

// Builds the box from its form, shows the buttons of the mask and writes the bit of the pressed
// one through the caller's result pointer. showMes launches a box of its own for the call, while
// showSingletonMes keeps one launcher and either launches it or hands the new text to the box
// already open. Both ask the answer hook first, so a function set there replaces the box.
constexpr int kButtonSpacing = 15;

using MessageLauncher = UILauncher<CMessageBox, QString, QString, int, QWidget*, int*>;
using NoticeLauncher = UIMesLauncher<CMessageBox, QString, QString, int, QWidget*, int*>;

AnswerHook<CMessageBox::AnswerFunction>& answerHook()
{
    static AnswerHook<CMessageBox::AnswerFunction> hook;
    return hook;
}

}  // namespace

CMessageBox::CMessageBox(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::CMessageBox>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // The buttons reach their slots by name through setupUi.
    connect(this, &CMessageBox::signal_contentChanged, this, &CMessageBox::on_content_changed);
    ui->gridLayout_3->setSpacing(kButtonSpacing);
}

CMessageBox::CMessageBox(QString text, QString title, int mask, QWidget* parent, int* result)
    : CMessageBox(parent)
{
    ui->label_content->setText(text);
    setWindowTitle(title);
    setMask(mask);
    // Kept, not owned: the target must stay valid until the box has closed, and null means nobody
    // wants the result.
    m_pResult = result;
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::setContent(QString text)
{
    ui->label_content->setText(text);
}

QString CMessageBox::content() const
{
    return ui->label_content->text();
}

void CMessageBox::setMask(int mask)
{
    // A mask of 5 (1 + 4) shows Yes and Cancel and hides No and OK.
    ui->btn_yes->setVisible(mask & Yes);
    ui->btn_no->setVisible(mask & No);
    ui->btn_cancle->setVisible(mask & Cancel);
    ui->btn_ok->setVisible(mask & Ok);
}

void CMessageBox::writeResult(int bit)
{
    if (m_pResult != nullptr)
        *m_pResult = bit;
}

void CMessageBox::on_btn_yes_clicked()
{
    // Written before the dialog ends, so that a caller waiting for the close finds its result
    // there.
    writeResult(Yes);
    accept();
}

void CMessageBox::on_btn_no_clicked()
{
    writeResult(No);
    reject();
}

void CMessageBox::on_btn_cancle_clicked()
{
    writeResult(Cancel);
    reject();
}

void CMessageBox::on_btn_ok_clicked()
{
    writeResult(Ok);
    accept();
}

void CMessageBox::on_content_changed(QString text)
{
    setContent(text);
}

int CMessageBox::showMes(QWidget* /*parent*/, QString text, QString title, int mask)
{
    if (const AnswerFunction answer = answerHook().get())
        return answer(text, title, mask);
    // Stays 0 when the box closes without a button, since only the button slots write to it.
    int result = 0;
    MessageLauncher launcher(text, title, mask, nullptr, &result);
    launcher.launch();
    return result;
}

void CMessageBox::showSingletonMes(QString text)
{
    if (const AnswerFunction answer = answerHook().get()) {
        answer(text, MSG_STRING_TIP(), Ok);
        return;
    }
    static NoticeLauncher launcher(text, MSG_STRING_TIP(), int(Ok), ternvale::GetTopWidget(),
                                   nullptr);
    // Serialises the decision between callers: `open` covers the time from one caller's decision
    // to launch until its box has closed, including a run still waiting for the GUI thread.
    static std::mutex stateLock;
    static bool open = false;
    {
        std::lock_guard<std::mutex> lock(stateLock);
        if (CMessageBox* box = launcher.dialog()) {
            // Emitted rather than calling setContent: from another thread the automatic connection
            // queues the change to the box's own thread, where widgets must be touched.
            emit box->signal_contentChanged(text);
        } else if (open) {
            // The box is about to be built on the GUI thread: the launch event goes first, so
            // this call finds the box there.
            QMetaObject::invokeMethod(
                qApp,
                [text] {
                    // Looked up again on the GUI thread, as the box may have closed by then; the
                    // text is then dropped.
                    if (CMessageBox* box = launcher.dialog())
                        box->setContent(text);
                },
                Qt::QueuedConnection);
        }
        if (open)
            return;
        // Set under the same lock as the test above, so of two callers arriving together only one
        // launches.
        open = true;
    }
    // Called without the lock, because it waits for the box to close and other callers must get in
    // meanwhile to replace the text.
    launcher.launch();
    std::lock_guard<std::mutex> lock(stateLock);
    open = false;
}

void CMessageBox::setAnswerFunction(AnswerFunction answer)
{
    answerHook().set(std::move(answer));
}

QString CMessageBox::MSG_STRING_TIP()
{
    return Translate::tipString();
}

QString CMessageBox::MSG_STRING_QUESTION()
{
    return Translate::questionString();
}

QString CMessageBox::MSG_STRING_ASK()
{
    return Translate::askString();
}

QString CMessageBox::MSG_STRING_SUCCESS()
{
    return Translate::successString();
}

QString CMessageBox::MSG_STRING_WARN()
{
    return Translate::warnString();
}

QString CMessageBox::MSG_STRING_FAIL()
{
    return Translate::failString();
}

QString CMessageBox::MSG_STRING_INVALID()
{
    return Translate::invalidString();
}
