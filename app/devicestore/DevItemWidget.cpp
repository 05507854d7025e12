#include "DevItemWidget.h"

#include "ui_DevItemWidget.h"

DevItemWidget::DevItemWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::DevItemWidget>())
{
    ui->setupUi(this);
}

DevItemWidget::~DevItemWidget() = default;

QString DevItemWidget::describe(const DevPar& devPar)
{
    if (devPar.commType == COMM_VIRTUAL)
        return tr("Virtual card: runs jobs without a controller");
    if (devPar.commType == COMM_USB)
        return tr("USB card %1").arg(QString::fromStdString(devPar.usbPath));
    const QString bound = devPar.bindFlag ? tr("bound to %1").arg(QString::fromStdString(devPar.bindIP)) : tr("not bound");
    return tr("Network card %1  (%2, %3)")
        .arg(QString::fromStdString(devPar.ip), QString::fromStdString(devPar.mac), bound);
}

// The row keeps nothing of the record: the dialog holds the cards.
void DevItemWidget::setDevInfo(DevPar& devPar)
{
    // The address fits the row; the full description is the tool tip.
    if (devPar.commType == COMM_VIRTUAL)
        ui->label->setText(tr("Virtual card"));
    else if (devPar.commType == COMM_USB)
        ui->label->setText(QString::fromStdString(devPar.usbPath));
    else
        ui->label->setText(QStringLiteral("%1  %2").arg(QString::fromStdString(devPar.ip), QString::fromStdString(devPar.mac)));
    ui->label->setToolTip(describe(devPar));
}
