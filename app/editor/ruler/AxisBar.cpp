// Ruler bar: ticks computed at rebuilds, painting walks the stored lists.
#include "AxisBar.h"

#include "AxisRuler.h"

#include <QFontMetrics>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPainter>

namespace {
// Share of the bar's thickness that a sub tick covers, from the canvas side.
constexpr float kSubTickShare = 0.4f;
constexpr int kFontPixelSize = 10;
}  // namespace

AxisBar::AxisBar(Qt::Orientation orientation, AxisRuler* ruler, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_ruler(ruler)
{
    m_font = font();
    m_font.setWeight(QFont::Normal);
    m_font.setPixelSize(kFontPixelSize);
    // The view underneath keeps the mouse; the bar only shows where it is.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Assigning the member to itself looks idle, but the call also sets the opaque-paint attribute
    // to match the default colour.
    setBackground(m_background);
}

void AxisBar::setBackground(const QColor& colour)
{
    m_background = colour;
    // The bar fills its whole rectangle, so with an opaque colour nothing beneath it shows.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.alpha() == 255);
    update();
}

// Stores the range without recomputing ticks or asking for a repaint. Call generate() afterwards,
// or the bar goes on drawing ticks chosen for the old range.
void AxisBar::setRange(double start, double end)
{
    m_start = start;
    m_end = end;
}

void AxisBar::setShade(double xStart, double yStart, double xLength, double yLength)
{
    m_shadeXStart = xStart;
    m_shadeYStart = yStart;
    m_shadeXLength = xLength;
    m_shadeYLength = yLength;
}

// The result goes into the ruler's shared lists, which drawTicker reads back and the grid can
// copy. Length is the widget's current size, so the bar must be resized and given its range first.
void AxisBar::generate()
{
    Ticker& out = vertical() ? m_ruler->m_barY : m_ruler->m_barX;
    out = ruler::adaptiveTicks(m_start, m_end, length(), QFontMetrics(m_font).height());
}

void AxisBar::updatePosition(const QPoint& viewPos)
{
    m_mousePos = viewPos;
    update();
}

int AxisBar::mapFromScene(double v) const { return ruler::barPixel(v, m_start, m_end, length(), vertical()); }

// Going through scene coordinates removes the bar's offset inside the view. With bars 20 pixels
// thick and the range starting at view pixel 20, a mouse at view x 120 lands on bar pixel 100.
int AxisBar::mapFromView(const QPoint& viewPos) const
{
    const QPointF scenePos = m_ruler->view()->mapToScene(viewPos);
    return mapFromScene(vertical() ? scenePos.y() : scenePos.x());
}

void AxisBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(m_lineColor);
    const int w = width();
    const int h = height();
    if (vertical())
        painter.drawLine(w - 1, 0, w - 1, h - 1);
    else
        painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Painting order decides what stays readable: the shade lies under the ticks and labels, and
    // the mouse marker goes on top.
    drawShade(&painter);
    drawTicker(&painter);
    drawPos(&painter);
}

void AxisBar::drawShade(QPainter* painter)
{
    const double start = vertical() ? m_shadeYStart : m_shadeXStart;
    const double length = vertical() ? m_shadeYLength : m_shadeXLength;
    if (length == 0)
        return;
    const int a = mapFromScene(start);
    const int b = mapFromScene(start + length);
    // The ends are sorted because a vertical bar turns larger values into smaller pixels. For a
    // range of 0 to 100 on 200 pixels, an extent from 20 to 50 maps to 160 and 100, so the band
    // runs from 100 to 160.
    if (vertical())
        painter->fillRect(QRect(QPoint(0, std::min(a, b)), QPoint(width(), std::max(a, b))), m_shadeColor);
    else
        painter->fillRect(QRect(QPoint(std::min(a, b), 0), QPoint(std::max(a, b), height())), m_shadeColor);
}

void AxisBar::drawTicker(QPainter* painter)
{
    const Ticker& t = vertical() ? m_ruler->m_barY : m_ruler->m_barX;
    const int a = vertical() ? width() : height();
    const int thickness = m_ruler->thickness();
    painter->setFont(m_font);
    const QFontMetrics metrics(m_font);
    for (const MainTick& tick : t.mainTicks) {
        const int p = mapFromScene(tick.position);
        const int labelWidth = metrics.horizontalAdvance(tick.label);
        painter->setPen(m_lineColor);
        if (vertical()) {
            painter->drawLine(a, p, 0, p);
            painter->save();
            // The origin moves to the middle of the label and the text is turned to read
            // downwards, starting just below its tick. With p = 100 and a label 30 wide, the
            // centre is at y 117 and the text rectangle covers y 102 to 131.
            painter->translate(4, p + labelWidth / 2 + 2);
            painter->rotate(90);
            painter->setPen(m_textColor);
            painter->drawText(QRect(QPoint(-labelWidth / 2, -thickness / 2),
                                    QPoint(labelWidth - labelWidth / 2 - 1, thickness - thickness / 2 - 1)),
                              Qt::AlignRight, tick.label);
            painter->restore();
        } else {
            painter->drawLine(p, a, p, 0);
            painter->setPen(m_textColor);
            painter->drawText(QRect(QPoint(p + 2, 0), QPoint(p + labelWidth + 1, thickness - 1)),
                              Qt::AlignLeft | Qt::AlignTop, tick.label);
        }
    }
    // The horizontal branch leaves the text colour in the pen, so the line colour has to be set
    // again for the sub ticks.
    painter->setPen(m_lineColor);
    // Sub ticks start at the canvas side and stop short of the outer edge: on a bar 20 pixels
    // thick they run from 20 to 12.
    const int sub = a - int(a * kSubTickShare);
    for (double v : t.subTicks) {
        const int p = mapFromScene(v);
        if (vertical())
            painter->drawLine(a, p, sub, p);
        else
            painter->drawLine(p, a, p, sub);
    }
}

void AxisBar::drawPos(QPainter* painter)
{
    painter->setPen(QPen(m_markerColor, 1));
    // The stored view position is mapped at paint time, so after a zoom or scroll the marker is
    // still under the mouse.
    const int p = mapFromView(m_mousePos);
    if (vertical())
        painter->drawLine(0, p, width(), p);
    else
        painter->drawLine(p, 0, p, height());
}
