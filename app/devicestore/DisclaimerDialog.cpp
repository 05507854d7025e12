/*
 * Runs the disclaimer as one shared dialog that follows the application's language. instance()
 * builds it on first use, and notifyLanguage() reloads both the form texts and the disclaimer
 * file, at construction and on each language change. The dialog is accepted only through
 * on_btn_ok_clicked with the box ticked.
 */
#include "DisclaimerDialog.h"

#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/textUtils.h"
#include "foundation/themeResources.h"
#include "ui_DisclaimerDialog.h"
#include "widgets/CMessageBox.h"

#include <QApplication>
#include <QMainWindow>

#include <mutex>

namespace {

QWidget* applicationMainWindow()
{
    // Takes the first top-level QMainWindow; null when there is none yet, which leaves the dialog
    // without a parent.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr)
            return widget;
    }
    return nullptr;
}

}  // namespace

DisclaimerDialog* DisclaimerDialog::instance()
{
    static DisclaimerDialog* dialog = nullptr;
    static std::once_flag once;
    // The parent is looked up only in this first call, so the main window should exist before
    // instance() is first used.
    std::call_once(once, [] { dialog = new DisclaimerDialog(applicationMainWindow()); });
    return dialog;
}

DisclaimerDialog::DisclaimerDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::DisclaimerDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &DisclaimerDialog::onNotifyLanguage);
    notifyLanguage();
}

DisclaimerDialog::~DisclaimerDialog() = default;

QString DisclaimerDialog::disclaimerFilePath()
{
    const bool chinese = CUiPropertyObj::getCurrentLanguage() == QLatin1String("tr_chs");
    return ternvale::OEMRes_FilePath(chinese ? QStringLiteral("disclaimers_chs.txt") : QStringLiteral("disclaimers_en.txt"));
}

void DisclaimerDialog::notifyLanguage()
{
    ui->retranslateUi(this);
    // Emptied first, so an unreadable file leaves a blank text and not the one of the previous
    // language.
    ui->plainTextEdit->setHtml(QString());
    QString text;
    if (ternvale::readFileContent(disclaimerFilePath(), text))
        ui->plainTextEdit->setPlainText(text);
}

void DisclaimerDialog::onNotifyLanguage() { notifyLanguage(); }

void DisclaimerDialog::on_btn_ok_clicked()
{
    if (ui->checkBox->isChecked()) {
        accept();
        return;
    }
    // Without the tick the dialog stays open after this message, so the user can still agree or
    // cancel.
    CMessageBox::showMes(this, tr("Please read and agree to our disclaimer first"), tr("Did not pass"), CMessageBox::Ok);
}

void DisclaimerDialog::on_btn_cancel_clicked() { reject(); }
