// The Bezier tool.
#include "BezierTool.h"

#include "PathToolMenu.h"
#include "canvas/BezierObject.h"
#include "canvas/handles/CollisionPathItem.h"
#include "canvas/handles/VertexCollisionItem.h"
#include "editor/CanvasView.h"
#include "editor/Scene.h"

#include <QGraphicsSceneMouseEvent>

namespace {

const QColor kDrawingColour(155, 155, 255);

VertexCollisionItem* newBezierMarker()
{
    auto* marker = new VertexCollisionItem(nullptr, -1, 6, 6);
    marker->setColorB(kDrawingColour);
    return marker;
}

// Reflects p through a centre point: (13, 4) about (10, 0) gives (7, -4). Applying it twice
// returns the original point.
PointF2d mirrored(PointF2d about, PointF2d p) { return PointF2d(2 * about.x - p.x, 2 * about.y - p.y); }

}  // namespace

BezierTool::BezierTool() : DrawTool(Tool_Bezier), m_preview(std::make_unique<BezierObject>())
{
    m_preview->setToolDrawing(true);
    m_preview->setEditing(true);
    m_downMarker = newBezierMarker();
    m_currentMarker = newBezierMarker();
    m_handleLine = new CollisionPathItem(nullptr, -1);
    m_handleLine->setColorA(kDrawingColour);
    m_handleLine->setColorB(kDrawingColour);
    m_handleLine->setPenStyle(Qt::DashLine);
}

BezierTool::~BezierTool()
{
    // Takes the items off the scene and drops the unfinished curve before the markers and the
    // handle line, which the tool owns, are deleted.
    quit();
    delete m_downMarker;
    delete m_currentMarker;
    delete m_handleLine;
}

void BezierTool::quit()
{
    m_startPlaced = false;
    removeItem(m_preview.get());
    removeItem(m_downMarker);
    removeItem(m_currentMarker);
    removeItem(m_handleLine);
    m_bezier.segments.clear();
}

void BezierTool::setHandleLine()
{
    QPainterPath line(mouseDownPosition());
    line.lineTo(mouseCurrentPosition());
    m_handleLine->prepareChange();
    m_handleLine->setPath(line);
}

void BezierTool::setProp(BezierObject* object, bool closed)
{
    if (s_snapGrid) {
        const QPointF c = mouseCurrentPosition();
        const QPointF p = mouseDownPosition();
        m_currentMarker->move(c.x(), c.y(), true);
        m_downMarker->move(p.x(), p.y(), true);
    }
    setHandleLine();
    // The closed flag goes into a copy, so the curve being drawn stays open and can still be
    // extended.
    DS_Bezier record = m_bezier;
    record.closed = closed;
    BezierObject::setProp(std::static_pointer_cast<BezierEntity>(object->sdk_shape()), record);
    object->showDrawingRecord(record);
}

bool BezierTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::LeftButton)
        return true;
    const PointF2d p = mouseDownPosition2d();
    if (m_bezier.count() == 0) {
        addItem(scene, m_preview.get());
        m_preview->setCollisionState(CollisionState_Shown);
        // The first press knows only the start, so all four points sit on it until the second
        // press supplies the end.
        m_bezier.push(BezierSegment(3, p, p, p, p));
        m_startPlaced = true;
        if (s_snapGrid) {
            addItem(scene, m_downMarker);
            addItem(scene, m_currentMarker);
        }
    } else if (m_startPlaced) {
        // The second press completes the first segment instead of adding another.
        m_bezier.setBezierPoint2(m_bezier.count() - 1, p);
        m_startPlaced = false;
    } else {
        const BezierSegment& last = m_bezier.segments.back();
        const PointF2d end = last.points[3];
        // The new segment leaves the node opposite to the way the last one arrived, which keeps
        // the curve smooth. With the node at (10, 0) and an incoming control point at (7, -4), the
        // outgoing one is (13, 4), where the drag ended. Both values are worked out from the old
        // segment before the list grows, as growing may move its elements.
        m_bezier.push(BezierSegment(3, end, mirrored(end, last.points[2]), p, p));
        setHandleLine();
        addItem(scene, m_handleLine);
    }
    m_bezier.curIndex = m_bezier.count() - 1;
    setProp(m_preview.get(), false);
    return true;
}

void BezierTool::followCurrentPoint(BezierObject* object)
{
    if (s_snapGrid) {
        const QPointF c = mouseCurrentPosition();
        m_currentMarker->move(c.x(), c.y(), true);
    }
    if (m_bezier.count() == 0)
        return;
    setHandleLine();
    BezierSegment& last = m_bezier.segment(m_bezier.count() - 1);
    last.points[2] = mirrored(last.points[3], mouseCurrentPosition2d());
    BezierObject::setProp(std::static_pointer_cast<BezierEntity>(object->sdk_shape()), m_bezier);
    object->showDrawingRecord(m_bezier);
}

bool BezierTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene*)
{
    // Needs the left button alone, and at least two presses: until the curve has an end node there
    // is no tangent to pull.
    if (event->buttons() == Qt::LeftButton && !m_startPlaced)
        followCurrentPoint(m_preview.get());
    return true;
}

bool BezierTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    // Nodes are placed on the press, so a left release has nothing to do; only a right click ends
    // the curve.
    if (event->button() != Qt::RightButton)
        return true;
    if (m_bezier.count() == 0) {
        leaveCurrentTool();
        return true;
    }
    const path_tool_menu::Choice choice = path_tool_menu::ask(scene->view(), event->screenPos());
    // Closing the menu without a choice keeps the curve, and drawing goes on.
    if (choice == path_tool_menu::Choice_None)
        return true;
    if (choice != path_tool_menu::Choice_Cancel) {
        // The document gets a fresh object, and the preview stays with the tool. This has to come
        // before quit(), which empties the segments that setProp copies.
        auto curve = QSharedPointer<BezierObject>::create();
        setProp(curve.data(), choice == path_tool_menu::Choice_Closed);
        scene->addObject(curve, true);
    }
    quit();
    leaveCurrentTool();
    return true;
}
