/*
 * Wraps the anchor chooser in a dialog that keeps no copy of the choice: setter and getter both
 * forward to the embedded widget. Cancel only reports rejection, and the getter still returns the
 * cell clicked last, so a caller has to check the dialog's result before using it.
 */
#include "AnchorDialog.h"

#include "AnchorWidget.h"
#include "foundation/CApp.h"
#include "ui_AnchorDialog.h"

AnchorDialog::AnchorDialog(QWidget* parent) : CDialog(parent), ui(std::make_unique<Ui::AnchorDialog>())
{
    ui->setupUi(this);
    connect(ui->btn_ok, &QPushButton::clicked, this, &AnchorDialog::slot_ok);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &AnchorDialog::slot_cancel);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &AnchorDialog::onNotifyLanguage);
    setupStyleSheet();
}

AnchorDialog::~AnchorDialog() = default;

void AnchorDialog::setAnchorType(AnchorType type) { ui->widget_anchor->setAnchorType(type); }

AnchorType AnchorDialog::getAnchorType() const { return ui->widget_anchor->getAnchorType(); }

void AnchorDialog::notifyLanguage() { ui->retranslateUi(this); }

void AnchorDialog::slot_ok() { accept(); }

void AnchorDialog::slot_cancel() { reject(); }

void AnchorDialog::onNotifyLanguage() { notifyLanguage(); }
