// One annotation frame per tool, in the shape of the button that made the tool.
#include "AnnotateTool_Rect.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

namespace {

// The handle rectangle runs from -10 to 0 on both axes, so an item's position is the handle's
// bottom right corner. MouseUp relies on this when it places the handles.
constexpr int kAnnotateHandle = 10;
// A polygon closes on a press this close to its first vertex.
constexpr int kAnnotateCloseDistance = 10;

}  // namespace

// Takes each handle out of the scene before deleting it, then lets Apply do the same for the
// frame. A scene that was set must still exist at this point.
AnnotateTool_Rect::~AnnotateTool_Rect()
{
    for (QGraphicsRectItem*& h : m_handles) {
        if (h != nullptr && _scene != nullptr)
            _scene->removeItem(h);
        delete h;
        h = nullptr;
    }
    Apply();
}

QGraphicsRectItem* AnnotateTool_Rect::handle(int index) const
{
    return index >= 0 && index < 4 ? m_handles[index] : nullptr;
}

// Creates the four handles once and keeps them hidden until a drag ends. The scene is used here
// without a null check, unlike in the later methods.
void AnnotateTool_Rect::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
    for (QGraphicsRectItem*& h : m_handles) {
        h = new QGraphicsRectItem(-kAnnotateHandle, -kAnnotateHandle, kAnnotateHandle, kAnnotateHandle);
        h->setPen(QPen());
        h->setBrush(QBrush(Qt::black, Qt::SolidPattern));
        h->setVisible(false);
        scene->addItem(h);
    }
    ReInit(image);
}

void AnnotateTool_Rect::ReInit(const QImage&)
{
    for (QGraphicsRectItem* h : m_handles)
        if (h != nullptr)
            h->setVisible(false);
}

// A rectangle or ellipse press counts only while there is no frame; further presses leave the
// existing one alone until Apply has removed it. Polygon presses go to polygonPress, which keeps
// its own state.
void AnnotateTool_Rect::MouseDown(QPoint pos, QPoint, Qt::MouseButtons buttons)
{
    if (m_shape == kPolygon) {
        polygonPress(pos, buttons);
    } else if (m_frame == nullptr) {
        m_dragging = true;
        if (m_shape == kEllipse)
            m_frame = new QGraphicsEllipseItem(0, 0, _img.width(), _img.height());
        else
            m_frame = new QGraphicsRectItem(0, 0, _img.width(), _img.height());
        m_frame->setPos(0, 0);
        if (_scene != nullptr)
            _scene->addItem(m_frame);
        m_start = pos;
        m_current = pos;
        // Start and current point are equal here, so the item shrinks from the picture's size to
        // an empty rectangle at the press point.
        dragFrame(pos);
    }
    if (_scene != nullptr)
        _scene->update();
}

// The casts are needed because the common base class has no setRect. A drag from (10, 20) to (60,
// 50) gives a rectangle 50 wide and 30 high at (10, 20).
void AnnotateTool_Rect::dragFrame(QPoint current)
{
    const QRectF r(m_start.x(), m_start.y(), current.x() - m_start.x(), current.y() - m_start.y());
    if (auto* rect = dynamic_cast<QGraphicsRectItem*>(m_frame))
        rect->setRect(r);
    else if (auto* ellipse = dynamic_cast<QGraphicsEllipseItem*>(m_frame))
        ellipse->setRect(r);
}

void AnnotateTool_Rect::polygonPress(QPoint pos, Qt::MouseButtons buttons)
{
    if (m_closed)
        return;
    auto* polygon = dynamic_cast<QGraphicsPolygonItem*>(m_frame);
    if (polygon == nullptr) {
        if (buttons != Qt::LeftButton)
            return;
        polygon = new QGraphicsPolygonItem();
        m_frame = polygon;
        if (_scene != nullptr)
            _scene->addItem(polygon);
        m_vertices = QPolygon();
        m_vertices << pos;
        m_dragging = true;
    } else {
        // With the first vertex at (100, 100), a press at (104, 105) is 4 + 5 = 9 away and closes
        // a polygon of three or more vertices; (106, 105) is 11 away and becomes a vertex. The
        // closing press itself is not stored.
        const bool nearFirst = (pos - m_vertices.first()).manhattanLength() <= kAnnotateCloseDistance;
        if (buttons == Qt::RightButton || (nearFirst && m_vertices.size() >= 3)) {
            m_closed = true;
            m_dragging = false;
        } else if (buttons == Qt::LeftButton) {
            m_vertices << pos;
        }
    }
    // Redraws from the stored vertices alone, which drops the preview edge that MouseMove added.
    polygon->setPolygon(QPolygonF(m_vertices));
}

void AnnotateTool_Rect::MouseMove(QPoint pos, QPoint, Qt::MouseButtons)
{
    if (!m_dragging)
        return;
    m_current = pos;
    if (m_shape == kPolygon) {
        // The edge to the pointer shows where the next vertex goes.
        if (auto* polygon = dynamic_cast<QGraphicsPolygonItem*>(m_frame))
            polygon->setPolygon(QPolygonF(QPolygon(m_vertices) << pos));
    } else {
        dragFrame(pos);
    }
    if (_scene != nullptr)
        _scene->update();
}

void AnnotateTool_Rect::MouseUp(QPoint, QPoint, Qt::MouseButtons)
{
    // Releasing the button does not end a polygon: m_dragging stays set between its presses so
    // that the preview edge keeps following the pointer.
    if (!m_dragging || m_shape == kPolygon)
        return;
    m_dragging = false;
    const int dx = m_current.x() - m_start.x();
    const int dy = m_current.y() - m_start.y();
    // The extra handle size puts the right and bottom handles outside the frame. For a drag from
    // (100, 100) to (200, 160) the right one is placed at (210, 130) and covers x 200 to 210,
    // while the left one at (100, 130) covers 90 to 100.
    m_handles[0]->setPos(m_start.x() + dx / 2, m_start.y());
    m_handles[1]->setPos(m_start.x() + dx + kAnnotateHandle, m_start.y() + dy / 2);
    m_handles[2]->setPos(m_start.x(), m_start.y() + dy / 2);
    m_handles[3]->setPos(m_start.x() + dx / 2, m_start.y() + dy + kAnnotateHandle);
    for (QGraphicsRectItem* h : m_handles)
        h->setVisible(true);
}

void AnnotateTool_Rect::Apply()
{
    if (m_frame != nullptr) {
        // removeItem hands the item back to the caller, so the delete that follows is this tool's
        // duty.
        if (_scene != nullptr)
            _scene->removeItem(m_frame);
        delete m_frame;
        m_frame = nullptr;
    }
    m_vertices.clear();
    m_closed = false;
    m_dragging = false;
}

void AnnotateTool_Rect::RectangleModel()
{
    Apply();
    m_mode = 0;
}
