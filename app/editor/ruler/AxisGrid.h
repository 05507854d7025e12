// The grid behind a canvas scene and the sorted grid positions that points snap to. Snapping
// follows exactly the lines that are visible, as they were at the last rebuild.
#pragma once

#include "Ticker.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>

class AxisRuler;
class QPainter;

class AxisGrid {
public:
    // Flags of paint(): clip to the given rectangle (the page), draw the lines through the
    // origin black and dashed, take the bars' ticks instead of the grid's own.
    enum PaintFlag : unsigned int { ClipToRect = 1, DashedOrigin = 2, UseBarTicks = 4 };

    explicit AxisGrid(AxisRuler* ruler) : m_ruler(ruler) {}

    void paint(QPainter* painter, const QRectF& rect, unsigned int flags);
    // Checkerboard of main cells (the picture editor's background).
    void paintImg(QPainter* painter);
    // The nearest grid crossing, ties to the upper position; false (result untouched) when an
    // axis has no positions.
    bool closestToGrid(QPointF p, QPointF& result) const;

    void setXTicker(const Ticker& t);
    void setYTicker(const Ticker& t);
    void setRect(const QRect& r) { m_rect = r; }
    QRect rect() const { return m_rect; }
    void setMainColor(QColor c);
    void setSubColor(QColor c) { m_subColor = c; }
    void setMainVisible(bool v) { m_mainVisible = v; }
    void setSubVisible(bool v) { m_subVisible = v; }
    bool mainVisible() const { return m_mainVisible; }
    bool subVisible() const { return m_subVisible; }
    QColor mainColor() const { return m_mainColor; }
    QColor subColor() const { return m_subColor; }
    const QList<double>& snapX() const { return m_snapX; }
    const QList<double>& snapY() const { return m_snapY; }

private:
    static void rebuildSnap(const Ticker& t, bool main, bool sub, QList<double>& out);

    Ticker m_xTicker, m_yTicker;
    AxisRuler* m_ruler;
    QRect m_rect;
    QColor m_mainColor{220, 220, 220};
    QColor m_subColor{240, 240, 240};
    bool m_mainVisible = true;
    bool m_subVisible = true;
    QList<double> m_snapX, m_snapY;
};
