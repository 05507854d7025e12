// Undo and redo of an addition of shapes: the shapes themselves are not touched.
#include "doc/actShapeCreateEntity.h"

#include "doc/document.h"

SdkError ActShapeCreateEntity::undo() {
    m_doc.content().setShapeList(listBefore);
    return 0;
}

SdkError ActShapeCreateEntity::redo() {
    m_doc.content().setShapeList(listAfter);
    return 0;
}
