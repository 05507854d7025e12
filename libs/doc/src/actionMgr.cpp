// The undo history and the runners of a document's edits.
#include "doc/actionMgr.h"

#include "doc/actShapeChangeEntity.h"
#include "doc/actShapeCreateEntity.h"
#include "doc/actShapeDeleteEntity.h"
#include "doc/actShapeListChangeEntity.h"
#include "doc/actShapeMatrixChangeEntity.h"
#include "doc/document.h"
#include "utils/logger.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

// Keeps a document's undo and redo lists and runs the edits that feed them. An edit runner
// allocates its action, locks the history and then the shapes, saves the state around a callback
// and passes the action to record. That puts it in the open group if there is one, otherwise on
// the undo list. Undo and redo share one routine that moves actions from one list to the other.
// m_mutex is taken before the content locks, and listeners are notified after both are released.
constexpr const char* kModule = "doc";

void logLine(int level, const char* text) { utils::Logger(level, kModule).printf("%s", text); }

}  // namespace

ActionMgr::ActionMgr(DocEntity& doc) : m_doc(doc) {}

ActionMgr::~ActionMgr() {
    m_group.reset();
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    clearUndoList();
    clearRedoList();
}

// The caller holds m_mutex and passes a non-null action. The result is true only when the lists
// changed; a grouped action returns false, and finishActionGroup notifies for the whole group
// later.
bool ActionMgr::record(std::shared_ptr<ActBaseEntity> action) {
    if (m_group) {
        m_group->addAction(std::move(action));
        return false;
    }
    // The type has to be read before the pointer is moved away on the next line.
    m_undoKinds.push_back(action->type());
    m_undo.push_back(std::move(action));
    // The undone actions start from a state this new edit has replaced, so they can no longer be
    // redone.
    clearRedoList();
    // Zero means no limit. With a limit of 3, a fourth action drops the oldest one; the loop drops
    // several if the limit was lowered in the meantime.
    if (m_maxSize != 0) {
        while (m_undo.size() > m_maxSize) {
            m_undo.pop_front();
            m_undoKinds.pop_front();
        }
    }
    return true;
}

SdkError ActionMgr::addUndo(std::shared_ptr<ActBaseEntity> action) {
    if (!action) return 0;
    bool notify;
    {
        utils::LockGuard<utils::Mutex> lock(m_mutex);
        notify = record(std::move(action));
    }
    if (notify) m_doc.notifyHistoryChanged();
    return 0;
}

SdkError ActionMgr::startActionGroup() {
    // Groups do not nest: one still open is closed here and becomes an undo step of its own. The
    // call locks m_mutex itself, so it comes before the lock below.
    finishActionGroup();
    std::shared_ptr<ActGroupEntity> group;
    try {
        group = std::make_shared<ActGroupEntity>(m_doc, kActionGroup);
    } catch (const std::bad_alloc&) {
        logLine(utils::kLogError, "not enough memory to initialize action group.");
        return err::kNoMemory;
    }
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    m_group = std::move(group);
    return 0;
}

void ActionMgr::finishActionGroup() {
    bool notify = false;
    {
        utils::LockGuard<utils::Mutex> lock(m_mutex);
        if (!m_group) return;
        std::shared_ptr<ActGroupEntity> group = std::move(m_group);
        m_group.reset();
        // A group that recorded nothing leaves no undo step and keeps the redo list.
        if (!group->empty()) {
            // Not trimmed here: the limit applies when the next single step is recorded.
            m_undo.push_back(group);
            m_undoKinds.push_back(kActionGroup);
            clearRedoList();
            notify = true;
        }
    }
    if (notify) m_doc.notifyHistoryChanged();
}

bool ActionMgr::isActionGroupStarted() const {
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    return m_group != nullptr;
}

SdkError ActionMgr::undo(unsigned long n) { return step(true, n); }

SdkError ActionMgr::redo(unsigned long n) { return step(false, n); }

SdkError ActionMgr::step(bool backwards, unsigned long n) {
    // Actions in an open group are in neither list yet, so stepping now would pass over the latest
    // edits.
    if (isActionGroupStarted()) {
        logLine(utils::kLogError, "cannot execute during an action group");
        return err::kNotSupported;
    }
    // The references choose the direction, so one loop serves both undo and redo.
    auto& from = backwards ? m_undo : m_redo;
    auto& fromKinds = backwards ? m_undoKinds : m_redoKinds;
    auto& to = backwards ? m_redo : m_undo;
    auto& toKinds = backwards ? m_redoKinds : m_undoKinds;

    ShapeList collected;
    bool collecting = true;
    auto collect = [&](const ActBaseEntity& action) {
        if (!collecting) return;
        ShapeList shapes = action.getActShapes();
        // One action without shapes makes the whole report empty: steps giving {A}, {} and {B}
        // report an empty list, not A and B. runListAction reports its list edits the same way.
        if (shapes.empty()) {
            collected.clear();
            collecting = false;
        } else {
            mergeActShapes(collected, shapes);
        }
    };

    SdkError result = 0;
    {
        utils::LockGuard<utils::Mutex> history(m_mutex);
        if (from.empty()) {
            logLine(utils::kLogError, backwards ? "cannot execute undo because undo list is empty."
                                                : "cannot execute redo because redo list is empty.");
            return err::kFailed;
        }
        // A request for 10 steps with 3 in the list takes 3 and is no error.
        const unsigned long count = std::min<unsigned long>(n, from.size());
        utils::LocksGuard<DocContent::kLockCount> locks(m_doc.content().locks);
        try {
            for (unsigned long i = 0; i < count; ++i) {
                // The action stays in its list until it has succeeded, so a step that returns an
                // error is still the next one to be tried.
                std::shared_ptr<ActBaseEntity> action = from.back();
                result = backwards ? action->undo() : action->redo();
                // A failing step may have done part of its work (a group stops at the
                // member that failed), so its shapes are reported with the others.
                collect(*action);
                if (result != 0) break;
                // Each list and its kinds move together. Undoing two of A, B, C leaves A to undo
                // and C, B to redo, so the next redo takes B.
                from.pop_back();
                to.push_back(std::move(action));
                toKinds.push_back(fromKinds.back());
                fromKinds.pop_back();
            }
        } catch (...) {
            // The lists no longer match the document: nothing in them can be trusted.
            logLine(utils::kLogError, "undo/redo failed, history cleared.");
            clearUndoList();
            clearRedoList();
            result = err::kFailed;
        }
    }
    // Also after a failure: the steps taken before it changed the document.
    m_doc.content().setContentChanged_s(true);
    m_doc.notifyDocPropChanged();
    m_doc.notifyShapeChanged(collected);
    m_doc.notifyHistoryChanged();
    return result;
}

unsigned long ActionMgr::undoListSize() const {
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    return m_undo.size();
}

unsigned long ActionMgr::redoListSize() const {
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    return m_redo.size();
}

// The caller holds m_mutex. The actions and their kinds are emptied together to keep their
// positions matched.
void ActionMgr::clearUndoList() {
    m_undo.clear();
    m_undoKinds.clear();
}

void ActionMgr::clearRedoList() {
    m_redo.clear();
    m_redoKinds.clear();
}

void ActionMgr::clearHistory() {
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    clearUndoList();
    clearRedoList();
}

// Nothing is trimmed here; a lower limit takes effect when record next adds a single step.
void ActionMgr::setHistoryMaxSize(unsigned long n) {
    utils::LockGuard<utils::Mutex> lock(m_mutex);
    m_maxSize = n;
}

// Runners call this before the edit, so that running out of memory refuses the edit instead of
// leaving a change that cannot be undone.
template <class Action>
std::shared_ptr<Action> ActionMgr::makeAction(ActionType type) {
    try {
        return std::make_shared<Action>(m_doc, type);
    } catch (const std::bad_alloc&) {
        logLine(utils::kLogWarn, "unable to alloc memory to create undo/redo action.");
        return nullptr;
    }
}

// Runs after the locks are released. Within a group historyChanged is false, yet the shape change
// is still reported at once.
void ActionMgr::afterEdit(bool historyChanged, const ShapeList& changed) {
    m_doc.content().setContentChanged_s(true);
    if (historyChanged) m_doc.notifyHistoryChanged();
    m_doc.notifyShapeChanged(changed);
}

// Copies the shapes and their datafeed before and after op. If op returns an error, nothing is
// recorded or notified.
SdkError ActionMgr::doShapeChangeAction(ActionType type, const ShapeList& shapes, const ShapeOp& op) {
    auto action = makeAction<ActShapeChangeEntity>(type);
    if (!action) return err::kNoMemory;
    bool notify;
    {
        utils::LockGuard<utils::Mutex> history(m_mutex);
        utils::LockGuard<utils::SharedMutex> lock(m_doc.content().locks[DocContent::kShapeLock]);
        action->shapes = shapes;
        action->before = shapes.clone(false);
        action->sourcesBefore = m_doc.getDatafeedMgr(shapes)->clone();
        ShapeList produced;
        if (SdkError e = op(produced)) return e;
        action->after = shapes.clone(false);
        action->sourcesAfter = m_doc.getDatafeedMgr(shapes)->clone();
        notify = record(action);
    }
    afterEdit(notify, shapes);
    return 0;
}

// Saves the document's whole shape list before and after op, so the action covers insertions,
// removals and reordering alike.
template <class Action>
SdkError ActionMgr::runListAction(ActionType type, const ShapeList& shapes, const ShapeOp& op,
                                  bool shapesMustBeListed) {
    auto action = makeAction<Action>(type);
    if (!action) return err::kNoMemory;
    bool notify;
    {
        utils::LockGuard<utils::Mutex> history(m_mutex);
        utils::LockGuard<utils::SharedMutex> lock(m_doc.content().locks[DocContent::kShapeLock]);
        // Checked under the shape lock, so the list cannot change between this test and op.
        if (shapesMustBeListed && !m_doc.content().checkShapesInList(shapes)) return err::kNotFound;
        action->listBefore = m_doc.content().shapes;
        ShapeList produced;
        if (SdkError e = op(produced)) return e;
        // A list change is described by the two lists alone. The other actions also keep the
        // shapes, read after op so that they include what op did to the caller's list.
        if constexpr (!std::is_same_v<Action, ActShapeListChangeEntity>) action->shapes = shapes;
        action->listAfter = m_doc.content().shapes;
        notify = record(action);
    }
    afterEdit(notify, ShapeList());
    return 0;
}

// New shapes are not in the document's list yet, so their presence is not required.
SdkError ActionMgr::doShapeCreateAction(ActionType type, const ShapeList& shapes, const ShapeOp& op) {
    return runListAction<ActShapeCreateEntity>(type, shapes, op, false);
}

SdkError ActionMgr::doShapeDeleteAction(ActionType type, const ShapeList& shapes, const ShapeOp& op) {
    return runListAction<ActShapeDeleteEntity>(type, shapes, op, true);
}

// Adding is the one list change whose shapes may be absent from the list beforehand.
SdkError ActionMgr::doShapeListChangeAction(ActionType type, const ShapeList& shapes, const ShapeOp& op) {
    return runListAction<ActShapeListChangeEntity>(type, shapes, op, type != kActionAddShape);
}

// Unlike the other runners, this one can record an edit and still return an error, because op may
// stop after moving some of the shapes.
SdkError ActionMgr::doShapeMatrixChangeAction(ActionType type, const ShapeList& shapes, const MatrixOp& op) {
    auto action = makeAction<ActShapeMatrixChangeEntity>(type);
    if (!action) return err::kNoMemory;
    SdkError result;
    bool notify;
    {
        utils::LockGuard<utils::Mutex> history(m_mutex);
        utils::LockGuard<utils::SharedMutex> lock(m_doc.content().locks[DocContent::kShapeLock]);
        if (type != kActionAddShape && !m_doc.content().checkShapesInList(shapes)) return err::kNotFound;
        MatrixAction transform;
        result = op(transform);
        const size_t applied = std::min(transform.applied, shapes.size());
        // Nothing moved: nothing to take back and nothing to report.
        if (applied == 0) return result;
        // Only the moved shapes are kept. If op fails after 3 of 5, the first 3 are recorded and
        // can be undone, and op's error is still returned.
        action->shapes.assign(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(applied));
        action->transform = transform;
        notify = record(action);
    }
    afterEdit(notify, action->shapes);
    return result;
}
