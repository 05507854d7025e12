// A small cross marking a point, in pixels.
#pragma once

#include "CollisionRectItem.h"

class PointCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    explicit PointCollisionItem(QGraphicsItem* parent);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
