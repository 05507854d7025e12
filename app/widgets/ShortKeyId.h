// Shortcut command ids. They travel as ints in ShortKeyMgr::signal_shortkeyTriggered and in
// shortkey.cfg, and never collide with the main-action ids the same receivers handle.
#pragma once

enum ShortKeyId : int {
    SK_MARK = 0x1001,
    SK_PREVIEW = 0x1002,

    SK_FILE_NEW = 0x2001,
    SK_FILE_OPEN = 0x2002,
    SK_FILE_SAVE = 0x2003,
    SK_FILE_SAVEAS = 0x2004,

    SK_SEL_DELETE = 0x3001,
    SK_MOVE_UP = 0x3002,
    SK_MOVE_DOWN = 0x3003,
    SK_MOVE_LEFT = 0x3004,
    SK_MOVE_RIGHT = 0x3005,
    SK_MOVE_UP_LARGE = 0x3006,
    SK_MOVE_DOWN_LARGE = 0x3007,
    SK_MOVE_LEFT_LARGE = 0x3008,
    SK_MOVE_RIGHT_LARGE = 0x3009,
    SK_MOVE_CENTER = 0x300a,
    SK_ROTATE_CW = 0x300b,
    SK_ROTATE_CCW = 0x300c,
    SK_EDIT_GROUP = 0x300d,
    SK_EDIT_UNGROUP = 0x300e,
    SK_EDIT_COMBINE = 0x300f,
    SK_EDIT_SPLIT = 0x3010,
    SK_EDIT_FILL = 0x3011,
    SK_EDIT_TRANSFORM = 0x3012,
    SK_EDIT_TOBEZIER = 0x3013,
    SK_SEL_ALL = 0x3014,
    SK_SEL_REVERSE = 0x3015,
    SK_EDIT_COPY = 0x3016,
    SK_EDIT_CUT = 0x3017,
    SK_EDIT_PASTE = 0x3018,
    SK_EDIT_UNDO = 0x3019,
    SK_EDIT_REDO = 0x301a,
    SK_SHAPE_ZOOMIN = 0x301b,
    SK_SHAPE_ZOOMOUT = 0x301c,

    SK_CONFIG_SETTING = 0x40001,
};
