// Undo and redo of a deletion of shapes: the shapes themselves are not touched.
#include "doc/actShapeDeleteEntity.h"

#include "doc/document.h"

SdkError ActShapeDeleteEntity::undo() {
    m_doc.content().setShapeList(listBefore);
    return 0;
}

SdkError ActShapeDeleteEntity::redo() {
    m_doc.content().setShapeList(listAfter);
    return 0;
}
