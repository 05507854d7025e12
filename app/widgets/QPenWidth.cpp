// Sample of one line width.
#include "QPenWidth.h"

#include <QPainter>

namespace {
// Room left at the right end of a line sample.
constexpr int kLineEndGap = 10;
}

QPenWidth::QPenWidth(QWidget* parent) : QLabel(parent) {}

void QPenWidth::SetDrawParameters(int type, int width)
{
    m_type = type;
    m_width = width;
}

void QPenWidth::paintEvent(QPaintEvent*)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, m_width));
    const int w = width();
    const int h = height();
    if (m_type != 0)
        painter.drawLine(0, h / 2, w - kLineEndGap, h / 2);
    else
        painter.drawPoint(w / 2, h / 2);
}
