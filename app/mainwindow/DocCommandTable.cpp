#include "DocCommandTable.h"

#include "MainAct.h"
#include "widgets/ShortKeyId.h"

namespace {

DocCommand cmd(DocOp op, DocNeed need, int arg = 0, double a = 0.0, double b = 0.0)
{
    DocCommand c;
    c.op = op;
    c.need = need;
    c.arg = arg;
    c.a = a;
    c.b = b;
    return c;
}

// A shortcut key does what its main action does.
int mainIdOfShortcut(int id)
{
    switch (id) {
    case SK_FILE_NEW: return ACT_FILE_NEW;
    case SK_FILE_OPEN: return ACT_FILE_OPEN;
    case SK_FILE_SAVE: return ACT_FILE_SAVE;
    case SK_FILE_SAVEAS: return ACT_FILE_SAVEAS;
    case SK_EDIT_CUT: return ACT_EDIT_CUT;
    case SK_EDIT_COPY: return ACT_EDIT_COPY;
    case SK_EDIT_PASTE: return ACT_EDIT_PASTE;
    case SK_EDIT_REDO: return ACT_EDIT_REDO;
    case SK_EDIT_UNDO: return ACT_EDIT_UNDO;
    case SK_EDIT_COMBINE: return ACT_EDIT_COMBINE;
    case SK_EDIT_SPLIT: return ACT_EDIT_SPLIT;
    case SK_EDIT_GROUP: return ACT_EDIT_GROUP;
    case SK_EDIT_UNGROUP: return ACT_EDIT_UNGROUP;
    case SK_EDIT_FILL: return ACT_EDIT_FILL;
    case SK_EDIT_TOBEZIER: return ACT_EDIT_TOBEZIER;
    case SK_SEL_ALL: return ACT_SEL_ALL;
    case SK_SEL_REVERSE: return ACT_SEL_REVERSE;
    case SK_SEL_DELETE: return ACT_SEL_DELETE;
    case SK_MOVE_CENTER: return ACT_EDIT_TOORIGIN;
    default: return id;
    }
}

std::optional<DocCommand> shortcutOnly(int id, DispatchSlot slot)
{
    switch (id) {
    case SK_MOVE_UP: return cmd(DocOp::Translate, DocNeed::Document, 0, 0, 1);
    case SK_MOVE_DOWN: return cmd(DocOp::Translate, DocNeed::Document, 0, 0, -1);
    case SK_MOVE_LEFT: return cmd(DocOp::Translate, DocNeed::Document, 0, -1, 0);
    case SK_MOVE_RIGHT: return cmd(DocOp::Translate, DocNeed::Document, 0, 1, 0);
    case SK_MOVE_UP_LARGE: return cmd(DocOp::Translate, DocNeed::Document, 1, 0, 1);
    case SK_MOVE_DOWN_LARGE: return cmd(DocOp::Translate, DocNeed::Document, 1, 0, -1);
    case SK_MOVE_LEFT_LARGE: return cmd(DocOp::Translate, DocNeed::Document, 1, -1, 0);
    case SK_MOVE_RIGHT_LARGE: return cmd(DocOp::Translate, DocNeed::Document, 1, 1, 0);
    case SK_ROTATE_CW: return cmd(DocOp::Rotate, DocNeed::Document, 0, -1);
    case SK_ROTATE_CCW: return cmd(DocOp::Rotate, DocNeed::Document, 0, 1);
    case SK_SHAPE_ZOOMIN:
        if (slot == DispatchSlot::Main)
            return cmd(DocOp::KeyScale, DocNeed::Document, 0, 1);
        return std::nullopt;
    case SK_SHAPE_ZOOMOUT:
        if (slot == DispatchSlot::Main)
            return cmd(DocOp::KeyScale, DocNeed::Document, 0, -1);
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<DocCommand> docCommandFor(int id, DispatchSlot slot)
{
    if (std::optional<DocCommand> key = shortcutOnly(id, slot))
        return key;
    const bool main = slot == DispatchSlot::Main;
    using N = DocNeed;
    switch (mainIdOfShortcut(id)) {
    case ACT_FILE_NEW: return cmd(DocOp::NewDoc, N::None);
    case ACT_FILE_OPEN: return cmd(DocOp::OpenDialog, N::None);
    case ACT_FILE_SAVE: return cmd(DocOp::Save, N::None);
    case ACT_FILE_SAVEAS: return cmd(DocOp::SaveAs, N::None);
    case ACT_FILE_CLOSE: return cmd(DocOp::Close, N::None);
    case ACT_EDIT_CUT: return cmd(DocOp::Cut, N::Document);
    case ACT_EDIT_COPY: return cmd(DocOp::Copy, N::Document);
    case ACT_EDIT_PASTE: return cmd(DocOp::Paste, N::Document);
    case ACT_EDIT_REDO: return cmd(DocOp::Redo, N::Document);
    case ACT_EDIT_UNDO: return cmd(DocOp::Undo, N::Document);
    case ACT_EDIT_COMBINE: return cmd(DocOp::Combine, N::Document);
    case ACT_EDIT_SPLIT: return cmd(DocOp::Split, N::Document);
    case ACT_EDIT_GROUP: return cmd(DocOp::Group, N::Document);
    case ACT_EDIT_UNGROUP: return cmd(DocOp::Ungroup, N::Document);
    case ACT_EDIT_FILL: return cmd(DocOp::Fill, N::Document);
    case ACT_EDIT_SHOW: return cmd(DocOp::Show, N::Document);
    case ACT_EDIT_HIDE: return cmd(DocOp::Hide, N::Document);
    case ACT_EDIT_TOBEZIER: return cmd(DocOp::ToBezier, N::Selection);
    case ACT_EDIT_DOTLINE: return cmd(DocOp::Dotline, N::None);
    case ACT_EDIT_SPLITTEXT: return cmd(DocOp::SplitText, N::Selection);
    case ACT_EDIT_ARRAY: return cmd(DocOp::ArrayEdit, N::None, 1);
    case ACT_EDIT_ARRAYOFF: return cmd(DocOp::ArrayEdit, N::None, 0);
    case ACT_EDIT_REMOVECROSS: return cmd(DocOp::RemoveCross, N::None);
    case ACT_EDIT_AUTOCONNECT: return cmd(DocOp::AutoConnect, N::None);
    case ACT_TEXT_SNINC: return cmd(DocOp::SequenceNext, N::Doc);
    case ACT_TEXT_SNDEC: return cmd(DocOp::SequencePrevious, N::Doc);
    case ACT_TEXT_SNRESET: return cmd(DocOp::SequenceReset, N::Doc);
    case ACT_TEXT_CHANGE: return cmd(DocOp::ChangeText, N::None);
    case ACT_SEL_ALL: return cmd(DocOp::SelectAll, N::Document);
    case ACT_SEL_REVERSE: return cmd(DocOp::ReverseSelection, N::Document);
    case ACT_SEL_DELETE: return cmd(DocOp::RemoveSelection, N::Document);
    case ACT_SEL_BYPEN: return cmd(DocOp::SelectByPen, N::Document);
    case ACT_SEL_LOCK: return cmd(DocOp::Lock, N::Document);
    case ACT_SEL_UNLOCK: return cmd(DocOp::Unlock, N::Document);
    case ACT_SEL_UNLOCKALL: return cmd(DocOp::UnlockAll, N::Document);
    case ACT_EDIT_TOORIGIN: return cmd(DocOp::MoveToOrigin, N::Document);
    case ACT_EDIT_HMIRROR: return cmd(DocOp::Mirror, N::Document, 0);
    case ACT_EDIT_VMIRROR: return cmd(DocOp::Mirror, N::Document, 1);
    case ACT_VIEW_PATHORDER: return cmd(DocOp::PathOrder, N::None);
    case ACT_VIEW_ZOOMIN: return cmd(DocOp::ZoomIn, N::Document);
    case ACT_VIEW_ZOOMOUT: return cmd(DocOp::ZoomOut, N::Document);
    case ACT_VIEW_WORKSPACE: return cmd(DocOp::ViewWorkspace, N::Document);
    case ACT_VIEW_SELECTED: return cmd(DocOp::ViewSelected, N::Document);
    case ACT_VIEW_ALL: return cmd(DocOp::ViewAll, N::Document);
    case ACT_ALIGN_LEFT: return cmd(DocOp::Align, N::Document, 2);
    case ACT_ALIGN_RIGHT: return cmd(DocOp::Align, N::Document, 3);
    case ACT_ALIGN_TOP: return cmd(DocOp::Align, N::Document, 0);
    case ACT_ALIGN_BOTTOM: return cmd(DocOp::Align, N::Document, 1);
    case ACT_ALIGN_CENTER: return cmd(DocOp::Align, N::Document, 8);
    case ACT_ALIGN_VDIST: return cmd(DocOp::Align, N::Document, 7);
    case ACT_ALIGN_HDIST: return cmd(DocOp::Align, N::Document, 6);
    case ACT_ALIGN_VCENTER: return cmd(DocOp::Align, N::Document, 5);
    case ACT_ALIGN_HCENTER: return cmd(DocOp::Align, N::Document, 4);
    case ACT_SORT_BL_UP: return cmd(DocOp::Sort, N::Document, 0, 1.0, 0.4);
    case ACT_SORT_TR_DOWN: return cmd(DocOp::Sort, N::Document, 0, -1.0, -0.4);
    case ACT_SORT_TR_LEFT: return cmd(DocOp::Sort, N::Document, 0, -0.4, -1.0);
    case ACT_SORT_BL_RIGHT: return cmd(DocOp::Sort, N::Document, 0, 0.4, 1.0);
    case ACT_EDIT_WHLOCK: return cmd(DocOp::WhLock, N::Document);
    case ACT_EDIT_WHUNLOCK: return cmd(DocOp::WhUnlock, N::Document);
    default: break;
    }
    // The rest belongs to one slot only.
    if (main) {
        switch (id) {
        case ACT_EDIT_ENLARGE: return cmd(DocOp::Enlarge, N::Document);
        case ACT_EDIT_SHRINK: return cmd(DocOp::Shrink, N::Document);
        default: return std::nullopt;
        }
    }
    switch (id) {
    // The contour and array dialogs work on the current document: without one there is
    // nothing to offset or copy, so they need it like every other edit.
    case ACT_EDIT_OFFSET: return cmd(DocOp::Contour, N::Document, 0);
    case ACT_EDIT_OUTOFFSET: return cmd(DocOp::Contour, N::Document, 1);
    case ACT_SHAPE_INTERSECT: return cmd(DocOp::Styling, N::Document, 1);
    case ACT_SHAPE_MERGE: return cmd(DocOp::Styling, N::Document, 2);
    case ACT_SHAPE_EXCLUDETOP: return cmd(DocOp::Styling, N::Document, 3);
    case ACT_SHAPE_CLIP4: return cmd(DocOp::Styling, N::Document, 4);
    case ACT_ARRAY_RECT: return cmd(DocOp::ArrayDialog, N::Document, 0);
    case ACT_ARRAY_CIRCLE: return cmd(DocOp::ArrayDialog, N::Document, 1);
    default: return std::nullopt;
    }
}
