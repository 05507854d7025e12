// The magic wand: a left click clears the connected area of similar colour around the clicked
// pixel to full transparency.
#pragma once

#include "IDrawTool.h"

class WatermarkTool : public IDrawTool {
public:
    void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) override;
    void ReInit(const QImage& image) override { _img = image; }
    void MouseDown(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) override;
    void MouseMove(QPoint, QPoint, Qt::MouseButtons) override {}
    void MouseUp(QPoint, QPoint, Qt::MouseButtons) override {}
    QImage MakeImg() override { return QImage(); }
    void Apply() override {}

    // Each of blue, green and red may differ from the clicked pixel's by this much.
    void setTolerance(float tolerance) { m_tolerance = tolerance; }
    float tolerance() const { return m_tolerance; }

private:
    float m_tolerance = 1.0f;
};
