/*
 * Shows one axis from values pushed in by its owner: each setter writes straight to one form
 * widget, and nothing is cached or read back. The constructor only limits the size of the
 * indicator buttons.
 */
#include "AxisStateWidget.h"

#include "foundation/CUiPropertyObj.h"
#include "ui_AxisStateWidget.h"

#include <QToolButton>

namespace {
constexpr int kIndicatorSide = 16;  // design pixels
}

AxisStateWidget::AxisStateWidget(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::AxisStateWidget>())
{
    ui->setupUi(this);
    // Indicators are found by their "tool_style" property, not by name, so a button added to the
    // form without "axisState" keeps its own size limits.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (button->property("tool_style").toString() == QLatin1String("axisState"))
            CUiPropertyObj::setWidgetMaximumHeight(button, kIndicatorSide);
    }
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (button->property("tool_style").toString() == QLatin1String("axisState"))
            CUiPropertyObj::setWidgetMaximumWidth(button, kIndicatorSide);
    }
}

AxisStateWidget::~AxisStateWidget() = default;

void AxisStateWidget::setIdName(const QString& name) { ui->label_axisID->setText(name); }

// Fixed notation keeps two decimals at any magnitude: 7 shows as "7.00", 3.14159 as "3.14".
void AxisStateWidget::setValue(float position) { ui->label_axisValue->setText(QString::number(double(position), 'f', 2)); }

void AxisStateWidget::setLeftLimitState(bool on) { ui->btn_leftLimit->setChecked(on); }

void AxisStateWidget::setHomeState(bool on) { ui->btn_home->setChecked(on); }

void AxisStateWidget::setRightLimitState(bool on) { ui->btn_rightLimit->setChecked(on); }
