// Path handles.
#include "CollisionPathItem.h"

#include "canvas/CanvasSceneLink.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

// Keeps the hover state of a handle whose shape is a path: each mouse move tests the distance to
// the line, and paint() picks the colour from the result. The item starts hidden.
CollisionPathItem::CollisionPathItem(QGraphicsItem* parent, int id) : CollisionItem(id), QGraphicsPathItem(parent)
{
    m_colorB = Qt::blue;
    m_colorA = Qt::red;
    setZValue(91);
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setVisible(false);
}

void CollisionPathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPen pen((m_hovered || m_selected) ? m_colorA : m_colorB);
    pen.setWidth(0);
    pen.setStyle(Qt::PenStyle(m_penStyle));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path());
}

void CollisionPathItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    emitClick(event->button());
}

QVariant CollisionPathItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hiding the item under the mouse must end the hover here. An override of hoverLeaveNotify()
    // still finds m_hovered true in this call, but false when called from hoverLeaveEvent().
    if (change == ItemVisibleHasChanged && !value.toBool() && scene() != nullptr) {
        hoverLeaveNotify();
        m_hovered = false;
    }
    return QGraphicsPathItem::itemChange(change, value);
}

void CollisionPathItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsPathItem::hoverMoveEvent(event);
    if (CanvasSceneLink::of(scene()) == nullptr)
        return;
    QPainterPathStroker stroker;
    // Width in scene units: at a pixel size of 0.25 it is 0.75, so the hover reaches 0.375 to
    // either side.
    stroker.setWidth(3 * CanvasSceneLink::pixelSize(scene()));
    // The stroke is tested instead of the path, so the area enclosed by a closed path does not
    // count.
    m_hovered = stroker.createStroke(path()).contains(event->pos());
    if (m_hovered)
        hoverEnterNotify();
    else
        hoverLeaveNotify();
    update();
}

void CollisionPathItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsPathItem::hoverLeaveEvent(event);
    m_hovered = false;
    hoverLeaveNotify();
}
