/*
 * Shows a text in a multi-line box and hands back the edited version. Only OK copies the box into
 * m_text, so a cancelled dialog still holds the text it was given.
 */
#include "TextSetDialog.h"

#include "canvas/ReadableObject.h"
#include "ui_TextSetDialog.h"

#include <QTextCursor>

TextSetDialog::TextSetDialog(QWidget* parent, QString text)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), m_text(std::move(text)),
      ui(std::make_unique<Ui::TextSetDialog>())
{
    ui->setupUi(this);
    ui->edit_content->setPlainText(m_text);
    QTextCursor cursor = ui->edit_content->textCursor();
    cursor.movePosition(QTextCursor::End);
    ui->edit_content->setTextCursor(cursor);
    ui->edit_content->setFocus();
}

TextSetDialog::~TextSetDialog() = default;

void TextSetDialog::installAsTextEditor()
{
    // Returning false leaves edited untouched, so the result has to be checked before that string
    // is used.
    ReadableObject::setTextEditHook([](const QString& current, QString& edited) {
        TextSetDialog dialog(nullptr, current);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        edited = dialog.m_text;
        return true;
    });
}

void TextSetDialog::on_btn_ok_clicked()
{
    m_text = ui->edit_content->document()->toPlainText();
    accept();
}

void TextSetDialog::on_btn_cancel_clicked() { reject(); }
