// A transform of shapes, kept as its parameters and reversed by the inverse transform.
#pragma once

#include "doc/actBaseEntity.h"

class ActShapeMatrixChangeEntity : public ActBaseEntity {
public:
    ActShapeMatrixChangeEntity(DocEntity& doc, ActionType type) : ActBaseEntity(doc, type) {}

    SdkError undo() override;
    SdkError redo() override;
    ShapeList getActShapes() const override { return shapes; }

    ShapeList shapes;
    MatrixAction transform;
};
