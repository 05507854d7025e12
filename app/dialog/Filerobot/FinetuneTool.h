// The eraser: a round brush painted while the left button is held; on release the painted
// pixels lose their opacity, one undo step per stroke.
#pragma once

#include "IDrawTool.h"

#include <QColor>

class QGraphicsPixmapItem;

class FinetuneTool : public IDrawTool {
public:
    FinetuneTool() = default;
    ~FinetuneTool() override;

    void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) override;
    void ReInit(const QImage& image) override;
    void MouseDown(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseUp(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    QImage MakeImg() override { return _img.copy(); }
    // Erases the painted pixels and commits (every button release).
    void Apply() override;

    void ReCalcFinetune();
    void DrawMaskImg(QPoint pos);
    void setDiameter(float diameter) { m_diameter = diameter; }
    float diameter() const { return m_diameter; }
    const QImage& strokeMask() const { return m_mask; }
    float strokeDistance() const { return m_distance; }

private:
    QImage brushDisc() const;

    QGraphicsPixmapItem* m_cursor = nullptr;
    QGraphicsPixmapItem* m_overlay = nullptr;
    QImage m_mask;
    bool m_stroke = false;
    float m_diameter = 10;
    QColor m_colour;
    float m_distance = 0;
};
