/*
 * Hosts one ConfigOther page on the red source's record, with controller writing off. After OK has
 * stored the record, the hook saves the platform address, which lies outside it.
 */
#include "ConfigOtherDialog.h"

#include "ui_ConfigOtherDialog.h"

ConfigOtherDialog::ConfigOtherDialog(QWidget* parent)
    : ConfigPageDialog(parent, QStringLiteral("ConfigOtherDialog"), PermissionConfigOther, false, 2), ui(std::make_unique<Ui::ConfigOtherDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setPages({ui->widget});
    connect(ui->widget, &ConfigOther::signal_borderWidth_show, this, &ConfigOtherDialog::signals_borderWidth_show);
}

ConfigOtherDialog::~ConfigOtherDialog() = default;

void ConfigOtherDialog::afterCommit() { ui->widget->applyPlatformAddress(); }
