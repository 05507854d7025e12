// The crop and flip tool: a frame dragged by its edges or as a whole, cropped to a rectangle
// or to the ellipse inside it; flips of the whole image.
#pragma once

#include "IDrawTool.h"

#include <QRect>

class QGraphicsEllipseItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;

class AdjustTool : public IDrawTool {
public:
    enum Edge { kBottom = 0, kLeft = 1, kTop = 2, kRight = 3 };
    enum Shape { kRectangle = 0, kEllipse = 1 };

    AdjustTool() = default;
    ~AdjustTool() override;

    void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) override;
    void ReInit(const QImage& image) override;
    void MouseDown(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseUp(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    // The framed part, whatever the shape.
    QImage MakeImg() override;
    // Crops to the frame and commits.
    void Apply() override;

    void DrawModel(int shape);
    void AdjustFlipX();
    void AdjustFlipY();
    void ReCalcAdjustGB();
    bool LineMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons);
    bool RectBoxMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons);
    bool CheckBottom(QPoint) { return true; }

    // The frame: x1 <= x < x2, y1 <= y < y2.
    QRect frame() const { return QRect(QPoint(m_x1, m_y1), QPoint(m_x2 - 1, m_y2 - 1)); }
    const QImage& mask() const { return m_mask; }

private:
    void placeHandles();
    void commit(const QImage& image, bool resetFrame);

    bool m_lineDrag = false;
    int m_edge = kBottom;
    bool m_boxDrag = false;
    bool m_pressed = false;
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QGraphicsEllipseItem* m_ellipse = nullptr;
    QGraphicsRectItem* m_rect = nullptr;
    QGraphicsRectItem* m_top = nullptr;
    QGraphicsRectItem* m_right = nullptr;
    QGraphicsRectItem* m_left = nullptr;
    QGraphicsRectItem* m_bottom = nullptr;
    QRect m_imageRect;
    QGraphicsPixmapItem* m_maskItem = nullptr;
    QImage m_mask;
    int m_shape = kRectangle;
};
