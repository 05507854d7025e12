// A group of recorded steps.
#include "doc/actGroupEntity.h"

// Undoes the members last to first and redoes them first to last; the first failing code ends the
// run, leaving the members already handled as they are.
SdkError ActGroupEntity::undo() {
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        if (SdkError e = (*it)->undo()) return e;
    }
    return 0;
}

SdkError ActGroupEntity::redo() {
    for (const auto& action : m_actions) {
        if (SdkError e = action->redo()) return e;
    }
    return 0;
}

ShapeList ActGroupEntity::getActShapes() const {
    ShapeList result;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        ShapeList shapes = (*it)->getActShapes();
        // One member without shapes empties the whole answer, dropping what was merged before.
        if (shapes.empty()) return ShapeList();
        mergeActShapes(result, shapes);
    }
    return result;
}
