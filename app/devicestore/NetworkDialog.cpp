/*
 * Sends the entered address, mask and gateway to the host, then reads the host's settings back and
 * shows those in the fields. If the host didn't take a value, the field therefore shows what it
 * reports instead of what was typed.
 */
#include "NetworkDialog.h"

#include "foundation/HardInterface.h"
#include "ui_NetworkDialog.h"

NetworkDialog::NetworkDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::NetworkDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // The gateway field is hidden but stays in use: setParam fills it, and the set button sends
    // its content along.
    ui->label_3->hide();
    ui->edit_gate->hide();
}

NetworkDialog::~NetworkDialog() = default;

void NetworkDialog::setParam(const NetworkTag& tag)
{
    ui->edit_ip->setIp(tag.ip.toStdString());
    ui->edit_mask->setIp(tag.mask.toStdString());
    ui->edit_gate->setIp(tag.gateway.toStdString());
}

void NetworkDialog::on_btn_set_clicked()
{
    HardInterface::SetHostInfo(QString::fromStdString(ui->edit_ip->getIp()), QString::fromStdString(ui->edit_mask->getIp()),
                               QString::fromStdString(ui->edit_gate->getIp()), true);
    NetworkTag reported;
    HardInterface::GetHostInfo(reported.ip, reported.mask, reported.gateway);
    setParam(reported);
}
