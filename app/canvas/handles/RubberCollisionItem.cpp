// The rubber band.
#include "RubberCollisionItem.h"

#include <QPainter>

// Paints a translucent rectangle that scales with the view and, being disabled, is never reported
// by collisionId().
RubberCollisionItem::RubberCollisionItem(QGraphicsItem* parent) : CollisionRectItem(parent, -1, 1, 1)
{
    // Above the handles at 90 to 101.
    setZValue(1111);
    setFlag(QGraphicsItem::ItemIgnoresTransformations, false);
    m_enabled = false;
}

void RubberCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(QColor(0, 100, 179), 0));
    painter->setBrush(QColor(183, 213, 236, 100));
    painter->drawRect(rect());
}
