// The undo history of one document: recorded steps, action groups, undo and redo of any
// number of steps, and the runners through which every edit of the document is made.
#pragma once

#include "doc/actBaseEntity.h"
#include "doc/actGroupEntity.h"
#include "utils/mutex.h"
#include "utils/nonCopyable.h"

#include <deque>
#include <functional>
#include <memory>

class DocEntity;

// Locks: the history's mutex always comes before the content's locks (undo, redo, the
// runners, and the document's open and close), and no notification is raised while
// either is held, so a handler may read the document and its history.
class ActionMgr : utils::NonCopyable {
public:
    using ShapeOp = std::function<SdkError(ShapeList&)>;
    using MatrixOp = std::function<SdkError(MatrixAction&)>;

    explicit ActionMgr(DocEntity& doc);
    ~ActionMgr();

    // Records a step: into the open group, or onto the undo list (emptying the redo list
    // and trimming the oldest steps beyond the limit). Always 0.
    SdkError addUndo(std::shared_ptr<ActBaseEntity> action);

    // Closes (and records) a group still open, then opens a new one; groups do not nest.
    SdkError startActionGroup();
    // Records the open group as one step when it holds any; an empty group leaves no trace.
    void finishActionGroup();
    bool isActionGroupStarted() const;

    // Up to n steps. 0x230002 while a group is open, 1 with nothing to do. When a step
    // fails, its code is returned and the steps already taken stay taken and are reported.
    SdkError undo(unsigned long n);
    SdkError redo(unsigned long n);

    // The kinds of the recorded steps, oldest first; read without the lock.
    const std::deque<ActionType>& undoList() const { return m_undoKinds; }
    const std::deque<ActionType>& redoList() const { return m_redoKinds; }
    unsigned long undoListSize() const;
    unsigned long redoListSize() const;
    // The caller holds the mutex or is the destructor.
    void clearUndoList();
    void clearRedoList();
    // Both lists; no notification.
    void clearHistory();
    // 0 is no limit. Applied when the next single step is recorded.
    void setHistoryMaxSize(unsigned long n);

    // The runners. Each records what its step needs to be reversed, runs op under the
    // shape-list lock, records the step and raises the notifications once the locks are
    // released. op gets an empty list for the shapes it produced.
    SdkError doShapeChangeAction(ActionType type, const ShapeList& shapes, const ShapeOp& op);
    SdkError doShapeCreateAction(ActionType type, const ShapeList& shapes, const ShapeOp& op);
    // 0x230003 when a shape is not in the document.
    SdkError doShapeDeleteAction(ActionType type, const ShapeList& shapes, const ShapeOp& op);
    // 0x230003 when a shape is not in the document, unless type is kActionAddShape.
    SdkError doShapeListChangeAction(ActionType type, const ShapeList& shapes, const ShapeOp& op);
    // As the list change for the check. op fills the record, including how many shapes it
    // transformed; exactly those are recorded, whatever op returns.
    SdkError doShapeMatrixChangeAction(ActionType type, const ShapeList& shapes, const MatrixOp& op);

    // For the document's open and close, which clear the history under the content locks.
    utils::Mutex& mutex() const { return m_mutex; }

private:
    // With the mutex held; whether the history notification is due.
    bool record(std::shared_ptr<ActBaseEntity> action);
    SdkError step(bool backwards, unsigned long n);
    template <class Action>
    std::shared_ptr<Action> makeAction(ActionType type);
    // The runners whose actions keep the whole shape list before and after the operation.
    template <class Action>
    SdkError runListAction(ActionType type, const ShapeList& shapes, const ShapeOp& op, bool shapesMustBeListed);
    // Marks the content changed and raises the notifications of a recorded edit.
    void afterEdit(bool historyChanged, const ShapeList& changed);

    DocEntity& m_doc;
    std::deque<std::shared_ptr<ActBaseEntity>> m_undo;
    std::deque<std::shared_ptr<ActBaseEntity>> m_redo;
    std::deque<ActionType> m_undoKinds;
    std::deque<ActionType> m_redoKinds;
    std::shared_ptr<ActGroupEntity> m_group;
    mutable utils::Mutex m_mutex;
    unsigned long m_maxSize = 0;
};
