/*
 * Holds two line edits for the caller, who may preset the source text with setSourceString() and
 * reads both texts through the getters once the dialog is accepted; the texts are passed on as
 * typed, with no check for empty ones.
 */
#include "TextModifyDialog.h"

#include "foundation/CApp.h"
#include "ui_TextModifyDialog.h"
#include "widgets/CLineEdit.h"

TextModifyDialog::TextModifyDialog(QWidget* parent) : CDialog(parent), ui(std::make_unique<Ui::TextModifyDialog>())
{
    ui->setupUi(this);
    connect(ui->btn_ok, &QPushButton::clicked, this, &TextModifyDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &TextModifyDialog::on_btn_cancel_clicked);
    setupStyleSheet();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &TextModifyDialog::onNotifyLanguage);
}

TextModifyDialog::~TextModifyDialog() = default;

void TextModifyDialog::setSourceString(const QString& text) { ui->edit_source->setText(text); }

QString TextModifyDialog::getSourceString() const { return ui->edit_source->text(); }

QString TextModifyDialog::getDestinationString() const { return ui->edit_des->text(); }

// retranslateUi() sets the form's own texts again on the existing widgets, so an open dialog
// follows a language change.
void TextModifyDialog::notifyLanguage() { ui->retranslateUi(this); }

void TextModifyDialog::on_btn_ok_clicked() { accept(); }

void TextModifyDialog::on_btn_cancel_clicked() { reject(); }

void TextModifyDialog::onNotifyLanguage() { notifyLanguage(); }
