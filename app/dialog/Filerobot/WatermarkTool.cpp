// Flood fill over the colour channels (4-connected, fixed range around the seed), cleared in
// the image through the fill's mask.
#include "WatermarkTool.h"

#include "MyQGraphicsView.h"
#include "canvas/PictureWork.h"

#include <QDebug>
#include <QGraphicsScene>

void WatermarkTool::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
}

void WatermarkTool::MouseDown(QPoint pos, QPoint, Qt::MouseButtons buttons)
{
    if (buttons != Qt::LeftButton)
        return;
    qDebug() << "Qt::MouseButton::LeftButton:" << pos;
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= _img.width() || pos.y() >= _img.height() ||
        qAlpha(_img.pixel(pos)) == 0)
        return;
    // Without the picture module the click changes nothing.
    PictureWorkModule* work = PictureWorkModule::instance();
    if (work == nullptr)
        return;
    if (_img.format() != QImage::Format_ARGB32)
        _img = _img.convertToFormat(QImage::Format_ARGB32);
    work->clearFilled(_img, pos, int(m_tolerance));
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(_img, false);
    if (_scene != nullptr)
        _scene->update();
}
