// The document area's operations: what each one needs before it runs and the handler that
// carries it out, one row per operation (DocCommands.cpp), and the one road from a command to
// its handler, which checks the need first so that a handler finds the document and selection
// its row asks for. Which command id names which operation is DocCommandTable.h.
#pragma once

#include <QSharedPointer>

#include <memory>

class DocScene;
class DocViewDock;
class QovDoc;
class UiParam;

using DocSceneHandle = QSharedPointer<DocScene>;

// The slot an id arrived through: the main actions, tool-bar buttons and shortcut keys, or the
// main window's other actions (the top tool bar's menus).
enum class DispatchSlot { Main, Others };

enum class DocOp {
    NewDoc,
    OpenDialog,
    Save,
    SaveAs,
    Close,
    Cut,
    Copy,
    Paste,
    Redo,
    Undo,
    Combine,
    Split,
    Group,
    Ungroup,
    Fill,
    Show,
    Hide,
    ToBezier,
    Dotline,
    SplitText,
    Contour,      // arg 1 outer, 0 inner
    ArrayEdit,    // arg 1 with the array dialog, 0 without
    RemoveCross,
    AutoConnect,
    SequenceNext,
    SequencePrevious,
    SequenceReset,
    ChangeText,
    SelectAll,
    ReverseSelection,
    RemoveSelection,
    SelectByPen,
    Lock,
    Unlock,
    UnlockAll,
    MoveToOrigin,
    Mirror,        // arg 1 upside down, 0 left to right
    PathOrder,
    ZoomIn,
    ZoomOut,
    ViewWorkspace,
    ViewSelected,
    ViewAll,
    Align,         // arg: the alignment
    Sort,          // a, b: the two weights
    WhLock,
    WhUnlock,
    Styling,       // arg: the clip type
    Enlarge,
    Shrink,
    ArrayDialog,   // arg 0 rectangular, 1 circular
    Translate,     // a, b: the direction; arg 1 the large step
    Rotate,        // a: +1 counter-clockwise, -1 clockwise
    KeyScale,      // a: +1 up, -1 down
};

// What must hold before the operation runs; when it does not, nothing happens.
enum class DocNeed {
    None,       // nothing (the operation checks for itself)
    Document,   // a current document
    Doc,        // a current document whose scene holds an SDK document
    Selection,  // and a non-empty selection in it
};

struct DocCommandRun;
// Carries out one operation once its need holds.
using DocCommandHandler = void (*)(const DocCommandRun& run);

struct DocCommand {
    DocOp op = DocOp::NewDoc;
    DocNeed need = DocNeed::None;
    int arg = 0;
    double a = 0.0;
    double b = 0.0;
    DocCommandHandler handler = nullptr;
};

// The command of an operation with its fixed arguments, carrying the need and the handler of
// the operation's row.
DocCommand makeDocCommand(DocOp op, int arg = 0, double a = 0.0, double b = 0.0);

// What a handler works on: the area, the slot the id came through, the command with its
// arguments, the current document (null only where the row needs nothing) and the UI settings
// read when the command started.
struct DocCommandRun {
    DocViewDock& dock;
    DispatchSlot slot;
    const DocCommand& command;
    DocSceneHandle scene;
    std::shared_ptr<QovDoc> doc;
    const UiParam& settings;
};

// Runs the command on the area's current document when its need holds; nothing otherwise.
void runDocCommand(DocViewDock& dock, const DocCommand& command, DispatchSlot slot);
