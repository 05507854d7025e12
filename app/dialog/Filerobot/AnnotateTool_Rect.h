// The annotation frame: one rectangle, ellipse or polygon drawn over the picture as a scene item;
// it never becomes part of the image.
#pragma once

#include "IDrawTool.h"

#include <QPolygon>

class QAbstractGraphicsShapeItem;
class QGraphicsRectItem;

class AnnotateTool_Rect : public IDrawTool {
public:
    // Rectangle and ellipse are dragged; a polygon takes a vertex per left press and closes on a
    // press near its first vertex or on a right press.
    enum Shape { kRectangle = 0, kEllipse = 1, kPolygon = 2 };

    explicit AnnotateTool_Rect(Shape shape = kRectangle) : m_shape(shape) {}
    ~AnnotateTool_Rect() override;

    void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) override;
    void ReInit(const QImage& image) override;
    void MouseDown(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseUp(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    QImage MakeImg() override { return QImage(); }
    // Removes the frame, so the next press starts a new one.
    void Apply() override;
    void RectangleModel();

    Shape shape() const { return m_shape; }
    QAbstractGraphicsShapeItem* frameItem() const { return m_frame; }
    QGraphicsRectItem* handle(int index) const;  // 0 top, 1 right, 2 left, 3 bottom

private:
    void dragFrame(QPoint current);
    void polygonPress(QPoint pos, Qt::MouseButtons buttons);

    Shape m_shape = kRectangle;
    int m_mode = 1;
    bool m_dragging = false;
    QPoint m_start;
    QPoint m_current;
    QAbstractGraphicsShapeItem* m_frame = nullptr;
    QGraphicsRectItem* m_handles[4] = {nullptr, nullptr, nullptr, nullptr};
    QPolygon m_vertices;
    bool m_closed = false;
};
