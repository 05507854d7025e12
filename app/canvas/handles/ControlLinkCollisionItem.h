// The dashed link between a curve node and its control point.
#pragma once

#include "BoundrayCollisionItem.h"

class ControlLinkCollisionItem : public BoundrayCollisionItem {
    Q_OBJECT
public:
    explicit ControlLinkCollisionItem(QGraphicsItem* parent);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
