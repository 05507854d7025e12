// Node-editable objects.
#include "NodeEditableObject.h"

#include "CanvasSceneLink.h"
#include "GeometricObjectSupport.h"
#include "doc/actionMgr.h"
#include "qovlink/qovDoc.h"

// Routes node-edit commands to virtual handlers that a subclass may override, and offers two ways
// to turn node changes into undo steps. A drag runs between beginEdit, which keeps a copy of the
// entity, and endEdit, which restores that copy before committing the dragged content through
// commitEdited. A command that makes several document changes holds a GroupEdit for its duration,
// whose constructor and destructor pair the signal blocking with the action group.
NodeEditableObject::NodeEditableObject(QGraphicsItem* parent) : DrawObject(parent) {}

void NodeEditableObject::setEditing(bool on)
{
    if (!m_editable)
        return;
    // The comparison has to come before m_editing is overwritten. The collision state is set again
    // only on a real switch, because isCustomCollision answers from m_editing.
    const bool changed = on != m_editing;
    m_editing = on;
    if (!on) {
        m_currentNode = -1;
        m_controlPointMode = ControlPoint_Sharp;
    }
    if (changed)
        setCollisionState(collisionState());
}

void NodeEditableObject::nodeEditAct(int command, void* data)
{
    if (!sdk_doc() || !sdk_shape())
        return;
    switch (command) {
    case NodeEdit_Add: nodeEditAdd(data); break;
    case NodeEdit_Remove: nodeEditRemove(data); break;
    case NodeEdit_Fusion: nodeEditFusion(data); break;
    case NodeEdit_Seperate: nodeEditSeperate(data); break;
    case NodeEdit_ToLine: nodeEditToLine(data); break;
    case NodeEdit_ToArc: nodeEditToArc(data); break;
    case NodeEdit_ToBezier: nodeEditToBezier(data); break;
    case NodeEdit_Reverse: nodeEditReverse(data); break;
    case NodeEdit_Closed: nodeEditClosed(data); break;
    case NodeEdit_Align: nodeEditAlign(data); break;
    // The mode is stored before the handler runs, so an override can already read it. The three
    // control-point commands pass no data on.
    case NodeEdit_Sharp:
        m_controlPointMode = ControlPoint_Sharp;
        nodeEditSharp(nullptr);
        break;
    case NodeEdit_Smooth:
        m_controlPointMode = ControlPoint_Smooth;
        nodeEditSmooth(nullptr);
        break;
    case NodeEdit_Symmetry:
        m_controlPointMode = ControlPoint_Symmetric;
        nodeEditSymmetry(nullptr);
        break;
    default: break;
    }
}

void NodeEditableObject::beginEdit()
{
    if (std::shared_ptr<ShapeEntity> entity = sdk_shape())
        m_editBackup = entity->clone(true);
}

void NodeEditableObject::endEdit()
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity || !sdk_doc())
        return;
    // The dragged content is copied first, since assign then overwrites the entity with the
    // content from beginEdit. The commit therefore starts from the state before the drag.
    std::shared_ptr<ShapeEntity> edited = entity->clone(true);
    if (m_editBackup)
        entity->assign(*m_editBackup);
    if (!commitEdited(edited)) {
        // Refused: the shape keeps its content from before the drag, and shows it.
        sdk_setShape(entity);
    }
}

bool NodeEditableObject::commitEdited(const std::shared_ptr<ShapeEntity>& edited)
{
    return geometric_object::applyToDoc(*this, edited);
}

NodeEditableObject::GroupEdit::GroupEdit(NodeEditableObject& object)
    : m_object(object), m_link(CanvasSceneLink::of(object.scene())), m_doc(object.sdk_doc())
{
    if (m_link != nullptr)
        m_link->blockSceneSignals(true);
    if (m_doc)
        m_doc->actionMgr().startActionGroup();
}

NodeEditableObject::GroupEdit::~GroupEdit()
{
    // This undoes the constructor's steps in reverse order: the action group is closed first, then
    // the signals are released, and only then does the scene read the finished document.
    if (m_doc)
        m_doc->actionMgr().finishActionGroup();
    if (m_link != nullptr) {
        m_link->blockSceneSignals(false);
        m_link->rereadDocument({});
    }
    // The object takes its shape's new content even when the notices were held back.
    if (std::shared_ptr<ShapeEntity> own = m_object.sdk_shape())
        m_object.sdk_setShape(own);
}
