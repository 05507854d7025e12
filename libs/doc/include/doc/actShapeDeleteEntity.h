// A deletion of shapes: the whole shape list before and after, as shared pointers; undo
// puts the deleted shapes back at their old places.
#pragma once

#include "doc/actBaseEntity.h"

class ActShapeDeleteEntity : public ActBaseEntity {
public:
    ActShapeDeleteEntity(DocEntity& doc, ActionType type) : ActBaseEntity(doc, type) {}

    SdkError undo() override;
    SdkError redo() override;

    ShapeList shapes;  // the shapes given to the edit
    ShapeList listBefore;
    ShapeList listAfter;
};
