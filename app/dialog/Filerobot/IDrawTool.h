// The picture editor's tool interface: the view owns one current tool, hands it the scene and the
// current image, feeds it the scene's mouse events, and takes every finished result through
// MyQGraphicsView::RefreshImg (one undo step each).
#pragma once

#include <QImage>
#include <QPoint>

class QGraphicsScene;
class QGraphicsView;

class IDrawTool {
public:
    virtual ~IDrawTool() = default;

    virtual void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) = 0;
    // After undo, redo and a newly shown picture, with the view's new current image.
    virtual void ReInit(const QImage& image) = 0;
    // Scene positions in image pixels; the buttons held during the event.
    virtual void MouseDown(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) = 0;
    virtual void MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) = 0;
    virtual void MouseUp(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons) = 0;
    virtual QImage MakeImg() = 0;
    virtual void Apply() = 0;

    const QImage& image() const { return _img; }

protected:
    QImage _img;
    QGraphicsScene* _scene = nullptr;
    QGraphicsView* _view = nullptr;
};
