// A change of the shape list as a whole (grouping, break-up, conversions): the list before
// and after, and optionally content copies matching them position by position.
#pragma once

#include "doc/actBaseEntity.h"

class ActShapeListChangeEntity : public ActBaseEntity {
public:
    ActShapeListChangeEntity(DocEntity& doc, ActionType type) : ActBaseEntity(doc, type) {}

    SdkError undo() override;
    SdkError redo() override;

    ShapeList listBefore;
    ShapeList listAfter;
    ShapeList copiesBefore;
    ShapeList copiesAfter;

private:
    void restore(const ShapeList& list, const ShapeList& copies);
};
