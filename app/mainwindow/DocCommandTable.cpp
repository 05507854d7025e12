/*
 * Turns a command id and the slot it came through into a ready DocCommand, or into nothing when
 * that slot has no use for the id. The search goes in stages and ends at the first match: the keys
 * with an operation of their own, then the table both slots share, where a shortcut id counts as
 * its main action's id, and last a short table for the slot at hand. Nothing runs here and no
 * state is kept. The stages only choose the operation and its fixed arguments; makeDocCommand adds
 * the need and the handler.
 */
#include "DocCommandTable.h"

#include "MainAct.h"
#include "widgets/ShortKeyId.h"

namespace {

// A shortcut key does what its main action does.
int mainIdOfShortcut(int id)
{
    // Every action id returned here has an entry in the shared table of docCommandFor. An action
    // listed only in a slot's own table could not be reached this way, because those tables test
    // the raw id.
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
    // Action ids, and shortcut ids without a main action, pass through unchanged.
    default: return id;
    }
}

// Covers the keys that carry a direction rather than repeat a main action. An empty result does
// not yet mean that the id is ignored: docCommandFor goes on to its other tables.
std::optional<DocCommand> shortcutOnly(int id, DispatchSlot slot)
{
    switch (id) {
    // For the move keys the arguments are the step choice (0 small, 1 large), then the x and y
    // direction. Up is +1 in y, so SK_MOVE_DOWN_LARGE becomes arg 1, a 0, b -1.
    case SK_MOVE_UP: return makeDocCommand(DocOp::Translate, 0, 0, 1);
    case SK_MOVE_DOWN: return makeDocCommand(DocOp::Translate, 0, 0, -1);
    case SK_MOVE_LEFT: return makeDocCommand(DocOp::Translate, 0, -1, 0);
    case SK_MOVE_RIGHT: return makeDocCommand(DocOp::Translate, 0, 1, 0);
    case SK_MOVE_UP_LARGE: return makeDocCommand(DocOp::Translate, 1, 0, 1);
    case SK_MOVE_DOWN_LARGE: return makeDocCommand(DocOp::Translate, 1, 0, -1);
    case SK_MOVE_LEFT_LARGE: return makeDocCommand(DocOp::Translate, 1, -1, 0);
    case SK_MOVE_RIGHT_LARGE: return makeDocCommand(DocOp::Translate, 1, 1, 0);
    // Only the sign is fixed here; the handler multiplies it by the angle step from the settings.
    case SK_ROTATE_CW: return makeDocCommand(DocOp::Rotate, 0, -1);
    case SK_ROTATE_CCW: return makeDocCommand(DocOp::Rotate, 0, 1);
    // The two scale keys count only in the main slot. Through the other slot they match nothing
    // here.
    case SK_SHAPE_ZOOMIN:
        if (slot == DispatchSlot::Main)
            return makeDocCommand(DocOp::KeyScale, 0, 1);
        return std::nullopt;
    case SK_SHAPE_ZOOMOUT:
        if (slot == DispatchSlot::Main)
            return makeDocCommand(DocOp::KeyScale, 0, -1);
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<DocCommand> docCommandFor(int id, DispatchSlot slot)
{
    // These keys are tested before the action ids, so the SK_ and ACT_ values must not overlap: an
    // action with the same number as one of these keys would be taken for the key.
    if (std::optional<DocCommand> key = shortcutOnly(id, slot))
        return key;
    const bool main = slot == DispatchSlot::Main;
    // The entries of this switch answer alike for both slots. A handler can still tell the slots
    // apart, since runDocCommand passes the slot on to it.
    switch (mainIdOfShortcut(id)) {
    case ACT_FILE_NEW: return makeDocCommand(DocOp::NewDoc);
    case ACT_FILE_OPEN: return makeDocCommand(DocOp::OpenDialog);
    case ACT_FILE_SAVE: return makeDocCommand(DocOp::Save);
    case ACT_FILE_SAVEAS: return makeDocCommand(DocOp::SaveAs);
    case ACT_FILE_CLOSE: return makeDocCommand(DocOp::Close);
    case ACT_EDIT_CUT: return makeDocCommand(DocOp::Cut);
    case ACT_EDIT_COPY: return makeDocCommand(DocOp::Copy);
    case ACT_EDIT_PASTE: return makeDocCommand(DocOp::Paste);
    case ACT_EDIT_REDO: return makeDocCommand(DocOp::Redo);
    case ACT_EDIT_UNDO: return makeDocCommand(DocOp::Undo);
    case ACT_EDIT_COMBINE: return makeDocCommand(DocOp::Combine);
    case ACT_EDIT_SPLIT: return makeDocCommand(DocOp::Split);
    case ACT_EDIT_GROUP: return makeDocCommand(DocOp::Group);
    case ACT_EDIT_UNGROUP: return makeDocCommand(DocOp::Ungroup);
    case ACT_EDIT_FILL: return makeDocCommand(DocOp::Fill);
    case ACT_EDIT_SHOW: return makeDocCommand(DocOp::Show);
    case ACT_EDIT_HIDE: return makeDocCommand(DocOp::Hide);
    case ACT_EDIT_TOBEZIER: return makeDocCommand(DocOp::ToBezier);
    case ACT_EDIT_DOTLINE: return makeDocCommand(DocOp::Dotline);
    case ACT_EDIT_SPLITTEXT: return makeDocCommand(DocOp::SplitText);
    // Both array entries share one operation, and the argument decides whether the array dialog is
    // used.
    case ACT_EDIT_ARRAY: return makeDocCommand(DocOp::ArrayEdit, 1);
    case ACT_EDIT_ARRAYOFF: return makeDocCommand(DocOp::ArrayEdit, 0);
    case ACT_EDIT_REMOVECROSS: return makeDocCommand(DocOp::RemoveCross);
    case ACT_EDIT_AUTOCONNECT: return makeDocCommand(DocOp::AutoConnect);
    case ACT_TEXT_SNINC: return makeDocCommand(DocOp::SequenceNext);
    case ACT_TEXT_SNDEC: return makeDocCommand(DocOp::SequencePrevious);
    case ACT_TEXT_SNRESET: return makeDocCommand(DocOp::SequenceReset);
    case ACT_TEXT_CHANGE: return makeDocCommand(DocOp::ChangeText);
    case ACT_SEL_ALL: return makeDocCommand(DocOp::SelectAll);
    case ACT_SEL_REVERSE: return makeDocCommand(DocOp::ReverseSelection);
    case ACT_SEL_DELETE: return makeDocCommand(DocOp::RemoveSelection);
    case ACT_SEL_BYPEN: return makeDocCommand(DocOp::SelectByPen);
    case ACT_SEL_LOCK: return makeDocCommand(DocOp::Lock);
    case ACT_SEL_UNLOCK: return makeDocCommand(DocOp::Unlock);
    case ACT_SEL_UNLOCKALL: return makeDocCommand(DocOp::UnlockAll);
    case ACT_EDIT_TOORIGIN: return makeDocCommand(DocOp::MoveToOrigin);
    case ACT_EDIT_HMIRROR: return makeDocCommand(DocOp::Mirror, 0);
    case ACT_EDIT_VMIRROR: return makeDocCommand(DocOp::Mirror, 1);
    case ACT_VIEW_PATHORDER: return makeDocCommand(DocOp::PathOrder);
    case ACT_VIEW_ZOOMIN: return makeDocCommand(DocOp::ZoomIn);
    case ACT_VIEW_ZOOMOUT: return makeDocCommand(DocOp::ZoomOut);
    case ACT_VIEW_WORKSPACE: return makeDocCommand(DocOp::ViewWorkspace);
    case ACT_VIEW_SELECTED: return makeDocCommand(DocOp::ViewSelected);
    case ACT_VIEW_ALL: return makeDocCommand(DocOp::ViewAll);
    // The handler casts this number straight to ShapeAlignType, so the numbers must stay in step
    // with that enum.
    case ACT_ALIGN_LEFT: return makeDocCommand(DocOp::Align, 2);
    case ACT_ALIGN_RIGHT: return makeDocCommand(DocOp::Align, 3);
    case ACT_ALIGN_TOP: return makeDocCommand(DocOp::Align, 0);
    case ACT_ALIGN_BOTTOM: return makeDocCommand(DocOp::Align, 1);
    case ACT_ALIGN_CENTER: return makeDocCommand(DocOp::Align, 8);
    case ACT_ALIGN_VDIST: return makeDocCommand(DocOp::Align, 7);
    case ACT_ALIGN_HDIST: return makeDocCommand(DocOp::Align, 6);
    case ACT_ALIGN_VCENTER: return makeDocCommand(DocOp::Align, 5);
    case ACT_ALIGN_HCENTER: return makeDocCommand(DocOp::Align, 4);
    // The last two arguments are the weights handed to sortShape. Opposite directions negate both:
    // up is 1.0 and 0.4, down is -1.0 and -0.4. Left and right swap the two sizes, as in 0.4 and
    // 1.0 for right.
    case ACT_SORT_BL_UP: return makeDocCommand(DocOp::Sort, 0, 1.0, 0.4);
    case ACT_SORT_TR_DOWN: return makeDocCommand(DocOp::Sort, 0, -1.0, -0.4);
    case ACT_SORT_TR_LEFT: return makeDocCommand(DocOp::Sort, 0, -0.4, -1.0);
    case ACT_SORT_BL_RIGHT: return makeDocCommand(DocOp::Sort, 0, 0.4, 1.0);
    case ACT_EDIT_WHLOCK: return makeDocCommand(DocOp::WhLock);
    case ACT_EDIT_WHUNLOCK: return makeDocCommand(DocOp::WhUnlock);
    default: break;
    }
    // The rest belongs to one slot only.
    if (main) {
        // An id meant for the other slot, such as ACT_EDIT_OFFSET, ends here with no command.
        switch (id) {
        case ACT_EDIT_ENLARGE: return makeDocCommand(DocOp::Enlarge);
        case ACT_EDIT_SHRINK: return makeDocCommand(DocOp::Shrink);
        default: return std::nullopt;
        }
    }
    // Reached only through the other slot, so the main slot ignores these ids.
    switch (id) {
    case ACT_EDIT_OFFSET: return makeDocCommand(DocOp::Contour, 0);
    case ACT_EDIT_OUTOFFSET: return makeDocCommand(DocOp::Contour, 1);
    // The number is cast to ClipType by the styling handler and has to match that enum's values.
    case ACT_SHAPE_INTERSECT: return makeDocCommand(DocOp::Styling, 1);
    case ACT_SHAPE_MERGE: return makeDocCommand(DocOp::Styling, 2);
    case ACT_SHAPE_EXCLUDETOP: return makeDocCommand(DocOp::Styling, 3);
    case ACT_SHAPE_CLIP4: return makeDocCommand(DocOp::Styling, 4);
    case ACT_ARRAY_RECT: return makeDocCommand(DocOp::ArrayDialog, 0);
    case ACT_ARRAY_CIRCLE: return makeDocCommand(DocOp::ArrayDialog, 1);
    default: return std::nullopt;
    }
}
