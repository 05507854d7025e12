// The kinds of recorded edits, and the record a transform fills while it runs so that the
// history can reverse it without keeping copies of the shapes.
#pragma once

#include "param/shapePath.h"

#include <cstddef>
#include <cstdint>

// Open on purpose: the SDK records kinds of its own (kActionSortShapes, kActionPenTable) and any
// byte value travels through the history unchanged.
enum ActionType : uint8_t {
    kActionGroup = 1,
    kActionAddShape = 2,
    kActionChangeShape = 3,
    kActionTranslate = 4,
    kActionTranslateTo = 5,
    kActionScale = 6,
    kActionRotate = 7,
    kActionMirror = 8,
    kActionShear = 9,
    kActionDeleteShape = 10,
    kActionCreateGroup = 11,
    kActionBreakUp = 12,
    kActionImportVector = 13,
    kActionImportImage = 14,
    kActionToDotted = 15,
    kActionOffset = 16,
    kActionSplitText = 17,
    kActionRemoveCross = 18,
    kActionAutoConnect = 19,
    kActionToBezier = 20,
    kActionToPolyline = 21,
    kActionStyling = 22,
    kActionReverse = 23,
    kActionSortShapes = 100,
    kActionPenTable = 101,  // the SDK document's pen table replaced
};

// What a transform did. The kinds 4 to 9 name the transform: 4 translate (x, y = offset),
// 6 scale (x, y = factors), 7 rotate (x = degrees), 8 mirror (x = 1 when y was negated,
// y = 1 when x was), 9 shear (x, y = angles in degrees); point is the centre of all but
// translate.
struct MatrixAction {
    ActionType type = kActionTranslate;
    double x = 0.0;
    double y = 0.0;
    PointF2d point{0.0, 0.0};
    // How many shapes, from the front of the list, the operation has transformed: a
    // transform that stops partway is recorded for those only, so that undo moves nothing
    // that never moved.
    size_t applied = 0;
};
