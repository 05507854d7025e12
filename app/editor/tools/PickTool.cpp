// The pick tool.
#include "PickTool.h"

#include "canvas/InteractiveObject.h"
#include "canvas/handles/RubberCollisionItem.h"
#include "canvas/handles/VertexCollisionItem.h"
#include "editor/CanvasView.h"
#include "editor/Scene.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/UserPermission.h"
#include "widgets/CMessageBox.h"

#include <QGraphicsSceneMouseEvent>

// Runs selection and dragging as a small state machine held in s_pickType and s_dragHandle. While
// no button is down, hover looks up the live object and the handle under the mouse. A press turns
// that handle into a gesture, moves feed positions to the object's collisionControl, and the
// release ends the gesture, or carries out the selection, and resets everything through quit. A
// press therefore relies on the preceding hover for both the object and the handle.
PickTool::PickType PickTool::s_pickType = PickTool::PickNone;

PickTool::PickTool() : DrawTool(Tool_Pick)
{
    m_rubber = new RubberCollisionItem(nullptr);
    m_snapMarker = new VertexCollisionItem(nullptr, -1, 6, 6);
    m_snapMarker->setColorB(QColor(155, 155, 255));
}

PickTool::~PickTool()
{
    removeItem(m_rubber);
    removeItem(m_snapMarker);
    delete m_rubber;
    delete m_snapMarker;
    releaseObject();
}

// The selection box wins over a single object. The QPointer turns null when the box is destroyed,
// so callers must expect null.
InteractiveObject* PickTool::liveObject() const { return m_box ? m_box.data() : m_obj.data(); }

void PickTool::releaseObject()
{
    m_obj.reset();
    m_box.clear();
}

void PickTool::quit()
{
    releaseObject();
    removeItem(m_rubber);
    removeItem(m_snapMarker);
    // Empties the band, so that the next selection does not start with the old rectangle.
    m_rubber->setRect(QRectF());
    s_pickType = PickNone;
    // Forgetting the handle makes the next hover see a change and set the cursor anew.
    s_dragHandle = -1;
}

void PickTool::acquireObject(Scene* scene)
{
    // Both references are cleared first, so at most one of them is set and a stale object never
    // remains live.
    releaseObject();
    if (InteractiveObject* box = scene->selectionBoxObj()) {
        m_box = box;
        return;
    }
    const InteractiveObjectList selected = scene->selectedObjList(false);
    if (selected.size() == 1 && selected.front()->isItemVisible() && !selected.front()->isLock())
        m_obj = selected.front();
}

void PickTool::hover(Scene* scene)
{
    acquireObject(scene);
    InteractiveObject* obj = liveObject();
    const QPointF at = mouseCurrentPosition();
    int handle = -1;
    if (obj != nullptr) {
        handle = obj->collides(at);
        // Also called with -1, which lets the object drop the highlight of a handle the mouse has
        // left.
        obj->selectCollision(handle, true);
        // One pixel of slack around the body, so that its very edge can be grabbed.
        const float slack = scene->view() ? float(scene->view()->sizeMapToScene(1)) : 0.0f;
        const QRectF body = obj->range().adjusted(-slack, -slack, slack, slack);
        // The body is tried only after the handles, so a handle lying over the body takes
        // precedence.
        if (handle == -1 && body.contains(at))
            handle = kHandleBody;
    }
    // The cursor is touched only when the handle changes, not on every mouse move.
    if (handle == s_dragHandle)
        return;
    s_dragHandle = handle;
    QCursor cursor = toolCursor(Tool_Pick);
    if (obj != nullptr) {
        QCursor own;
        if (obj->collisonCursor(handle, own))
            cursor = own;
    }
    if (CanvasView* view = scene->view())
        view->setCursor(cursor);
}

bool PickTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() == Qt::RightButton) {
        s_pickType = PickNone;
        s_dragHandle = -1;
        return false;
    }
    if (event->button() != Qt::LeftButton)
        return false;
    // Nothing under the mouse: the press starts an area selection. The band stays hidden until a
    // real drag, so a plain click shows no rectangle.
    if (s_pickType == PickNone && s_dragHandle == -1) {
        s_pickType = PickRubberBand;
        releaseObject();
        addItem(scene, m_rubber);
        m_rubber->setVisible(false);
        return true;
    }
    s_pickType = PickNone;
    InteractiveObject* obj = liveObject();
    if (obj == nullptr)
        return true;
    // The right is asked where the drag would start, so a refused user sees it at once.
    if (CUiPropertyObj::isItemHasPermision(PermissionFileEdit)) {
        CMessageBox::showMes(scene->view(), CUiPropertyObj::hasNoPermissionString(PermissionFileEdit),
                             CMessageBox::MSG_STRING_TIP(), 8);
        return true;
    }
    const int handle = s_dragHandle;
    // Handle numbers choose the gesture: 0 to 7 scale, 8 to 11 rotate, 12 to 15 shear, then the
    // body and the object's own handles. Handle 9, for example, starts PickRotate with the point
    // opposite to it as the anchor.
    if (handle >= 0 && handle <= 7) {
        s_pickType = PickScale;
        // With the vertex at (10, 10) and the press at (12, 12) the offset is (-2, -2); a pointer
        // at (20, 20) then drags the edge to (18, 18), so the frame does not jump on the first
        // move.
        m_grabOffset = obj->rectVertex().vertex(SelectionVertex(handle)) - mouseDownPosition();
    } else if (handle >= 12 && handle <= 15) {
        s_pickType = PickShear;
        m_anchor = obj->opposite(handle, nullptr);
    } else if (handle >= 8 && handle <= 11) {
        s_pickType = PickRotate;
        m_anchor = obj->opposite(handle, nullptr);
    } else if (handle == kHandleBody) {
        s_pickType = PickMove;
        if (s_snapGrid) {
            addItem(scene, m_snapMarker);
            m_snapMarker->item()->setVisible(false);
        }
    } else if (handle >= kHandleNodeBase) {
        // The object handles its own handles from the first step.
        s_pickType = PickCustom;
    }
    // Depends on the order of the enum: move, scale, shear and rotate lie between the two bounds,
    // while PickCustom lies outside.
    if (s_pickType >= PickMove && s_pickType <= PickRotate)
        obj->beignTransformDrawing();
    return true;
}

bool PickTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (s_pickType == PickNone && event->buttons() == Qt::NoButton) {
        hover(scene);
        return false;
    }
    // An exact comparison: a second button held along with the left one suspends the drag.
    if (event->buttons() != Qt::LeftButton)
        return true;
    InteractiveObject* obj = liveObject();
    switch (s_pickType) {
    case PickRubberBand:
        // s_mouseAct separates a drag (2) from a click (1), here as in the release handler.
        if (s_mouseAct == 2) {
            if (!m_rubber->isVisible())
                m_rubber->setVisible(true);
            m_rubber->setRect(rectOfPress2CurrentPosition());
            m_rubber->update();
        }
        break;
    case PickMove:
        if (obj == nullptr)
            break;
        if (s_snapGrid) {
            // Snapping carries the frame's centre onto the snapped mouse position.
            const QPointF at = mouseCurrentPosition();
            m_snapMarker->move(at.x(), at.y(), true);
            if (!m_snapMarker->isVisible())
                m_snapMarker->setVisible(true);
            obj->collisionControl(kHandleBody, obj->range().center(), at, &m_anchor);
        } else {
            // Start and end are measured from the press each time, unlike the increments used for
            // PickCustom.
            obj->collisionControl(kHandleBody, mouseDownPosition(), mouseCurrentPosition(), &m_anchor);
        }
        break;
    case PickScale:
        if (obj != nullptr)
            obj->collisionControl(s_dragHandle, mouseDownPosition(), mouseCurrentPosition() + m_grabOffset, &m_anchor);
        break;
    case PickShear:
    case PickRotate:
        if (obj != nullptr)
            obj->collisionControl(s_dragHandle, mouseDownPosition(), mouseCurrentPosition(), &m_anchor);
        break;
    case PickCustom:
        // Object handles move by increments, from the previous move.
        if (obj != nullptr)
            obj->collisionControl(s_dragHandle, mouseLastMovePosition(), mouseCurrentPosition(), nullptr);
        break;
    default: break;
    }
    return true;
}

bool PickTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() == Qt::RightButton) {
        // The menu opens where the press was, not where the button came up.
        if (CanvasView* view = scene->view())
            actMouseRightMenu(view->viewport()->mapToGlobal(view->mapFromScene(mouseDownPosition())), scene);
        return false;
    }
    if (event->button() != Qt::LeftButton)
        return false;
    InteractiveObject* obj = liveObject();
    // The range reaches to PickCustom here, so object-specific drags are ended as well.
    if (s_pickType >= PickMove && s_pickType <= PickCustom && obj != nullptr) {
        obj->endTransformDrawing();
        // A click on a frame handle switches between the scale handles and the rotate and
        // shear handles instead of transforming.
        if (s_mouseAct == 1 && s_dragHandle >= 0 && s_dragHandle <= 15)
            obj->toggleVertexShifted();
    } else if (s_pickType == PickRubberBand) {
        // A click selects at a point, with exactly Ctrl held passed on as a flag; Ctrl together
        // with Shift does not count. A drag selects by rectangle.
        if (s_mouseAct == 1)
            scene->selectPointF(mouseCurrentPosition(), event->modifiers() == Qt::ControlModifier);
        else
            scene->selectRectF(rectOfPress2CurrentPosition());
    }
    if (CanvasView* view = scene->view())
        view->setCursor(toolCursor(Tool_Pick));
    // Comes last because it releases the live object that obj points to.
    quit();
    return true;
}
