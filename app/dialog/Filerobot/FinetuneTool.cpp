// Eraser strokes: dabs of an antialiased disc into a mask, the mask's alpha taken off the image.
#include "FinetuneTool.h"

#include "MyQGraphicsView.h"

#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <cstdlib>

namespace {

// A dab is painted after this share of the diameter of pointer travel.
constexpr float kDabSpacing = 0.1f;

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

FinetuneTool::~FinetuneTool()
{
    // The tool owns both items although they sit in the scene: removeItem hands each back before
    // the delete. The scene must therefore outlive the tool.
    for (QGraphicsPixmapItem* item : {m_cursor, m_overlay}) {
        if (item != nullptr && _scene != nullptr)
            _scene->removeItem(item);
        delete item;
    }
}

void FinetuneTool::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
    m_colour = QColor(255, 255, 0);
    // The overlay is added before the cursor, so with equal stacking values the brush outline is
    // drawn on top of the painted stroke.
    m_overlay = scene->addPixmap(QPixmap());
    m_overlay->setPos(0, 0);
    m_cursor = scene->addPixmap(QPixmap());
    ReInit(image);
}

// A half-painted mask is dropped, because it belongs to the previous picture and may differ in
// size from the new one.
void FinetuneTool::ReInit(const QImage& image)
{
    _img = image;
    m_mask = transparentImage(image.size());
    if (m_overlay != nullptr)
        m_overlay->setPixmap(QPixmap::fromImage(m_mask));
    ReCalcFinetune();
}

QImage FinetuneTool::brushDisc() const
{
    const int d = int(m_diameter);
    QImage disc = transparentImage(QSize(d, d));
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_colour, Qt::SolidPattern));
    painter.drawEllipse(0, 0, d, d);
    return disc;
}

// setDiameter only stores the number, so this has to follow it for the cursor to change size. The
// offset centres the disc on the pointer: diameter 10 gives an offset of -5, -5.
void FinetuneTool::ReCalcFinetune()
{
    if (m_cursor == nullptr)
        return;
    const int d = int(m_diameter);
    m_cursor->setPixmap(QPixmap::fromImage(brushDisc()));
    m_cursor->setOffset(-(d / 2), -(d / 2));
}

void FinetuneTool::MouseDown(QPoint pos, QPoint, Qt::MouseButtons buttons)
{
    if (buttons != Qt::LeftButton)
        return;
    m_stroke = true;
    m_distance = 0;
    DrawMaskImg(pos);
}

void FinetuneTool::MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons)
{
    if (m_cursor != nullptr)
        m_cursor->setPos(pos);
    // Travel is the sum of the x and y steps, not the straight-line length: a move by 3 and 4
    // counts as 7. It also grows while hovering, which is why MouseDown resets it.
    m_distance += float(std::abs(pos.x() - lastPos.x()) + std::abs(pos.y() - lastPos.y()));
    const float step = m_diameter * kDabSpacing;
    if (m_stroke && m_distance >= step) {
        m_distance -= step;
        DrawMaskImg(pos);
    }
}

void FinetuneTool::MouseUp(QPoint, QPoint, Qt::MouseButtons)
{
    m_stroke = false;
    Apply();
}

void FinetuneTool::DrawMaskImg(QPoint pos)
{
    const int x = int(float(pos.x()) - m_diameter * 0.5f);
    const int y = int(float(pos.y()) - m_diameter * 0.5f);
    {
        QPainter painter(&m_mask);
        painter.drawImage(x, y, brushDisc());
    }
    if (m_overlay != nullptr)
        m_overlay->setPixmap(QPixmap::fromImage(m_mask));
    if (_scene != nullptr)
        _scene->update();
}

void FinetuneTool::Apply()
{
    qDebug() << "_img.format()" << _img.format();
    for (int y = 0; y < _img.height() && y < m_mask.height(); ++y) {
        for (int x = 0; x < _img.width() && x < m_mask.width(); ++x) {
            const int maskAlpha = qAlpha(m_mask.pixel(x, y));
            if (maskAlpha <= 0)
                continue;
            const QRgb p = _img.pixel(x, y);
            // Alpha is subtracted, not replaced, so the brush's soft edge leaves a soft hole:
            // image alpha 200 under mask alpha 50 becomes 150, under 255 it becomes 0. The colour
            // is kept.
            const int alpha = std::max(0, qAlpha(p) - maskAlpha);
            _img.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), alpha));
        }
    }
    m_mask = transparentImage(_img.size());
    if (m_overlay != nullptr)
        m_overlay->setPixmap(QPixmap::fromImage(m_mask));
    if (_scene != nullptr)
        _scene->update();
    // RefreshImg does not call ReInit, so _img stays as the base of the next stroke and already
    // equals what the view now holds.
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(_img, false);
}
