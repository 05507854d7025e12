// Input box and its cross-thread entry.
#include "CInputDialog.h"

#include "AnswerHook.h"
#include "UILauncher.h"
#include "foundation/Translate.h"
#include "ui_CInputDialog.h"

namespace {

using InputLauncher = UILauncher<CInputDialog, CInputDialog::InputSet, QString*, QWidget*>;

// Built on first use and shared by setAnswerFunction and showInput, so an answer can be set before
// any box exists.
AnswerHook<CInputDialog::AnswerFunction>& answerHook()
{
    static AnswerHook<CInputDialog::AnswerFunction> hook;
    return hook;
}

}  // namespace

CInputDialog::CInputDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::CInputDialog>())
{
    // The buttons reach their slots by name through setupUi.
    ui->setupUi(this);
    setupStyleSheet();
}

CInputDialog::CInputDialog(InputSet set, QWidget* parent) : CInputDialog(parent)
{
    setInputSet(std::move(set));
}

// The constructors chain: widgets first, then the content, then the result pointer. The string
// must outlive the box, since the positive button writes to it.
CInputDialog::CInputDialog(InputSet set, QString* text, QWidget* parent)
    : CInputDialog(std::move(set), parent)
{
    m_pText = text;
}

CInputDialog::~CInputDialog() = default;

void CInputDialog::setInputSet(InputSet set)
{
    setWindowTitle(set.title);
    ui->label_hint->setText(set.hint);
    ui->edit_text->setText(set.text);
    ui->edit_text->setEchoMode(set.password ? QLineEdit::Password : QLineEdit::Normal);
    ui->btn_no->setText(set.noText);
    ui->btn_yes->setText(set.yesText);
    // A bit mask: 3 shows both buttons, while 2 shows only the positive one, as 2 & 1 is 0.
    ui->btn_no->setVisible(set.buttons & 1);
    ui->btn_yes->setVisible(set.buttons & 2);
    // A default QRect is invalid, so the box keeps its own placement unless the caller gave one.
    if (set.geometry.isValid())
        setGeometry(set.geometry);
    // After the text, so that the mask reformats it.
    if (!set.inputMask.isEmpty())
        ui->edit_text->setInputMask(set.inputMask);
}

QString CInputDialog::getText() const
{
    return ui->edit_text->text();
}

void CInputDialog::on_btn_no_clicked()
{
    // Stored before reject() closes the box, so whatever reacts to the closing already reads the
    // answer.
    m_res = Negative;
    reject();
}

void CInputDialog::on_btn_yes_clicked()
{
    m_res = Positive;
    if (m_pText != nullptr)
        *m_pText = ui->edit_text->text();
    accept();
}

QString CInputDialog::BTN_STRING_NO()
{
    return Translate::cancelString();
}

QString CInputDialog::BTN_STRING_YES()
{
    return Translate::confirmString();
}

QString CInputDialog::BTN_STRING_HINT()
{
    return tr("Please input:");
}

int CInputDialog::showInput(InputSet set, QString& text, QWidget* parent)
{
    // With an answer function set no box is built, and any result other than Positive counts as
    // Negative.
    if (const AnswerFunction answer = answerHook().get())
        return answer(set, text) == Positive ? Positive : Negative;
    InputLauncher launcher(std::move(set), &text, parent);
    // The text arrives through the pointer; the result tells only whether the box was accepted, so
    // closing the window counts as Negative.
    return launcher.launch() == QDialog::Accepted ? Positive : Negative;
}

void CInputDialog::setAnswerFunction(AnswerFunction answer)
{
    answerHook().set(std::move(answer));
}
