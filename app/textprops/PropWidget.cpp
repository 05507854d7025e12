// Object property page base.
#include "PropWidget.h"

PropWidget::PropWidget(QWidget* parent) : CWidget(parent, Qt::WindowFlags(), QString()) {}
