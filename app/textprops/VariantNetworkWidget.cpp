/*
 * Edits the server address, port, request and timeout of a socket source. present() reads them
 * from the entity's record, and fetch() copies that record, overwrites the fields that have a
 * widget and hands it back, so nothing reaches the entity before fetch().
 */
#include "VariantNetworkWidget.h"

#include "ui_VariantNetworkWidget.h"

VariantNetworkWidget::VariantNetworkWidget(QWidget* parent)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantNetworkWidget>())
{
    ui->setupUi(this);

    m_entity = std::make_shared<SocketDataEntity>(kDatafeedSocket);
    // The upper bound is the largest uint16_t, so the cast in fetch() cannot wrap; the timeout's
    // 999999999 likewise fits uint32_t.
    ui->edit_serverPort->setRange(1, 65535, 0);
    ui->edit_timeout->setRange(0, 999999999, 0);
    // Hiding does not change the check state, so present() and fetch() can still use the box.
    ui->check_persistentConnection->hide();
    present();
}

VariantNetworkWidget::~VariantNetworkWidget() = default;

void VariantNetworkWidget::notifyLanguage()
{
    ui->retranslateUi(this);
}

void VariantNetworkWidget::present()
{
    const SocketDataParam param = static_cast<const SocketDataParam&>(m_entity->getParam());
    ui->edit_serverIp->setIp(param.ip);
    ui->edit_serverPort->setValue(double(param.port));
    ui->edit_timeout->setValue(double(param.timeout));
    ui->edit_cmd->setText(QString::fromStdString(param.requestStr));
    ui->check_persistentConnection->setChecked(param.persistentConnection);
}

void VariantNetworkWidget::fetch()
{
    SocketDataParam param = static_cast<const SocketDataParam&>(m_entity->getParam());
    param.ip = ui->edit_serverIp->getIp();
    param.port = uint16_t(ui->edit_serverPort->value());
    param.timeout = uint32_t(ui->edit_timeout->value());
    param.requestStr = ui->edit_cmd->text().toStdString();
    param.persistentConnection = ui->check_persistentConnection->isChecked();
    m_entity->changeParam(param);
}
