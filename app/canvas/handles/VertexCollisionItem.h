// A square frame handle (scaling): filled when hovered or selected.
#pragma once

#include "CollisionRectItem.h"

class VertexCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    VertexCollisionItem(QGraphicsItem* parent, int id, int w, int h);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
