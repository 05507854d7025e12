// A plainer canvas view that can show any scene: millimetres with the y axis up, rulers, grid,
// page with a shadow, zoom, middle-button panning and file drops, without theme, tool bars,
// pencil or marking-mode handling. 100 % is real size, as in the document view.
#pragma once

#include "CanvasView.h"

class DocScene;

class VideoView : public CanvasView {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent = nullptr, bool anchorUnderMouse = false);
    ~VideoView() override;

    DocScene* docScene() const;

protected:
    void tellSceneScaled() override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
};
