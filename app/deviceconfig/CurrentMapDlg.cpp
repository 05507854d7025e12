/*
 * Gives the MapTableDialog base the eleven editors of the current table and closes with accept or
 * reject.
 */
#include "CurrentMapDlg.h"

#include "ui_CurrentMapDlg.h"

CurrentMapDlg::CurrentMapDlg(QWidget* parent) : MapTableDialog(parent, QStringLiteral("CurrentMapDlg")), ui(std::make_unique<Ui::CurrentMapDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // Editor n stands at position n, so the list must stay in order of current.
    setEditors({ui->leCurrentMap0, ui->leCurrentMap1, ui->leCurrentMap2, ui->leCurrentMap3, ui->leCurrentMap4, ui->leCurrentMap5, ui->leCurrentMap6,
                ui->leCurrentMap7, ui->leCurrentMap8, ui->leCurrentMap9, ui->leCurrentMap10});
    updateData(false);
}

CurrentMapDlg::~CurrentMapDlg() = default;

void CurrentMapDlg::on_btnOk_clicked() { accept(); }

void CurrentMapDlg::on_btnCancel_clicked() { reject(); }
