// Point crosses.
#include "PointCollisionItem.h"

#include <QPainter>

// Paints the diagonals of its rectangle; with id -1, collisionId() cannot report it.
PointCollisionItem::PointCollisionItem(QGraphicsItem* parent) : CollisionRectItem(parent, -1, 8, 8) {}

void PointCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A QRect's right is left + width - 1, so the cross spans -4 to 3.
    const QRect r = rect().toRect();
    painter->drawLine(r.topLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomLeft());
}
