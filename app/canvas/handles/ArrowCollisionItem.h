// The filled head of a direction arrow at a point of a line, in pixels.
#pragma once

#include "CollisionRectItem.h"

#include <QLineF>

class ArrowCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    explicit ArrowCollisionItem(QGraphicsItem* parent);
    // The arrow points along line at at; the item moves there.
    void setArrow(const QLineF& line, const QPointF& at);
    QLineF line() const { return m_line; }
    QPointF arrowPoint() const { return m_at; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QLineF m_line;
    QPointF m_at;
};
