// The base of the canvas objects shown as a fixed-size icon instead of a path (the marking
// sequence's input, output, delay and axis elements): the icon stays the same size on screen
// at every zoom, and the object can be moved but never scaled, rotated or sheared.
#pragma once

#include "InteractiveObject.h"

#include <QImage>
#include <QPixmap>

class PictureCollisionItem;

class ImageAbstractObject : public InteractiveObject {
public:
    ImageAbstractObject(QGraphicsItem* parent, int width, int height);
    ~ImageAbstractObject() override;

    void setImage(const QPixmap& pixmap);
    void setImagePosition(QPointF position);
    QPointF imagePosition() const { return m_imagePosition; }
    PictureCollisionItem* imageItem() const { return m_imageItem; }
    PictureCollisionItem* dragItem() const { return m_dragItem; }
    void clearDrawing();

    void updateCollisionsPositionWithViewScale() override;
    bool isCustomCollision() override { return true; }
    QRectF range() override;
    void buildPath() override;
    void buildCollisions() override;
    int tellBeignTransformDrawing() override;
    int tellResetTransformDrawing() override;
    int tellScale(QPointF, float, float) override { return 2; }
    int tellRotate(QPointF, float) override { return 2; }
    int tellTranslate(QPointF from, QPointF to) override;
    int tellShear(QPointF, float, float) override { return 2; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QPointF m_imagePosition;
    PictureCollisionItem* m_imageItem = nullptr;
    QRectF m_range;
    PictureCollisionItem* m_dragItem = nullptr;

private:
    int m_width;
    int m_height;
};
