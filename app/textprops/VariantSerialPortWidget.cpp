#include "VariantSerialPortWidget.h"

#include "CComboBox.h"
#include "CLineEdit.h"
#include "CNumberDoubleEdit.h"
#include "HardInterface.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVector>

VariantSerialPortWidget::VariantSerialPortWidget(QWidget* parent, const QString& deviceFolder)
    : VariantEntityPage(parent)
{
    setObjectName("VariantSerialPortWidget");
    resize(278, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* gridLayout = new QGridLayout(widget);
    int row = 0;
    auto addRow = [widget, gridLayout, &row](const char* labelName, const QString& text, QWidget* editor,
                                             const char* editorName, int span = 1) {
        auto* l = new QLabel(text, widget);
        l->setObjectName(labelName);
        editor->setObjectName(editorName);
        gridLayout->addWidget(l, row, 0);
        gridLayout->addWidget(editor, row, 1, 1, span);
        ++row;
    };
    addRow("label", tr("Port"), combo_port = new CComboBox(widget), "combo_port");
    addRow("label_2", tr("Baud rate"), combo_baud = new CComboBox(widget), "combo_baud");
    addRow("label_3", tr("Data bits"), combo_databit = new CComboBox(widget), "combo_databit");
    addRow("label_4", tr("Stop bits"), combo_stopbit = new CComboBox(widget), "combo_stopbit");
    addRow("label_5", tr("Parity"), combo_parity = new CComboBox(widget), "combo_parity");
    addRow("label_10", tr("Timeout (ms)"), edit_timeout = new CNumberDoubleEdit(widget), "edit_timeout");
    addRow("label_6", tr("Order"), edit_cmd = new CLineEdit(widget), "edit_cmd", 2);
    outer->addWidget(widget);
    outer->addStretch();

    m_entity = std::make_shared<SerialDataEntity>(kDatafeedSerial);
    QVector<QString> prefixes;
    QVector<QString> names;
    HardInterface::GetSystemPorts(prefixes, names, deviceFolder);
    for (int i = 0; i < names.size(); ++i)
        combo_port->insert(names[i], QString("%1 %2").arg(names[i], prefixes[i]));
    for (int baud : {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        combo_baud->insert(baud, QString::number(baud));
    for (int bits : {5, 6, 7, 8})
        combo_databit->insert(bits, QString::number(bits));
    combo_stopbit->insert(1, QStringLiteral("1"));
    combo_stopbit->insert(2, QStringLiteral("2"));
    combo_stopbit->insert(3, QStringLiteral("1.5"));
    combo_parity->insert(0, tr("Parity none"));
    combo_parity->insert(1, tr("Parity odd"));
    combo_parity->insert(2, tr("Parity even"));
    edit_timeout->setRange(0, 999999999, 0);
    present();
}

void VariantSerialPortWidget::present()
{
    const SerialDataParam param = static_cast<const SerialDataParam&>(m_entity->getParam());
    combo_port->setCurrentValue(QString::fromStdString(param.port));
    combo_baud->setCurrentValue(int(param.baud));
    combo_databit->setCurrentValue(int(param.dataBit));
    combo_stopbit->setCurrentValue(int(param.stopBit));
    combo_parity->setCurrentValue(int(param.checkBit));
    edit_cmd->setText(QString::fromStdString(param.requestStr));
    edit_timeout->setValue(double(param.timeout));
}

void VariantSerialPortWidget::fetch()
{
    SerialDataParam param = static_cast<const SerialDataParam&>(m_entity->getParam());
    param.port = combo_port->getCurrentValue().toString().toStdString();
    param.baud = uint32_t(combo_baud->getCurrentValue().toUInt());
    param.dataBit = uint8_t(combo_databit->getCurrentValue().toUInt());
    param.stopBit = uint8_t(combo_stopbit->getCurrentValue().toUInt());
    param.checkBit = uint8_t(combo_parity->getCurrentValue().toUInt());
    param.requestStr = edit_cmd->text().toStdString();
    param.timeout = uint32_t(edit_timeout->value());
    m_entity->changeParam(param);
}
