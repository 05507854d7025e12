// The ruler component: rebuild on every zoom, scroll and resize; the grid follows the ruler
// ticks or a fixed interval.
#include "GeneralAxisRuler.h"

#include "AxisBar.h"
#include "AxisCornerBox.h"
#include "AxisGrid.h"

#include <QGraphicsView>

GeneralAxisRuler::GeneralAxisRuler(QGraphicsView* view, int thickness)
    : AxisRuler(view, thickness), m_rulerThickness(thickness)
{
    m_hBar = new AxisBar(Qt::Horizontal, this, view);
    m_vBar = new AxisBar(Qt::Vertical, this, view);
    m_hBar->move(thickness, 0);
    m_vBar->move(0, thickness);
    m_corner = new AxisCornerBox(view);
    m_corner->setGeometry(0, 0, thickness, thickness);
    m_grid = new AxisGrid(this);
}

// The three widgets are also children of the view, which would delete them itself. The ruler must
// therefore be destroyed while the view still has them, or these pointers dangle.
GeneralAxisRuler::~GeneralAxisRuler()
{
    delete m_hBar;
    delete m_vBar;
    delete m_corner;
    delete m_grid;
}

int GeneralAxisRuler::rulerSize() const
{
    // Hidden only by the view's element switch; a view not yet on screen still reserves them.
    return m_corner->isHidden() ? 0 : m_rulerThickness;
}

void GeneralAxisRuler::updateMousePosition(const QPoint& p)
{
    m_hBar->updatePosition(p);
    m_vBar->updatePosition(p);
}

bool GeneralAxisRuler::closestToGrid(QPointF p, QPointF& result) { return m_grid->closestToGrid(p, result); }

void GeneralAxisRuler::paintGrid(QPainter* painter, const QRectF& rect, unsigned int flags)
{
    m_grid->paint(painter, rect, flags);
}

void GeneralAxisRuler::paintGridImg(QPainter* painter) { m_grid->paintImg(painter); }

// The whole rebuild, in a fixed order: bar sizes, visible range, grid rectangle, ticks, then the
// grid's copies. Each step reads what earlier ones stored, so moving generate() forward would
// compute ticks for the previous size or range.
void GeneralAxisRuler::viewScaleChanged()
{
    QGraphicsView* v = view();
    const int w = v->width();
    const int h = v->height();
    const int t = thickness();
    m_hBar->resize(w - t, t);
    m_vBar->resize(t, h - t);
    // With the rulers hidden this is 0, and both the range and the grid rectangle reach the edge
    // of the view.
    const int s = rulerSize();
    m_xStart = v->mapToScene(QPoint(s, s)).x();
    m_xEnd = v->mapToScene(QPoint(w, s)).x();
    // The y range starts at the bottom row, because scene y grows upwards; this keeps start below
    // end, as on the x axis.
    m_yStart = v->mapToScene(QPoint(s, h)).y();
    m_yEnd = v->mapToScene(QPoint(s, s)).y();
    m_hBar->setRange(m_xStart, m_xEnd);
    m_vBar->setRange(m_yStart, m_yEnd);
    // A QRect made from two points includes both, hence the last pixel at w - 1 and h - 1.
    m_grid->setRect(QRect(QPoint(s, s), QPoint(w - 1, h - 1)));
    generate();
    // The grid keeps its own copies and rebuilds its snap positions here, so a generate() call
    // alone leaves painting and snapping on the old grid lines.
    m_grid->setXTicker(m_gridX);
    m_grid->setYTicker(m_gridY);
}

void GeneralAxisRuler::generate()
{
    // The bars must go first, since the adaptive branch below copies the lists they fill.
    m_hBar->generate();
    m_vBar->generate();
    m_gridX.clear();
    m_gridY.clear();
    if (m_fixedGrid) {
        const double interval = m_fixedGridInterval;
        // Fixed lines are all main ticks without labels, so no sub lines are drawn or snapped to
        // from these lists.
        m_gridX = ruler::fixedGridX(m_xStart, m_xEnd, interval);
        m_gridY = ruler::fixedGridY(m_yStart, m_yEnd, interval);
    } else {
        m_gridX = m_barX;
        m_gridY = m_barY;
    }
    m_hBar->update();
    m_vBar->update();
}

void GeneralAxisRuler::setViewColor(EN_View_ColorType type, QColor colour)
{
    switch (type) {
    case View_GridLine:
        // This also derives a new sub line colour, so a caller setting both sends View_SubGridLine
        // second.
        m_grid->setMainColor(colour);
        break;
    case View_SubGridLine:
        m_grid->setSubColor(colour);
        break;
    case View_RulerBackground:
        m_hBar->setBackground(colour);
        m_vBar->setBackground(colour);
        break;
    case View_RulerLine:
        // This colour and the ones below are just stored, without an update, and appear at the
        // bars' next repaint.
        m_hBar->m_lineColor = m_vBar->m_lineColor = colour;
        break;
    case View_RulerText:
        m_hBar->m_textColor = m_vBar->m_textColor = colour;
        break;
    case View_RulerShade:
        m_hBar->m_shadeColor = m_vBar->m_shadeColor = colour;
        break;
    case View_RulerMarker:
        m_hBar->m_markerColor = m_vBar->m_markerColor = colour;
        break;
    default:
        break;
    }
}

// Nothing is rebuilt here. After a change to View_Rulers, rulerSize() differs, but ranges and grid
// rectangle keep their old values until viewScaleChanged() runs; snap positions wait for it too.
void GeneralAxisRuler::setViewElementVisible(EN_View_Element element, bool visible)
{
    switch (element) {
    case View_Rulers:
        m_hBar->setVisible(visible);
        m_vBar->setVisible(visible);
        m_corner->setVisible(visible);
        break;
    case View_MainGrid:
        m_grid->setMainVisible(visible);
        break;
    case View_SubGrid:
        m_grid->setSubVisible(visible);
        break;
    default:
        break;
    }
}

void GeneralAxisRuler::setShade(const QRectF& extent)
{
    for (AxisBar* bar : {m_hBar, m_vBar}) {
        // Both bars receive the full rectangle and each picks its own axis when painting.
        bar->setShade(extent.x(), extent.y(), extent.width(), extent.height());
        bar->update();
    }
}
