// What the document area does with a command id: the operation on the current document (or on
// the area itself), what it needs before it runs, and its fixed arguments. The two id slots of
// the document area share this table; they differ only where an entry names one of them.
#pragma once

#include <optional>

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

struct DocCommand {
    DocOp op = DocOp::NewDoc;
    DocNeed need = DocNeed::None;
    int arg = 0;
    double a = 0.0;
    double b = 0.0;
};

// The command for an id arriving through a slot; none when that slot ignores the id.
std::optional<DocCommand> docCommandFor(int id, DispatchSlot slot);
