// Undo and redo of a change of the shape list.
#include "doc/actShapeListChangeEntity.h"

#include "doc/document.h"

// Refills the listed shape objects from copies paired by index, then installs the stored list, so
// pointers to those shapes stay valid.
SdkError ActShapeListChangeEntity::undo() {
    restore(listBefore, copiesBefore);
    return 0;
}

SdkError ActShapeListChangeEntity::redo() {
    restore(listAfter, copiesAfter);
    return 0;
}

void ActShapeListChangeEntity::restore(const ShapeList& list, const ShapeList& copies) {
    // Shapes without a copy keep their present state.
    for (size_t i = 0; i < list.size() && i < copies.size(); ++i) {
        if (list[i] && copies[i]) list[i]->assign(*copies[i]);
    }
    m_doc.content().setShapeList(list);
}
