// The document view.
#include "DocView.h"

#include "DrawTool.h"

#include <cmath>

DocView::DocView(QWidget* parent, bool anchorUnderMouse) : QGraphicsView(parent)
{
    setTransformationAnchor(anchorUnderMouse ? AnchorUnderMouse : AnchorViewCenter);
    zoom(1);
}

void DocView::setToolType(ToolType type)
{
    m_toolType = type;
    setCursor(DrawTool::toolCursor(type));
}

double DocView::sizeMapToScene(int pixels) const
{
    return std::fabs(mapToScene(QPoint(pixels, 0)).x() - mapToScene(QPoint(0, 0)).x());
}

bool DocView::closestToGrid(QPointF point, QPointF& result) const
{
    if (m_fixedGridInterval <= 0)
        return false;
    const double g = m_fixedGridInterval;
    result = QPointF(std::round(point.x() / g) * g, std::round(point.y() / g) * g);
    return true;
}

void DocView::zoom(float factor)
{
    setTransform(QTransform::fromScale(factor, -factor));
}
