// Square frame handles.
#include "VertexCollisionItem.h"

#include <QPainter>

// The border keeps m_colorB while the fill switches to m_colorA, so the highlight shows only where
// the two colours differ.
VertexCollisionItem::VertexCollisionItem(QGraphicsItem* parent, int id, int w, int h)
    : CollisionRectItem(parent, id, w, h)
{
}

void VertexCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(m_colorB, 0));
    painter->setBrush((m_selected || m_hovered) ? m_colorA : m_colorB);
    painter->drawRect(rect());
}
