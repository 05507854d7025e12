// A handle drawn as a path in scene units (marking-order jump lines, node links): hovered
// while the mouse is within 1.5 px of the path.
#pragma once

#include "CollisionItem.h"

#include <QGraphicsPathItem>

class CollisionPathItem : public CollisionItem, public QGraphicsPathItem {
    Q_OBJECT
public:
    CollisionPathItem(QGraphicsItem* parent, int id);

    QGraphicsItem* item() override { return this; }
    void move(double, double, bool) override {}
    void prepareChange() override { prepareGeometryChange(); }

    int penStyle() const { return m_penStyle; }
    void setPenStyle(int style) { m_penStyle = style; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

    int m_penStyle = Qt::SolidLine;
};
