/*
 * Sets up the form and does nothing more, since the page has no element to show.
 */
#include "VariantDatabaseWidget.h"

#include "ui_VariantDatabaseWidget.h"

VariantDatabaseWidget::VariantDatabaseWidget(QWidget* parent)
    : VariantBaseWidget(parent), ui(std::make_unique<Ui::VariantDatabaseWidget>())
{
    ui->setupUi(this);
}

VariantDatabaseWidget::~VariantDatabaseWidget() = default;
