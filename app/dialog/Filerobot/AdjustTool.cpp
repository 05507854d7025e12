// Crop frame dragging, the translucent mask around the kept part, crop and flips.
#include "AdjustTool.h"

#include "MyQGraphicsView.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Keeps a crop frame in image coordinates and turns pointer events into changes to it; the
// outlines, handles and mask are all derived from its four numbers. Init has to run first, since
// it creates the scene items before ReInit opens the frame to the whole image. A press only sets a
// flag: the next move chooses between dragging an edge and dragging the whole frame, and the
// release ends either one. Apply and the flips build a new image and pass it through commit.
constexpr int kAdjustHandle = 10;     // handle squares' side
constexpr float kAdjustGrab = 10;     // an edge is grabbed this close (pixels)
constexpr int kAdjustMinSide = 10;    // a frame turned inside out keeps this width or height
const QRgb kAdjustMaskColour = qRgba(200, 200, 200, 125);

// The square extends up and left from its position, so an item placed at (50, 20) covers x 40 to
// 50 and y 10 to 20.
QGraphicsRectItem* adjustHandle(QGraphicsScene* scene)
{
    auto* item = new QGraphicsRectItem(-kAdjustHandle, -kAdjustHandle, kAdjustHandle, kAdjustHandle);
    item->setPen(QPen());
    item->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    item->setPos(0, 0);
    scene->addItem(item);
    return item;
}

// Distance of p from the straight line through a and b; negative for a degenerate edge.
float lineDistance(QPoint a, QPoint b, QPoint p)
{
    const float ex = float(b.x() - a.x());
    const float ey = float(b.y() - a.y());
    const float length = std::sqrt(ex * ex + ey * ey);
    if (length == 0)
        return -1;
    // The cross product divided by the edge length: for a = (0, 0), b = (100, 0), p = (50, 7) this
    // is 700 / 100 = 7.
    return std::fabs(ex * float(p.y() - a.y()) - ey * float(p.x() - a.x())) / length;
}

}  // namespace

AdjustTool::~AdjustTool()
{
    if (_view != nullptr)
        _view->unsetCursor();
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_maskItem), static_cast<QGraphicsItem*>(m_ellipse),
                                static_cast<QGraphicsItem*>(m_rect), static_cast<QGraphicsItem*>(m_top),
                                static_cast<QGraphicsItem*>(m_right), static_cast<QGraphicsItem*>(m_left),
                                static_cast<QGraphicsItem*>(m_bottom)}) {
        // Removing an item from the scene passes its ownership back here, so the delete that
        // follows is the only one.
        if (item != nullptr && _scene != nullptr)
            _scene->removeItem(item);
        delete item;
    }
}

void AdjustTool::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
    m_rect = scene->addRect(0, 0, image.width(), image.height(), QPen(), QBrush());
    m_ellipse = scene->addEllipse(0, 0, image.width(), image.height(), QPen(), QBrush());
    m_maskItem = scene->addPixmap(QPixmap::fromImage(image));
    m_top = adjustHandle(scene);
    m_right = adjustHandle(scene);
    m_left = adjustHandle(scene);
    m_bottom = adjustHandle(scene);
    ReInit(image);
}

void AdjustTool::ReInit(const QImage& image)
{
    _img = image;
    m_imageRect = image.rect();
    m_x1 = 0;
    m_y1 = 0;
    m_x2 = image.width();
    m_y2 = image.height();
    if (m_maskItem != nullptr)
        m_maskItem->setPos(0, 0);
    placeHandles();
    if (m_ellipse != nullptr)
        m_ellipse->setRect(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1);
    ReCalcAdjustGB();
    if (m_rect != nullptr)
        m_rect->setRect(0, 0, image.width(), image.height());
}

void AdjustTool::placeHandles()
{
    if (m_top == nullptr)
        return;
    const int w = m_x2 - m_x1;
    const int h = m_y2 - m_y1;
    // The right and bottom handles are shifted by a full side because a square lies up and left of
    // its position; this puts all four just outside the frame.
    m_top->setPos(m_x1 + w / 2, m_y1);
    m_right->setPos(m_x2 + kAdjustHandle, m_y1 + h / 2);
    m_left->setPos(m_x1, m_y1 + h / 2);
    m_bottom->setPos(m_x1 + w / 2, m_y2 + kAdjustHandle);
}

// Rebuilds the mask at image size: tinted everywhere, fully transparent where pixels are kept. It
// visits every pixel, and MouseMove does not call it, so during a drag the tint stays as it was
// until the release.
void AdjustTool::ReCalcAdjustGB()
{
    m_mask = QImage(_img.size(), QImage::Format_ARGB32);
    m_mask.fill(kAdjustMaskColour);
    const int hx = (m_x2 - m_x1) / 2;
    const int hy = (m_y2 - m_y1) / 2;
    const int cx = m_x1 + hx;
    const int cy = m_y1 + hy;
    for (int y = 0; y < m_mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_mask.scanLine(y));
        for (int x = 0; x < m_mask.width(); ++x) {
            bool hole = false;
            if (m_shape == kRectangle) {
                // Right and bottom are exclusive, matching the width x2 - x1 that the crop copies.
                hole = x >= m_x1 && x < m_x2 && y >= m_y1 && y < m_y2;
            } else if (m_shape == kEllipse && hx != 0 && hy != 0) {
                const double dx = double(x - cx);
                const double dy = double(y - cy);
                // A 100 by 50 frame at the origin has radii 50 and 25: pixel (50, 0) gives 0 + 1
                // and is kept, (0, 0) gives 2 and stays tinted. The check for zero radii above
                // prevents a division by zero.
                hole = dx * dx / (double(hx) * hx) + dy * dy / (double(hy) * hy) <= 1.0;
            }
            if (hole)
                line[x] = 0;
        }
    }
    if (m_maskItem != nullptr) {
        m_maskItem->setPixmap(QPixmap::fromImage(m_mask));
        m_maskItem->setPos(0, 0);
    }
    if (_scene != nullptr)
        _scene->update();
}

void AdjustTool::DrawModel(int shape)
{
    m_shape = shape;
    if (m_rect != nullptr) {
        m_rect->setVisible(shape == kRectangle);
        m_ellipse->setVisible(shape == kEllipse);
    }
    ReCalcAdjustGB();
}

void AdjustTool::MouseDown(QPoint, QPoint, Qt::MouseButtons) { m_pressed = true; }

void AdjustTool::MouseUp(QPoint, QPoint, Qt::MouseButtons)
{
    m_lineDrag = false;
    m_boxDrag = false;
    m_pressed = false;
    ReCalcAdjustGB();
}

void AdjustTool::MouseMove(QPoint pos, QPoint lastPos, Qt::MouseButtons buttons)
{
    // The order matters: edges get the first claim, and the frame is tried only if LineMove
    // returns false. A continuing edge drag also returns false, so m_lineDrag is tested to keep
    // its resize cursor.
    if (!LineMove(pos, lastPos, buttons) && !RectBoxMove(pos, lastPos, buttons) && !m_lineDrag && _view != nullptr)
        _view->unsetCursor();
    if (m_rect != nullptr) {
        m_rect->setRect(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1);
        m_ellipse->setRect(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1);
        placeHandles();
        if (_scene != nullptr)
            _scene->update();
    }
}

bool AdjustTool::LineMove(QPoint pos, QPoint lastPos, Qt::MouseButtons)
{
    if (m_boxDrag)
        return false;
    bool hit = false;
    if (!m_lineDrag) {
        const struct {
            Edge edge;
            QPoint a, b;
            Qt::CursorShape cursor;
        } edges[] = {
            {kBottom, {m_x1, m_y2}, {m_x2, m_y2}, Qt::SizeVerCursor},
            {kLeft, {m_x1, m_y1}, {m_x1, m_y2}, Qt::SizeHorCursor},
            {kTop, {m_x1, m_y1}, {m_x2, m_y1}, Qt::SizeVerCursor},
            {kRight, {m_x2, m_y1}, {m_x2, m_y2}, Qt::SizeHorCursor},
        };
        // The first edge within reach wins, so near the bottom left corner the bottom edge is
        // taken.
        for (const auto& e : edges) {
            const float d = lineDistance(e.a, e.b, pos);
            if (d < 0 || d > kAdjustGrab)
                continue;
            if (_view != nullptr)
                _view->setCursor(e.cursor);
            m_edge = e.edge;
            if (m_pressed)
                m_lineDrag = true;
            hit = true;
            break;
        }
        if (!m_lineDrag)
            return hit;
    }
    switch (m_edge) {
    case kBottom: m_y2 += pos.y() - lastPos.y(); break;
    case kLeft: m_x1 += pos.x() - lastPos.x(); break;
    case kTop: m_y1 += pos.y() - lastPos.y(); break;
    case kRight: m_x2 += pos.x() - lastPos.x(); break;
    default: break;
    }
    // Whichever side was dragged across, the left one gives way first. With x2 = 100 and x1
    // dragged to 120, x1 becomes 90; with x1 = 50 and x2 dragged to 30, x1 becomes 20.
    if (m_x1 > m_x2)
        m_x1 = std::max(0, m_x2 - kAdjustMinSide);
    else if (m_x1 < 0)
        m_x1 = 0;
    if (m_y1 > m_y2)
        m_y1 = std::max(0, m_y2 - kAdjustMinSide);
    else if (m_y1 < 0)
        m_y1 = 0;
    if (m_y2 < m_y1)
        m_y2 = m_y1 + kAdjustMinSide;
    m_y2 = std::min(m_y2, _img.height());
    // Reached when x2 went negative: for x2 = -5, x1 was set to 0 above and x2 becomes 10. The
    // image width still caps the result.
    if (m_x2 < m_x1)
        m_x2 = m_x1 + kAdjustMinSide;
    m_x2 = std::min(m_x2, _img.width());
    return hit;
}

bool AdjustTool::RectBoxMove(QPoint pos, QPoint lastPos, Qt::MouseButtons)
{
    if (m_lineDrag)
        return false;
    const QRectF inner(m_x1 + kAdjustMinSide, m_y1 + kAdjustMinSide, m_x2 - m_x1 - kAdjustMinSide,
                       m_y2 - m_y1 - kAdjustMinSide);
    const bool inside = inner.contains(pos);
    if (inside) {
        if (_view != nullptr)
            _view->setCursor(Qt::SizeAllCursor);
        if (m_pressed)
            m_boxDrag = true;
    }
    if (!m_boxDrag)
        return inside;
    int dx = pos.x() - lastPos.x();
    int dy = pos.y() - lastPos.y();
    const int w = _img.width();
    const int h = _img.height();
    // A step that would push either side out of the image is dropped whole for that axis, which
    // preserves the frame's size. In a 100 wide image, a frame from 20 to 60 moved by 50 stays
    // put, while its vertical step still counts.
    if (m_x1 + dx < 0 || m_x1 + dx > w)
        dx = 0;
    if (m_y1 + dy < 0 || m_y1 + dy > h)
        dy = 0;
    if (m_x2 + dx < 0 || m_x2 + dx > w)
        dx = 0;
    if (m_y2 + dy < 0 || m_y2 + dy > h)
        dy = 0;
    m_x1 += dx;
    m_x2 += dx;
    m_y1 += dy;
    m_y2 += dy;
    return true;
}

QImage AdjustTool::MakeImg() { return _img.copy(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1); }

void AdjustTool::Apply()
{
    const QImage part = _img.copy(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1);
    QImage result;
    if (m_shape == kRectangle) {
        result = part;
    } else if (m_shape == kEllipse) {
        result = QImage(part.size(), part.format());
        // A new QImage has undefined pixels, and the clipped drawing below covers only the
        // ellipse.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        QPainterPath clip;
        clip.addEllipse(0, 0, part.width(), part.height());
        painter.setClipPath(clip, Qt::ReplaceClip);
        painter.setPen(Qt::NoPen);
        painter.drawImage(0, 0, part);
    }
    commit(result, true);
}

// A crop changes the image size, so the frame and mask must be reset to the new bounds. Flips keep
// the size, so both remain valid.
void AdjustTool::commit(const QImage& image, bool resetFrame)
{
    _img = image;
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(image, true);
    if (resetFrame)
        ReInit(image);
}

// The frame does not flip along: in a 100 wide image, a frame from 0 to 30 then holds the former
// columns 70 to 99.
void AdjustTool::AdjustFlipX() { commit(_img.mirrored(true, false), false); }

void AdjustTool::AdjustFlipY() { commit(_img.mirrored(false, true), false); }
