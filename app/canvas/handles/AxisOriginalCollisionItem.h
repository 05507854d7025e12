// The cross at the scene's origin; mode 0 centres it, other modes draw it from the origin.
#pragma once

#include "CollisionRectItem.h"

class AxisOriginalCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    explicit AxisOriginalCollisionItem(QGraphicsItem* parent);
    int mode() const { return m_mode; }
    void setMode(int mode);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_mode = 0;
};
