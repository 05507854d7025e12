/*
 * Binds the eleven power editors to the shared table: the form is built first because setEditors
 * needs its widgets, and the closing updateData(false) shows the default ratios 0 to 100.
 */
#include "PowerMapDlg.h"

#include "ui_PowerMapDlg.h"

PowerMapDlg::PowerMapDlg(QWidget* parent) : MapTableDialog(parent, QStringLiteral("PowerMapDlg")), ui(std::make_unique<Ui::PowerMapDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setEditors({ui->lePowerMap0, ui->lePowerMap1, ui->lePowerMap2, ui->lePowerMap3, ui->lePowerMap4, ui->lePowerMap5, ui->lePowerMap6,
                ui->lePowerMap7, ui->lePowerMap8, ui->lePowerMap9, ui->lePowerMap10});
    updateData(false);
}

PowerMapDlg::~PowerMapDlg() = default;

void PowerMapDlg::on_btnOk_clicked() { accept(); }

void PowerMapDlg::on_btnCancel_clicked() { reject(); }
