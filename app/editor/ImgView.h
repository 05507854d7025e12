// The picture editor's canvas view: the millimetre scene with the y axis up, the ruler
// component (its bars hidden, the grid's checker pattern behind the scene), zoom steps with
// their limits, panning and file drops; no page, zoom bar or pencil bar.
#pragma once

#include "CanvasView.h"

class DocScene;

class ImgView : public CanvasView {
    Q_OBJECT
public:
    explicit ImgView(QWidget* parent = nullptr, bool anchorUnderMouse = false);
    ~ImgView() override;

    DocScene* docScene() const;

    // Factor 1 is the view's scale at construction (100 %): each factor scales the view by its
    // ratio to the one before.
    void zoom(float factor) override;
    using CanvasView::zoom;
    // Fits the rectangle without changing the zoom percentage.
    void zoomRect(QRectF rect, int margin) override;

public slots:
    void slot_drawTool();

protected:
    void tellSceneScaled() override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
};
