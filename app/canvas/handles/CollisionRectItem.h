// A handle drawn as a rectangle of a fixed pixel size, centred on its position.
#pragma once

#include "CollisionItem.h"

#include <QGraphicsRectItem>

// Joins the handle state of CollisionItem to a graphics rectangle, leaving derived items little
// more than their own paint(). CollisionItem stands first because moc needs the QObject side as
// the first base.
class CollisionRectItem : public CollisionItem, public QGraphicsRectItem {
    Q_OBJECT
public:
    CollisionRectItem(QGraphicsItem* parent, int id, int w, int h);

    QGraphicsItem* item() override { return this; }
    void move(double x, double y, bool setLogic) override;
    void prepareChange() override { prepareGeometryChange(); }

    int handleWidth() const { return m_w; }
    int handleHeight() const { return m_h; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

    // The size given at construction; a later setRect() does not change it.
    int m_w;
    int m_h;
};
