/*
 * Builds the galvo field dialog and hands its red and blue tabs to ConfigPageDialog, which has to
 * wait until setupUi has created them.
 */
#include "ConfigFieldDialog.h"

#include "ui_ConfigFieldDialog.h"
#include <QTabBar>

ConfigFieldDialog::ConfigFieldDialog(QWidget* parent)
    : ConfigPageDialog(parent, QStringLiteral("ConfigFieldDialog"), PermissionConfigGalvanometer, true, 5), ui(std::make_unique<Ui::ConfigFieldDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setPages({ui->tab_red, ui->tab_blue});
    ui->tabWidget->tabBar()->setExpanding(true);
}

ConfigFieldDialog::~ConfigFieldDialog() = default;
