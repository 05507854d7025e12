#include "VariantDatabaseWidget.h"

VariantDatabaseWidget::VariantDatabaseWidget(QWidget* parent) : VariantBaseWidget(parent)
{
    setObjectName("VariantDatabaseWidget");
    resize(400, 300);
}
