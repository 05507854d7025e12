/*
 * Fills an accessory card and passes clicks on its two buttons on as signals.
 */
#include "AxisShowWidget.h"

#include "ui_AxisShowWidget.h"

#include "foundation/iniConfig.h"
#include "foundation/themeResources.h"

#include <QPixmap>

AxisShowWidget::AxisShowWidget(QWidget* parent) : CWidget(parent), ui(new Ui::AxisShowWidget)
{
    ui->setupUi(this);
    ui->img->setProperty("qclass", tr("device_lab"));
}

AxisShowWidget::~AxisShowWidget() { delete ui; }

void AxisShowWidget::init(const QString& picture, const QString& caption, bool checked, bool settingsShown)
{
    // In the other cases the picture set up by the form stays.
    if (!picture.isEmpty() && ternvale::OEM_GetName() == QLatin1String("Jorv"))
        ui->img->setPixmap(QPixmap(ternvale::Theme_ImageFilePath(picture)));
    ui->label->setText(caption);
    // setChecked() emits toggled() when the state changes; blocking keeps listeners from taking
    // this initial value for a change by the user.
    ui->isChecked->blockSignals(true);
    ui->isChecked->setChecked(checked);
    ui->isChecked->blockSignals(false);
    ui->setting->setVisible(settingsShown);
}

void AxisShowWidget::on_isChecked_clicked(bool checked) { emit signal_CheckedChange(checked); }

void AxisShowWidget::on_setting_clicked() { emit signal_setting_clicked(); }
