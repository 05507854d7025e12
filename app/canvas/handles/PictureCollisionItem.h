// A handle drawn as a picture (rotation and shear handles, the lock badge).
#pragma once

#include "CollisionRectItem.h"

#include <QPixmap>

class PictureCollisionItem : public CollisionRectItem {
    Q_OBJECT
public:
    PictureCollisionItem(QGraphicsItem* parent, int id, int w, int h);
    // Stored scaled to the handle's size.
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return m_picture; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap m_picture;
};
