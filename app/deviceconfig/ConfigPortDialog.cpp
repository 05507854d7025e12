/*
 * Sets up the form of the port dialog and hands its one page widget to the ConfigPageDialog base
 * class.
 */
#include "ConfigPortDialog.h"

#include "ui_ConfigPortDialog.h"

ConfigPortDialog::ConfigPortDialog(QWidget* parent)
    : ConfigPageDialog(parent, QStringLiteral("ConfigPortDialog"), PermissionConfigIO, true, 2), ui(std::make_unique<Ui::ConfigPortDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setPages({ui->widget});
}

ConfigPortDialog::~ConfigPortDialog() = default;
