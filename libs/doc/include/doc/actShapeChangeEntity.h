// A change of shapes in place: copies of the shapes and of their data sources before and
// after the edit, given back to the same shape and source objects.
#pragma once

#include "datafeed/datafeedMgr.h"
#include "doc/actBaseEntity.h"

class ActShapeChangeEntity : public ActBaseEntity {
public:
    ActShapeChangeEntity(DocEntity& doc, ActionType type) : ActBaseEntity(doc, type) {}

    SdkError undo() override;
    SdkError redo() override;
    ShapeList getActShapes() const override { return shapes; }

    ShapeList shapes;  // the live shapes
    ShapeList before;  // copies, same order
    ShapeList after;
    std::shared_ptr<DatafeedMgr> sourcesBefore;
    std::shared_ptr<DatafeedMgr> sourcesAfter;

private:
    void restore(const ShapeList& copies, const std::shared_ptr<DatafeedMgr>& sources);
};
