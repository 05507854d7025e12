// A marker of an axis position, drawn with the picture of its status.
#pragma once

#include "CollisionRectItem.h"

#include <QPixmap>

class AxisPositionCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    enum AxisStatus { Axis_Jump = 0, Axis_Move = 1, Axis_Mark = 2, Axis_Collect = 3 };

    explicit AxisPositionCollisionItem(QGraphicsItem* parent);
    void setStatus(AxisStatus status);
    AxisStatus status() const { return m_status; }
    void setPosition(const QPointF& p) { setPos(p); }
    QPixmap currentPicture() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    AxisStatus m_status = Axis_Jump;
    QPixmap m_pictures[4];
};
