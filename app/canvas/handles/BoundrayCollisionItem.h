// The outline of an object drawn as a closed polygon in scene units; never a hit target.
#pragma once

#include "CollisionRectItem.h"

#include <QPolygonF>

class BoundrayCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    explicit BoundrayCollisionItem(QGraphicsItem* parent);
    void setBoundray(const QPolygonF& polygon);
    QPolygonF boundray() const { return m_polygon; }
    QRectF boundingRect() const override { return m_polygon.boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QPolygonF m_polygon;
};
