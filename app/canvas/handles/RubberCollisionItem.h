// The rubber band of selection by dragging, in scene units.
#pragma once

#include "CollisionRectItem.h"

class RubberCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    explicit RubberCollisionItem(QGraphicsItem* parent);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
