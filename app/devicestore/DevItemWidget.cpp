#include "DevItemWidget.h"

#include "ui_DevItemWidget.h"

DevItemWidget::DevItemWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::DevItemWidget>())
{
    ui->setupUi(this);
}

DevItemWidget::~DevItemWidget() = default;

QString DevItemWidget::describe(const DevPar& devPar)
{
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
    ui->label->setText(devPar.commType == COMM_USB ? QString::fromStdString(devPar.usbPath)
                                                   : QStringLiteral("%1  %2").arg(QString::fromStdString(devPar.ip),
                                                                                  QString::fromStdString(devPar.mac)));
    ui->label->setToolTip(describe(devPar));
}
