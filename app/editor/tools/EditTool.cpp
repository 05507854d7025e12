// The node-editing tool.
#include "EditTool.h"

#include "canvas/NodeEditableObject.h"
#include "canvas/handles/RubberCollisionItem.h"
#include "editor/DrawToolInteractive.h"
#include "editor/Scene.h"

#include <QGraphicsSceneMouseEvent>

// Routes mouse gestures either to the handles of one node-editable object or to a rubber band that
// changes the selection. A move with no button held stores the handle under the mouse in
// s_dragHandle, and the press, drag and release that follow branch on it, -1 meaning no handle.
// s_mouseAct tells a click (1) from a drag (2). An edit is opened by the first permitted step of a
// handle drag and closed at the release.
EditTool::EditTool() : DrawTool(Tool_Edit) { m_rubber = new RubberCollisionItem(nullptr); }

EditTool::~EditTool()
{
    // The tool created the rubber band without a parent item, so it takes the band out of its
    // scene and deletes it itself.
    removeItem(m_rubber);
    delete m_rubber;
    m_obj.reset();
}

void EditTool::enter(Scene* scene) { setSelectedObj(scene); }

void EditTool::removeObj()
{
    if (m_obj)
        m_obj->setEditing(false);
    m_obj.reset();
}

void EditTool::setSelectedObj(Scene* scene)
{
    // The previous object leaves editing mode first, even when the new selection yields no object
    // to edit.
    removeObj();
    if (scene == nullptr)
        return;
    const InteractiveObjectList selected = scene->selectedObjList(false);
    // The cast gives null for a selected object of another class; the mask sent below is then 0.
    if (selected.size() == 1)
        m_obj = qSharedPointerDynamicCast<NodeEditableObject>(selected.front());
    DrawToolInteractive::instance()->setNodeEditMask(m_obj ? m_obj->nodeEditMask() : 0);
    if (m_obj)
        m_obj->setEditing(true);
}

void EditTool::quit()
{
    removeObj();
    removeItem(m_rubber);
    m_rubber->setRect(QRectF());
    m_onHandle = m_dragging = m_refused = false;
    // A handle index has no meaning without its object, so a later press must not find the old one
    // here.
    s_dragHandle = -1;
}

// True while a drag that began off the handles spans an area; snapsToGrid turns snapping off for
// that time.
bool EditTool::isPicking() const { return s_dragHandle == -1 && s_mouseAct == 2; }

void EditTool::nodeEditAct(int command, void* arg)
{
    if (m_obj)
        m_obj->nodeEditAct(command, arg);
}

bool EditTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_onHandle = m_dragging = m_refused = false;
    if (s_dragHandle == -1) {
        addItem(scene, m_rubber);
        m_rubber->setVisible(false);
        return false;
    }
    if (!m_obj)
        return false;
    m_onHandle = true;
    // The first drag step is measured from the press point.
    m_lastStep = mouseDownPosition();
    return false;
}

bool EditTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->buttons() == Qt::NoButton) {
        // Without an object there is no handle to grab: a press then starts a selection.
        s_dragHandle = m_obj ? m_obj->collides(mouseCurrentPosition()) : -1;
        return false;
    }
    if (event->buttons() != Qt::LeftButton)
        return false;
    if (s_dragHandle != -1) {
        if (m_obj && m_onHandle && !m_dragging && !m_refused && s_mouseAct == 2) {
            // A drag changes the document: the right is asked once, where the drag starts,
            // so that choosing a handle by a click is never refused.
            m_refused = !scene->mayEditDoc();
            if (!m_refused) {
                m_dragging = true;
                m_obj->beignTransformDrawing();
                m_obj->beginEdit();
            }
        }
        if (m_obj && m_dragging && s_mouseAct == 2) {
            const QPointF to = mouseCurrentPosition();
            // Each step passes only the movement since the last one: after a press at x = 0, moves
            // to 3 and then 5 are sent as 0 to 3 and 3 to 5.
            m_obj->collisionControl(s_dragHandle, m_lastStep, to, nullptr);
            m_lastStep = to;
        }
    } else if (s_mouseAct == 2 && m_rubber->scene() != nullptr) {
        if (!m_rubber->isVisible())
            m_rubber->setVisible(true);
        m_rubber->setRect(rectOfPress2CurrentPosition());
        m_rubber->update();
    }
    return true;
}

bool EditTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Saved before the flags are cleared, because closing the edit below depends on it.
    const bool dragged = m_dragging;
    m_onHandle = m_dragging = m_refused = false;
    if (s_dragHandle == -1) {
        if (s_mouseAct == 1)
            scene->selectPointFByPath(mouseCurrentPosition(), true);
        else if (s_mouseAct == 2)
            scene->selectRectF(rectOfPress2CurrentPosition());
        removeItem(m_rubber);
        m_rubber->setRect(QRectF());
        // The scene's selection may just have changed, so the object to edit is taken from it
        // anew.
        if (s_mouseAct == 1 || s_mouseAct == 2)
            setSelectedObj(scene);
        return false;
    }
    if (!m_obj)
        return false;
    if (s_mouseAct == 1) {
        // A click only chooses the handle.
        if (CollisionItem* handle = m_obj->collision(s_dragHandle))
            DrawToolInteractive::instance()->setNodeEditMask(handle->nodeEditBits() | m_obj->nodeEditMask());
    } else if (s_mouseAct == 2 && dragged) {
        // Reached only if the first step opened the edit; a refused drag has nothing to close.
        m_obj->endTransformDrawing();
        m_obj->endEdit();
    }
    return false;
}

bool EditTool::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event, Scene*)
{
    if (event->button() != Qt::LeftButton || !m_obj || s_dragHandle == -1)
        return false;
    m_obj->colisionMouseEvent(s_dragHandle, event, nullptr);
    return false;
}
