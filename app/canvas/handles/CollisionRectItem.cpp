// Rectangle handles.
#include "CollisionRectItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPen>

// Gives a handle its fixed pixel size and keeps m_hovered, which the base's collisionId() reads.
// The halves are integer divisions: a width of 6 spans -3 to 3, a width of 1 spans 0 to 1.
CollisionRectItem::CollisionRectItem(QGraphicsItem* parent, int id, int w, int h)
    : CollisionItem(id), QGraphicsRectItem(-(w / 2), -(h / 2), w, h, parent), m_w(w), m_h(h)
{
    setPen(QPen(Qt::blue));
    setZValue(100);
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setVisible(false);
}

void CollisionRectItem::move(double x, double y, bool setLogic)
{
    setPos(x, y);
    // Without setLogic the item is drawn elsewhere while the position it stands for stays.
    if (setLogic)
        setLogicPos(x, y);
}

void CollisionRectItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    emitClick(event->button());
}

QVariant CollisionRectItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Clears the hover of a handle hidden under the mouse; otherwise it would report its id as
    // soon as it is shown again.
    if (change == ItemVisibleHasChanged && !value.toBool() && scene() != nullptr) {
        hoverLeaveNotify();
        m_hovered = false;
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void CollisionRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsRectItem::hoverEnterEvent(event);
    m_hovered = true;
    hoverEnterNotify();
}

void CollisionRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsRectItem::hoverLeaveEvent(event);
    m_hovered = false;
    hoverLeaveNotify();
}
