/*
 * Builds the laser settings window from two pages, red first and blue second, because the base
 * takes a page's position as its light source number.
 */
#include "ConfigLaserControlDialog.h"

#include "ui_ConfigLaserControlDialog.h"
#include <QTabBar>

ConfigLaserControlDialog::ConfigLaserControlDialog(QWidget* parent)
    : ConfigPageDialog(parent, QStringLiteral("ConfigLaserControlDialog"), PermissionConfigLaser, true, 5), ui(std::make_unique<Ui::ConfigLaserControlDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setPages({ui->tab_red, ui->tab_blue});
    ui->tabWidget->tabBar()->setExpanding(true);
}

ConfigLaserControlDialog::~ConfigLaserControlDialog() = default;
