// Corner box of the rulers.
#include "AxisCornerBox.h"

#include <QPainter>

AxisCornerBox::AxisCornerBox(QWidget* parent) : QWidget(parent) {}

void AxisCornerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
