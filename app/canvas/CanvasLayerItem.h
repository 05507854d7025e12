// The one item that paints the canvas objects of a scene, bottom first, into a pixmap that Qt
// keeps per view in device pixels. A repaint with nothing changed is one blit however many
// objects there are, a scroll paints only the strip it uncovers, and an object that changes
// repaints only its own area. The objects stay in the scene for hit tests, handles and events;
// while the layer paints them they paint nothing themselves.
#pragma once

#include <QGraphicsItem>
#include <QSharedPointer>

#include <vector>

class InteractiveObject;

class CanvasLayerItem : public QGraphicsItem {
public:
    CanvasLayerItem();
    ~CanvasLayerItem() override;

    int type() const override { return UserType + 101; }

    // The objects to paint, bottom first. Objects no longer listed paint themselves again.
    void setObjects(const std::vector<QSharedPointer<InteractiveObject>>& objects);
    const std::vector<QSharedPointer<InteractiveObject>>& objects() const { return m_objects; }
    // An object's look changed within rect (scene coordinates).
    void objectChanged(const QRectF& rect);
    // Every object is painted anew at the next repaint.
    void invalidateAll();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void growBounds(const QRectF& rect);
    void paintObject(QPainter* painter, InteractiveObject* object, const QStyleOptionGraphicsItem* option,
                     QWidget* widget);

    std::vector<QSharedPointer<InteractiveObject>> m_objects;
    QRectF m_bounds;
};
