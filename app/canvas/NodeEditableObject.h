// The drawn object whose nodes the node-editing tool edits (polylines and Bezier curves): the
// editing flags, the dispatch of the node-edit commands (one bit each) to the subclasses,
// and the bracket that makes a whole node drag one undoable document change.
#pragma once

#include "DrawObject.h"

#include <memory>

enum ControlPointEditMode : int { ControlPoint_Sharp = 0, ControlPoint_Smooth = 1, ControlPoint_Symmetric = 2 };

// The node-edit commands, as the main window's buttons send them.
enum NodeEditCommand : int {
    NodeEdit_Add = 1,
    NodeEdit_Remove = 2,
    NodeEdit_Fusion = 4,
    NodeEdit_Seperate = 8,
    NodeEdit_ToLine = 16,
    NodeEdit_ToArc = 32,
    NodeEdit_ToBezier = 64,
    NodeEdit_Sharp = 128,
    NodeEdit_Smooth = 256,
    NodeEdit_Symmetry = 512,
    NodeEdit_Reverse = 1024,
    NodeEdit_Closed = 2048,
    NodeEdit_Align = 4096,
};

class NodeEditableObject : public DrawObject {
    Q_OBJECT
public:
    explicit NodeEditableObject(QGraphicsItem* parent = nullptr);

    bool isCustomCollision() override { return m_editing; }

    virtual void nodeEditAdd(void*) {}
    virtual void nodeEditRemove(void*) {}
    virtual void nodeEditFusion(void*) {}
    virtual void nodeEditSeperate(void*) {}
    virtual void nodeEditToArc(void*) {}
    virtual void nodeEditToLine(void*) {}
    virtual void nodeEditToBezier(void*) {}
    virtual void nodeEditReverse(void*) {}
    virtual void nodeEditClosed(void*) {}
    virtual void nodeEditSharp(void*) {}
    virtual void nodeEditSmooth(void*) {}
    virtual void nodeEditSymmetry(void*) {}
    virtual void nodeEditAlign(void*) {}

    void setEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }
    // Switching on shows the node handles, switching off the frame handles again and
    // forgets the selected node and the control-point mode.
    void setEditing(bool on);
    bool isEditing() const { return m_editing; }
    void setToolDrawing(bool on) { m_toolDrawing = on; }
    bool isToolDrawing() const { return m_toolDrawing; }
    ControlPointEditMode controlPointMode() const { return m_controlPointMode; }
    void setControlPointMode(ControlPointEditMode mode) { m_controlPointMode = mode; }
    // The id of the handle clicked last, -1 for none.
    int currentNode() const { return m_currentNode; }

    // Runs one command (a single bit); other values and objects outside a document do nothing.
    void nodeEditAct(int command, void* data);

    // The undo bracket of a node drag: the drag changes only the object's own entity, and
    // endEdit puts the content before the drag back and commits the dragged content as one
    // document edit (or, refused, leaves the shape as it was).
    void beginEdit();
    void endEdit();

protected:
    // The document edit of a command: edited (a changed copy) becomes the content of the
    // object's entity as one undo step, when the user may edit. False when nothing was applied.
    bool commitEdited(const std::shared_ptr<ShapeEntity>& edited);

    // Several document changes of one command as one undo step, with the scene's notices held
    // back until the end, when the scene takes the document's shapes again.
    class GroupEdit {
    public:
        explicit GroupEdit(NodeEditableObject& object);
        ~GroupEdit();
        GroupEdit(const GroupEdit&) = delete;
        GroupEdit& operator=(const GroupEdit&) = delete;

    private:
        NodeEditableObject& m_object;
        class CanvasSceneLink* m_link = nullptr;
        std::shared_ptr<QovDoc> m_doc;
    };

    int m_currentNode = -1;
    bool m_editable = true;
    bool m_editing = false;
    bool m_toolDrawing = false;
    ControlPointEditMode m_controlPointMode = ControlPoint_Sharp;
    std::shared_ptr<ShapeEntity> m_editBackup;
};
