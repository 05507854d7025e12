// The freehand pen: each stroke is drawn into the image as a black line 10 pixels wide and
// committed.
#pragma once

#include "IDrawTool.h"

#include <QPainterPath>
#include <QPen>

class QGraphicsPathItem;

class AnnotateTool_Pen : public IDrawTool {
public:
    ~AnnotateTool_Pen() override;

    void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) override;
    void ReInit(const QImage& image) override;
    void MouseDown(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseUp(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    QImage MakeImg() override { return QImage(); }
    void Apply() override {}
    void ReCalc() {}
    void DrawMaskImg(QPoint) {}

private:
    void dropPathItem();

    float m_width = 10.0f;
    bool m_stroke = false;
    QPen m_pen;
    QPainterPath m_path;
    QGraphicsPathItem* m_item = nullptr;
};
