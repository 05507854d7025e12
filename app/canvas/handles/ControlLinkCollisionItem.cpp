// Control-point links.
#include "ControlLinkCollisionItem.h"

#include <QPainter>

// Paints the inherited polygon with a cosmetic dashed pen. drawPolygon() closes the outline, so
// two points give a line there and back.
ControlLinkCollisionItem::ControlLinkCollisionItem(QGraphicsItem* parent) : BoundrayCollisionItem(parent) {}

void ControlLinkCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPen pen(m_colorA, 0);
    pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(m_polygon);
}
