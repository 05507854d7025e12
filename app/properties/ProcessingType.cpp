/*
 * Fills a form with its ranges and density choices, and switches it between three layouts by
 * showing and hiding rows. The constructor runs init() for the ranges and starts in the layout of
 * init_engrave(). Each layout first calls showAllRows(), so the result does not depend on the
 * layout before it. setRowVisible() is the one place that ties a row to its widgets.
 */
#include "ProcessingType.h"

#include "foundation/themeResources.h"
#include "ui_ProcessingType.h"

#include <QIcon>

#include <vector>

ProcessingType::ProcessingType(QWidget* parent) : CWidget(parent), ui(std::make_unique<Ui::ProcessingType>())
{
    ui->setupUi(this);
    ui->save->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("ProcessingType_save.png"))));
    // Lines per centimetre: 10 to 100 in steps of 10, then 120 to 300 in steps of 20.
    for (int density = 10; density <= 100; density += 10)
        ui->lines_per_cm->addItem(QString::number(density));
    // Both loops together give 20 entries, the last being 300.
    for (int density = 120; density <= 300; density += 20)
        ui->lines_per_cm->addItem(QString::number(density));
    init();
    init_engrave();
}

ProcessingType::~ProcessingType() = default;

void ProcessingType::init()
{
    ui->sliderPower->setRange(0, 100);
    ui->sliderPower_2->setRange(0, 100);
    ui->sliderTime->setRange(0, 100);
    ui->labelPower->setRange(0, 100);
    ui->labelPower_min->setRange(0, 100);
    ui->labelPower_max->setRange(0, 100);
    ui->labelTimes->setRange(1, 999);
}

void ProcessingType::init_engrave()
{
    showAllRows();
    // Power, speed, density and scan mode stay visible.
    for (Row row : {LightSource, DotTime, PowerRange, ImageMode})
        setRowVisible(row, false);
}

void ProcessingType::init_image()
{
    showAllRows();
    // Light source, power range, dot time, image mode and scan mode stay visible. The pattern
    // widget is not part of a row and is hidden separately.
    for (Row row : {Power, Speed, Density})
        setRowVisible(row, false);
    ui->engrave_ptn->setVisible(false);
}

void ProcessingType::init_score()
{
    showAllRows();
    // Light source, power and speed stay visible.
    for (Row row : {DotTime, PowerRange, Density, ImageMode, ScanMode})
        setRowVisible(row, false);
}

void ProcessingType::showAllRows()
{
    // A new row must be added to this list too, or it stays hidden once a layout has hidden it.
    for (Row row : {LightSource, Power, PowerRange, Speed, DotTime, Density, ImageMode, ScanMode})
        setRowVisible(row, true);
    ui->engrave_ptn->setVisible(true);
}

void ProcessingType::setRowVisible(Row row, bool visible)
{
    // A row without a case below leaves this list empty, and the call changes nothing.
    std::vector<QWidget*> widgets;
    switch (row) {
    case LightSource:
        widgets = {ui->label_3, ui->groupBox};
        break;
    case Power:
        widgets = {ui->label_power, ui->sliderPower, ui->labelPower};
        break;
    case PowerRange:
        widgets = {ui->label_powerRange, ui->widget_powerRange};
        break;
    case Speed:
        widgets = {ui->label_speed, ui->sliderDeep, ui->labelDeep};
        break;
    case DotTime:
        widgets = {ui->label_time, ui->sliderTime, ui->labelTime};
        break;
    case Density:
        widgets = {ui->label_density, ui->lines_per_cm};
        break;
    case ImageMode:
        widgets = {ui->label_imgMode, ui->comboImgMode};
        break;
    case ScanMode:
        widgets = {ui->label_scanMode, ui->comboEngravingMode};
        break;
    }
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}
