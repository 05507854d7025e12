/*
 * Edits the port, line settings, request and timeout of a serial source. The constructor fills
 * each combo box with pairs of stored value and label, then presents the entity's record. From
 * then on present() selects entries by stored value and fetch() reads the values back, so the
 * labels never enter the record. Ports are listed once, at construction; a device that appears
 * later is not in the list.
 */
#include "VariantSerialPortWidget.h"

#include "foundation/HardInterface.h"
#include "ui_VariantSerialPortWidget.h"

#include <QVector>

VariantSerialPortWidget::VariantSerialPortWidget(QWidget* parent, const QString& deviceFolder)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantSerialPortWidget>())
{
    ui->setupUi(this);

    m_entity = std::make_shared<SerialDataEntity>(kDatafeedSerial);
    QVector<QString> prefixes;
    QVector<QString> names;
    HardInterface::GetSystemPorts(prefixes, names, deviceFolder);
    // Both lists are read with the same index, so prefixes needs an entry for each name. The name
    // alone is the stored value; the prefix only adds to the label.
    for (int i = 0; i < names.size(); ++i)
        ui->combo_port->insert(names[i], QString("%1 %2").arg(names[i], prefixes[i]));
    // For baud rate and data bits the stored value is the number itself.
    for (int baud : {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        ui->combo_baud->insert(baud, QString::number(baud));
    for (int bits : {5, 6, 7, 8})
        ui->combo_databit->insert(bits, QString::number(bits));
    ui->combo_stopbit->insert(1, QStringLiteral("1"));
    ui->combo_stopbit->insert(2, QStringLiteral("2"));
    // Stop bits are stored as a code, not a count: 3 stands for 1.5, which an integer field could
    // not hold.
    ui->combo_stopbit->insert(3, QStringLiteral("1.5"));
    ui->combo_parity->insert(0, tr("Parity none"));
    ui->combo_parity->insert(1, tr("Parity odd"));
    ui->combo_parity->insert(2, tr("Parity even"));
    ui->edit_timeout->setRange(0, 999999999, 0);
    // This comes after the combo boxes are filled, because present() selects among their entries.
    present();
}

VariantSerialPortWidget::~VariantSerialPortWidget() = default;

void VariantSerialPortWidget::present()
{
    const SerialDataParam param = static_cast<const SerialDataParam&>(m_entity->getParam());
    ui->combo_port->setCurrentValue(QString::fromStdString(param.port));
    ui->combo_baud->setCurrentValue(int(param.baud));
    ui->combo_databit->setCurrentValue(int(param.dataBit));
    ui->combo_stopbit->setCurrentValue(int(param.stopBit));
    ui->combo_parity->setCurrentValue(int(param.checkBit));
    ui->edit_cmd->setText(QString::fromStdString(param.requestStr));
    ui->edit_timeout->setValue(double(param.timeout));
}

void VariantSerialPortWidget::fetch()
{
    SerialDataParam param = static_cast<const SerialDataParam&>(m_entity->getParam());
    // A QVariant without a usable value turns into an empty port name here, and into 0 in the
    // numeric lines below.
    param.port = ui->combo_port->getCurrentValue().toString().toStdString();
    param.baud = uint32_t(ui->combo_baud->getCurrentValue().toUInt());
    param.dataBit = uint8_t(ui->combo_databit->getCurrentValue().toUInt());
    param.stopBit = uint8_t(ui->combo_stopbit->getCurrentValue().toUInt());
    param.checkBit = uint8_t(ui->combo_parity->getCurrentValue().toUInt());
    param.requestStr = ui->edit_cmd->text().toStdString();
    param.timeout = uint32_t(ui->edit_timeout->value());
    m_entity->changeParam(param);
}
