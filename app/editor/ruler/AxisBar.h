// One ruler bar along the top (horizontal) or the left edge (vertical) of a canvas view: main
// ticks with labels, sub ticks, the band of the selection's extent and the mouse position.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QWidget>

class AxisRuler;

class AxisBar : public QWidget {
    Q_OBJECT
public:
    AxisBar(Qt::Orientation orientation, AxisRuler* ruler, QWidget* parent);

    // Fills the ruler's tick lists of this bar's orientation for its current range and length.
    void generate();
    void updatePosition(const QPoint& viewPos);
    void setRange(double start, double end);
    double rangeStart() const { return m_start; }
    double rangeEnd() const { return m_end; }
    // The selection's extent in scene millimetres; both lengths 0 shade nothing.
    void setShade(double xStart, double yStart, double xLength, double yLength);
    QRectF shade() const { return QRectF(m_shadeXStart, m_shadeYStart, m_shadeXLength, m_shadeYLength); }

    int mapFromScene(double v) const;
    int mapFromView(const QPoint& viewPos) const;

    Qt::Orientation orientation() const { return m_orientation; }
    // An opaque background lets a repaint of the bar (every mouse move) leave the canvas
    // beneath it alone.
    void setBackground(const QColor& colour);

    QColor m_background{254, 254, 255};
    QColor m_lineColor{124, 124, 124};
    QColor m_textColor{124, 124, 124};
    QColor m_shadeColor{124, 124, 124};
    QColor m_markerColor{1, 126, 255};

protected:
    void paintEvent(QPaintEvent* e) override;
    void drawShade(QPainter* painter);
    void drawTicker(QPainter* painter);
    void drawPos(QPainter* painter);

private:
    bool vertical() const { return m_orientation == Qt::Vertical; }
    int length() const { return vertical() ? height() : width(); }

    Qt::Orientation m_orientation;
    QPoint m_mousePos;
    AxisRuler* m_ruler;
    double m_start = 0;
    double m_end = 0;
    double m_shadeXStart = 0, m_shadeYStart = 0, m_shadeXLength = 0, m_shadeYLength = 0;
    QFont m_font;
};
