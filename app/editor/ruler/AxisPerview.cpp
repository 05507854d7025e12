// Rotary workpiece preview.
#include "AxisPerview.h"

#include <QPainter>

namespace {
constexpr int kWidth = 249;
constexpr int kHeight = 204;
constexpr float kPi = 3.1415926f;
const QColor kArcColour(137, 135, 253);
}  // namespace

AxisPerview::AxisPerview(QWidget* parent) : QWidget(parent)
{
    setObjectName("AxisPerview");
    setStyleSheet("background: transparent;");
    resize(kWidth, kHeight);
}

// Turns the start into its share of the circumference, with 0 at twelve o'clock through the added
// 90 degrees. At diameter 30, a start of 10 gives 38.2 + 90, cut to 128. Adding 360 before the
// remainder brings negative starts into range: -50 gives -100, then 260.
int AxisPerview::startAngle() const
{
    const float c = m_diameter * kPi;
    if (!(c > 0))
        return 90;
    return (int(m_start / c * 360 + 90) + 360) % 360;
}

// Deliberately not reduced to one turn: a result above 360 is how paintEvent recognises a second
// turn.
int AxisPerview::spanAngle() const
{
    const float c = m_diameter * kPi;
    if (!(c > 0))
        return 0;
    return int(m_length / c * 360);
}

void AxisPerview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const int cx = width() / 2;
    const int cy = height() / 2;
    const int r = (height() - 60) / 2;

    painter.setPen(QPen(QColor("#000000"), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawEllipse(QRect(cx - r, cy - r, 2 * r, 2 * r));
    painter.drawLine(cx + 50, cy, cx + r - 10, cy);
    painter.drawLine(cx - 50, cy, cx - r + 10, cy);
    painter.drawText(QRect(cx - 30, cy - 30, 60, 30), Qt::AlignCenter,
                     QString("%1mm").arg(double(m_diameter), 0, 'f', 1));
    painter.drawText(QRect(cx - 40, cy, 80, 30), Qt::AlignCenter,
                     QString("%1mm").arg(double(m_diameter) * 3.1415926, 0, 'f', 1));

    // Circle and texts are still drawn for a zero diameter; the arc is not, having no
    // circumference to measure against.
    if (m_diameter <= 0)
        return;
    // The ring's radius is r + 10. At the initial height r is 72, so the 10-pixel pen covers radii
    // 77 to 87, clear of the circle.
    const QRect arc(cx - r - 10, cy - r - 10, 2 * r + 20, 2 * r + 20);
    const int start = startAngle();
    const int span = spanAngle();
    painter.setPen(QPen(kArcColour, 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Qt's arc angles are in sixteenths of a degree.
    painter.drawArc(arc, start * 16, span * 16);
    // The excess is painted over the first turn from the same start: a span of 400 shows 40
    // degrees in red.
    if (span > 360) {
        painter.setPen(QPen(QColor("#ff0000"), 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawArc(arc, start * 16, (span - 360) * 16);
    }
}
