// An addition of shapes (also an import): the whole shape list before and after, as shared
// pointers; undo takes the new shapes out of the list again.
#pragma once

#include "doc/actBaseEntity.h"

class ActShapeCreateEntity : public ActBaseEntity {
public:
    ActShapeCreateEntity(DocEntity& doc, ActionType type) : ActBaseEntity(doc, type) {}

    SdkError undo() override;
    SdkError redo() override;

    ShapeList shapes;  // the shapes given to the edit
    ShapeList listBefore;
    ShapeList listAfter;
};
