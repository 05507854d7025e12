/*
 * Builds the common page base without window flags of its own.
 */
#include "VariantBaseWidget.h"

VariantBaseWidget::VariantBaseWidget(QWidget* parent) : CWidget(parent, Qt::WindowFlags(), QString()) {}
