/*
 * Shows a rotary-move record in form controls and reads it back. The owner fills m_rotMovePar and
 * m_axisCount before present() and picks up m_rotMovePar after fetch(). The templates of
 * rotMoveFields.h handle most controls, while the width factor is handled here.
 */
#include "WhirlHitWidget.h"

#include "ui_WhirlHitWidget.h"

#include "rotMoveFields.h"

WhirlHitWidget::WhirlHitWidget(QWidget* parent) : CWidget(parent), ui(new Ui::WhirlHitWidget)
{
    ui->setupUi(this);
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->label_distance, ui->edit_distance, ui->unit_distance,
                                                          ui->label_axisId, ui->AxisID})
        hidden->hide();
    axismark::initRotMoveFields(ui, tr("Swing sideways"), tr("Swing upright"));
    // Whole numbers from 1 to 10: a stored factor of 0 is shown, and then fetched, as 1.
    ui->leFiledAreSize_factor->setRange(1.0, 10.0, 0);
    ui->JointAcceleration->clear();
}

WhirlHitWidget::~WhirlHitWidget() { delete ui; }

void WhirlHitWidget::present()
{
    ui->AxisID->clear();
    for (int i = 0; i < m_axisCount; ++i)
        ui->AxisID->insert(i, QString::number(i));
    ui->AxisID->blockSignals(true);
    ui->AxisID->setCurrentText(QString::number(m_rotMovePar.axisId));
    ui->AxisID->blockSignals(false);
    axismark::presentRotMoveFields(ui, m_rotMovePar);
    ui->leFiledAreSize_factor->setValue(m_rotMovePar.fWidthFactor);
}

// The axis id is not read, because its combo is hidden; the record keeps the value it came with.
void WhirlHitWidget::fetch()
{
    axismark::fetchRotMoveFields(ui, m_rotMovePar);
    m_rotMovePar.fWidthFactor = static_cast<float>(ui->leFiledAreSize_factor->value());
}
