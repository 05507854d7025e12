// Grid painting through whole viewport pixels with cosmetic pens, and grid snapping.
#include "AxisGrid.h"

#include "AxisRuler.h"

#include <QGraphicsView>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// A main line this close to 0 is the line through the origin.
constexpr double kOrigin = 1e-4;
constexpr double kSubAlpha = 0.6;
}  // namespace

// Also replaces the sub line colour with a translucent copy. A separate sub colour must therefore
// be set after this call, or it is lost.
void AxisGrid::setMainColor(QColor c)
{
    m_mainColor = c;
    m_subColor = c;
    m_subColor.setAlphaF(kSubAlpha);
}

void AxisGrid::rebuildSnap(const Ticker& t, bool main, bool sub, QList<double>& out)
{
    out.clear();
    if (main)
        for (const MainTick& m : t.mainTicks)
            out.append(m.position);
    if (sub)
        for (double v : t.subTicks)
            out.append(v);
    // Main positions were appended before sub positions, so the list is out of order here, and
    // nearest() needs it ascending.
    std::sort(out.begin(), out.end());
}

// Visibility is read at this moment. Switching lines on or off later changes the painting at once,
// but the snap positions follow when a ticker is next set.
void AxisGrid::setXTicker(const Ticker& t)
{
    m_xTicker = t;
    rebuildSnap(m_xTicker, m_mainVisible, m_subVisible, m_snapX);
}

void AxisGrid::setYTicker(const Ticker& t)
{
    m_yTicker = t;
    rebuildSnap(m_yTicker, m_mainVisible, m_subVisible, m_snapY);
}

void AxisGrid::paint(QPainter* painter, const QRectF& rect, unsigned int flags)
{
    QGraphicsView* view = m_ruler->view();
    int x1 = m_rect.left(), y1 = m_rect.top(), x2 = m_rect.right(), y2 = m_rect.bottom();
    if (flags & ClipToRect) {
        // The view's y axis points up, so b, the corner with the smallest y, has the larger pixel
        // row. That is why the top limit comes from e and the bottom one from b.
        const QPoint b = view->mapFromScene(QPointF(rect.x(), rect.y()));
        const QPoint e = view->mapFromScene(QPointF(rect.x() + rect.width(), rect.y() + rect.height()));
        x1 = std::max(x1, b.x());
        x2 = std::min(x2, e.x());
        y1 = std::max(y1, e.y());
        y2 = std::min(y2, b.y());
    }
    const Ticker& xs = (flags & UseBarTicks) ? m_ruler->m_barX : m_xTicker;
    const Ticker& ys = (flags & UseBarTicks) ? m_ruler->m_barY : m_yTicker;

    QPen solid(m_mainColor, 0, Qt::SolidLine);
    solid.setCosmetic(true);
    QPen origin(Qt::black, 0, Qt::DashLine);
    origin.setCosmetic(true);
    auto vertical = [&](double v) {
        // The position is rounded to a viewport pixel and then mapped back, because the painter
        // works in scene coordinates. The strict comparison drops lines that fall exactly on the
        // clip edge.
        const int a = view->mapFromScene(QPointF(v, 0)).x();
        if (x1 < a && a < x2)
            painter->drawLine(view->mapToScene(QPoint(a, y1)), view->mapToScene(QPoint(a, y2)));
    };
    auto horizontal = [&](double v) {
        const int b = view->mapFromScene(QPointF(0, v)).y();
        if (y1 < b && b < y2)
            painter->drawLine(view->mapToScene(QPoint(x1, b)), view->mapToScene(QPoint(x2, b)));
    };
    auto originPen = [&](double v) {
        // Positions built by repeated addition can miss zero slightly, hence the tolerance instead
        // of an exact comparison.
        painter->setPen(((flags & DashedOrigin) && std::fabs(v) <= kOrigin) ? origin : solid);
    };
    if (m_mainVisible) {
        for (const MainTick& t : xs.mainTicks) {
            originPen(t.position);
            vertical(t.position);
        }
        for (const MainTick& t : ys.mainTicks) {
            originPen(t.position);
            horizontal(t.position);
        }
    }
    if (m_subVisible) {
        QPen sub(m_subColor, 0, Qt::SolidLine);
        sub.setCosmetic(true);
        painter->setPen(sub);
        for (double v : xs.subTicks)
            vertical(v);
        for (double v : ys.subTicks)
            horizontal(v);
    }
}

void AxisGrid::paintImg(QPainter* painter)
{
    // Two main x positions are needed to measure a cell. The same size serves as the cell's
    // height, so the pattern relies on equal main spacing on both axes.
    if (!m_mainVisible || m_xTicker.mainTicks.size() < 2)
        return;
    QGraphicsView* view = m_ruler->view();
    const float cell = float(std::fabs(m_xTicker.mainTicks[1].position - m_xTicker.mainTicks[0].position));
    for (size_t i = 0; i < m_xTicker.mainTicks.size(); ++i) {
        for (size_t j = 0; j < m_yTicker.mainTicks.size(); ++j) {
            // Fills alternate cells, such as (0, 0), (0, 2) and (1, 1); the others keep whatever
            // is already painted there.
            if ((i + j) % 2 != 0)
                continue;
            const double x = m_xTicker.mainTicks[i].position;
            const double y = m_yTicker.mainTicks[j].position;
            const QPoint p0 = view->mapFromScene(QPointF(x, y));
            const QPoint p1 = view->mapFromScene(QPointF(x + cell, y + cell));
            painter->fillRect(QRectF(view->mapToScene(p0), view->mapToScene(p1)).normalized(), Qt::white);
        }
    }
}

namespace {
// Expects an ascending list with at least one entry. Finds the first entry not below p and
// compares p with the midpoint to its predecessor; outside the list the end entry wins. With 0,
// 10, 20, a p of 15 gives 20, 14 gives 10 and -3 gives 0.
double nearest(const QList<double>& v, double p)
{
    for (int j = 0; j < v.size(); ++j) {
        if (p <= v[j]) {
            const double below = v[j == 0 ? 0 : j - 1];
            return 2 * p >= v[j] + below ? v[j] : below;
        }
    }
    return v.last();
}
}  // namespace

bool AxisGrid::closestToGrid(QPointF p, QPointF& result) const
{
    // nearest() reads the last entry of its list, so neither list may be empty beyond this point.
    if (m_snapX.isEmpty() || m_snapY.isEmpty())
        return false;
    result = QPointF(nearest(m_snapX, p.x()), nearest(m_snapY, p.y()));
    return true;
}
