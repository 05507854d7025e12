// Outline items.
#include "BoundrayCollisionItem.h"

#include <QPainter>

// The base sets up a hoverable handle of fixed pixel size; the constructor takes hovering, the
// enabled state and that fixed size back, leaving an outline that collisionId() answers with -1.
BoundrayCollisionItem::BoundrayCollisionItem(QGraphicsItem* parent) : CollisionRectItem(parent, 99, 1, 1)
{
    setZValue(90);
    setAcceptHoverEvents(false);
    setFlag(QGraphicsItem::ItemIgnoresTransformations, false);
    m_enabled = false;
}

void BoundrayCollisionItem::setBoundray(const QPolygonF& polygon)
{
    // Has to precede the assignment, because boundingRect() is computed from m_polygon.
    prepareChange();
    m_polygon = polygon;
    update();
}

void BoundrayCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(m_colorA, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(m_polygon);
}
