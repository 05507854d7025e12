// Freehand strokes: a smoothed path shown while drawing, painted into the image on release.
#include "AnnotateTool_Pen.h"

#include "MyQGraphicsView.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

// Collects a left button stroke in a path and previews it through a scene item, leaving the image
// alone until the release. MouseUp then paints the path into a copy, gives that to the view and
// keeps it as the base for the next stroke.
AnnotateTool_Pen::~AnnotateTool_Pen() { dropPathItem(); }

// Clearing the pointer makes repeated calls harmless.
void AnnotateTool_Pen::dropPathItem()
{
    if (m_item != nullptr) {
        if (_scene != nullptr)
            _scene->removeItem(m_item);
        delete m_item;
        m_item = nullptr;
    }
}

void AnnotateTool_Pen::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
    ReInit(image);
}

void AnnotateTool_Pen::ReInit(const QImage& image)
{
    _img = image;
    m_stroke = false;
}

void AnnotateTool_Pen::MouseDown(QPoint pos, QPoint, Qt::MouseButtons buttons)
{
    // An exact comparison: left held together with another button starts no stroke.
    if (buttons != Qt::LeftButton)
        return;
    m_stroke = true;
    m_pen = QPen(QBrush(Qt::black, Qt::SolidPattern), m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_path = QPainterPath();
    m_path.moveTo(pos);
    dropPathItem();
    m_item = new QGraphicsPathItem(m_path);
    m_item->setPen(m_pen);
    if (_scene != nullptr)
        _scene->addItem(m_item);
}

void AnnotateTool_Pen::MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons)
{
    if (!m_stroke)
        return;
    // Halving as QPointF keeps fractions: from (10, 10) to (15, 13) the second control point is
    // (12.5, 11.5).
    m_path.cubicTo(lastPos, (QPointF(lastPos) + QPointF(pos)) / 2, pos);
    if (m_item != nullptr)
        m_item->setPath(m_path);
}

void AnnotateTool_Pen::MouseUp(QPoint, QPoint, Qt::MouseButtons)
{
    m_stroke = false;
    // A path holding only its moveTo counts as empty, so a click without movement leaves the image
    // unchanged.
    if (m_path.isEmpty()) {
        dropPathItem();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(_img);
    {
        // The inner scope ends the painter before the pixmap is read back.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(m_pen);
        painter.drawPath(m_path);
    }
    QImage image = pixmap.toImage();
    // The trip through QPixmap can change the pixel format, so the image's own is restored.
    if (image.format() != _img.format() && !_img.isNull())
        image = image.convertToFormat(_img.format());
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(image, false);
    _img = image;
    m_path = QPainterPath();
    dropPathItem();
}
