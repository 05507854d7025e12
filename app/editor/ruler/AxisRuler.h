// The ruler component of a canvas view: two bars, a corner box, the grid behind the scene and
// the snapping to it. The component asks the view for every scene/pixel conversion, so it needs
// no knowledge of the zoom.
#pragma once

#include "RulerTicks.h"
#include "Ticker.h"
#include "ViewElements.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <array>

class QGraphicsView;
class QPainter;

class AxisRuler {
public:
    AxisRuler(QGraphicsView* view, int thickness) : m_view(view), m_thickness(thickness) {}
    virtual ~AxisRuler() = default;

    virtual void updateMousePosition(const QPoint& p) = 0;
    virtual bool closestToGrid(QPointF p, QPointF& result) = 0;
    virtual void paintGrid(QPainter* painter, const QRectF& rect, unsigned int flags) = 0;
    virtual void viewSizeChanged() = 0;
    virtual void viewScaleChanged() = 0;
    virtual void generate() = 0;
    virtual void setViewColor(EN_View_ColorType type, QColor colour) = 0;
    virtual void setViewElementVisible(EN_View_Element element, bool visible) = 0;

    QGraphicsView* view() const { return m_view; }
    int thickness() const { return m_thickness; }

    const std::array<double, 19>& intervals() const { return ruler::kIntervals; }
    const std::array<int, 3>& subdivisions() const { return m_subdivisions; }

    // The visible scene range of each bar, set at every rebuild.
    double m_xStart = 0, m_xEnd = 0, m_yStart = 0, m_yEnd = 0;
    // What the bars show, and what the grid draws and snaps to (they differ with a fixed grid).
    Ticker m_barX, m_barY;
    Ticker m_gridX, m_gridY;

private:
    std::array<int, 3> m_subdivisions{{1, 2, 5}};
    QGraphicsView* m_view;
    int m_thickness;
};
