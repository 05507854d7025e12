/*
 * Sets up the form and registers its one page widget with the ConfigPageDialog base, constructed
 * with the red-light permission.
 */
#include "ConfigRedLightDialog.h"

#include "ui_ConfigRedLightDialog.h"

ConfigRedLightDialog::ConfigRedLightDialog(QWidget* parent)
    : ConfigPageDialog(parent, QStringLiteral("ConfigRedLightDialog"), PermissionConfigRedLight, true, 2), ui(std::make_unique<Ui::ConfigRedLightDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setPages({ui->widget});
}

ConfigRedLightDialog::~ConfigRedLightDialog() = default;
