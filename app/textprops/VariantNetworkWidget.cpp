#include "VariantNetworkWidget.h"

#include "CCheckBox.h"
#include "CIpEdit.h"
#include "CLineEdit.h"
#include "CNumberDoubleEdit.h"

#include <QGridLayout>
#include <QLabel>

VariantNetworkWidget::VariantNetworkWidget(QWidget* parent) : VariantEntityPage(parent)
{
    setObjectName("VariantNetworkWidget");
    resize(295, 234);
    auto* gridLayout_3 = new QGridLayout(this);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* gridLayout = new QGridLayout(widget);
    auto makeLabel = [widget](const char* name) {
        auto* l = new QLabel(widget);
        l->setObjectName(name);
        return l;
    };
    label_8 = makeLabel("label_8");
    gridLayout->addWidget(label_8, 0, 0, 1, 2);
    label = makeLabel("label");
    edit_serverIp = new CIpEdit(widget);
    edit_serverIp->setObjectName("edit_serverIp");
    gridLayout->addWidget(label, 1, 0);
    gridLayout->addWidget(edit_serverIp, 1, 1);
    label_2 = makeLabel("label_2");
    edit_serverPort = new CNumberDoubleEdit(widget);
    edit_serverPort->setObjectName("edit_serverPort");
    gridLayout->addWidget(label_2, 2, 0);
    gridLayout->addWidget(edit_serverPort, 2, 1);
    label_3 = makeLabel("label_3");
    edit_timeout = new CNumberDoubleEdit(widget);
    edit_timeout->setObjectName("edit_timeout");
    gridLayout->addWidget(label_3, 3, 0);
    gridLayout->addWidget(edit_timeout, 3, 1);
    label_6 = makeLabel("label_6");
    edit_cmd = new CLineEdit(widget);
    edit_cmd->setObjectName("edit_cmd");
    gridLayout->addWidget(label_6, 5, 0);
    gridLayout->addWidget(edit_cmd, 5, 1, 1, 2);
    check_persistentConnection = new CCheckBox(widget);
    check_persistentConnection->setObjectName("check_persistentConnection");
    gridLayout->addWidget(check_persistentConnection, 6, 0, 1, 2);
    gridLayout_3->addWidget(widget, 0, 0);
    gridLayout_3->setRowStretch(1, 1);
    notifyLanguage();

    m_entity = std::make_shared<SocketDataEntity>(kDatafeedSocket);
    edit_serverPort->setRange(1, 65535, 0);
    edit_timeout->setRange(0, 999999999, 0);
    check_persistentConnection->hide();
    present();
}

void VariantNetworkWidget::notifyLanguage()
{
    label_8->setText(tr("Note: This machine is used as a client"));
    label->setText(tr("Server IP"));
    label_2->setText(tr("Port"));
    label_3->setText(tr("Timeout (ms)"));
    label_6->setText(tr("Order"));
    check_persistentConnection->setText(tr("Maintaining a connection when enabling a data source"));
}

void VariantNetworkWidget::present()
{
    const SocketDataParam param = static_cast<const SocketDataParam&>(m_entity->getParam());
    edit_serverIp->setIp(param.ip);
    edit_serverPort->setValue(double(param.port));
    edit_timeout->setValue(double(param.timeout));
    edit_cmd->setText(QString::fromStdString(param.requestStr));
    check_persistentConnection->setChecked(param.persistentConnection);
}

void VariantNetworkWidget::fetch()
{
    SocketDataParam param = static_cast<const SocketDataParam&>(m_entity->getParam());
    param.ip = edit_serverIp->getIp();
    param.port = uint16_t(edit_serverPort->value());
    param.timeout = uint32_t(edit_timeout->value());
    param.requestStr = edit_cmd->text().toStdString();
    param.persistentConnection = check_persistentConnection->isChecked();
    m_entity->changeParam(param);
}
