/*
 * Copies the general settings from a UiParam into the controls and back. The constructor fills the
 * choices and ranges, then shows a default-constructed record. Colours and the grid style change
 * form on the way: integers in the record become label colours and a check mark here, so both
 * directions must agree on the conversion.
 */
#include "GeneralSettingWidget.h"

#include "ui_GeneralSettingWidget.h"

namespace {
constexpr double kLargestSize = 100000000;
}

GeneralSettingWidget::GeneralSettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::GeneralSettingWidget>())
{
    ui->setupUi(this);
    ui->combo_start_openFile->insert(0, tr("Create default file"));
    ui->combo_start_openFile->insert(1, tr("Open the previous files"));
    ui->edit_workArea_width->setRange(1, kLargestSize, 0);
    ui->edit_workArea_height->setRange(1, kLargestSize, 0);
    ui->edit_fixGrid->setRange(1, kLargestSize, 0);
    setParam(UiParam());
}

GeneralSettingWidget::~GeneralSettingWidget() = default;

void GeneralSettingWidget::setParam(const UiParam& param)
{
    ui->combo_start_openFile->setCurrentValue(param.appStartOpenFile);
    ui->edit_workArea_width->setValue(param.viewAreaWidth);
    ui->edit_workArea_height->setValue(param.viewAreaHeight);
    // QColor ignores the alpha byte of a QRgb, so a stored 0xFF0000 shows as opaque red.
    ui->label_foreground->setColor(QColor(QRgb(param.workAreaColor)));
    ui->label_background->setColor(QColor(QRgb(param.freeAreaColor)));
    // Style 0 ticks the group; an unticked group is written back as 1.
    ui->group_fixGrid->setChecked(param.gridStyle == 0);
    ui->edit_fixGrid->setValue(param.fixGridInterval);
}

void GeneralSettingWidget::fetchParam(UiParam& param) const
{
    const QVariant start = ui->combo_start_openFile->getCurrentValue();
    // With no valid choice the record keeps its previous start option.
    if (start.isValid())
        param.appStartOpenFile = start.toUInt();
    param.viewAreaWidth = static_cast<int>(ui->edit_workArea_width->value());
    param.viewAreaHeight = static_cast<int>(ui->edit_workArea_height->value());
    // The mask drops the alpha byte: 0xFFFF0000 is stored as 0xFF0000, which also keeps the int
    // positive.
    param.workAreaColor = static_cast<int>(ui->label_foreground->rgbValue() & 0xFFFFFF);
    param.freeAreaColor = static_cast<int>(ui->label_background->rgbValue() & 0xFFFFFF);
    param.gridStyle = ui->group_fixGrid->isChecked() ? 0 : 1;
    param.fixGridInterval = static_cast<int>(ui->edit_fixGrid->value());
}
