// The origin cross.
#include "AxisOriginalCollisionItem.h"

#include <QPainter>

// Draws a half-transparent red cross that takes no hover events; setMode stores the mode and asks
// for the repaint in which paint picks the arms.
AxisOriginalCollisionItem::AxisOriginalCollisionItem(QGraphicsItem* parent) : CollisionRectItem(parent, -1, 20, 20)
{
    setZValue(1000);
    setAcceptHoverEvents(false);
    m_enabled = false;
}

void AxisOriginalCollisionItem::setMode(int mode)
{
    m_mode = mode;
    update();
}

void AxisOriginalCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    painter->setPen(QPen(QColor(255, 0, 0, 125), 0));
    if (m_mode == 0) {
        painter->drawLine(QPointF(-10, 0), QPointF(10, 0));
        painter->drawLine(QPointF(0, -10), QPointF(0, 10));
    } else {
        painter->drawLine(QPointF(0, 0), QPointF(20, 0));
        painter->drawLine(QPointF(0, -20), QPointF(0, 20));
    }
}
