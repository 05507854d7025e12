// The base of every recorded step of a document's history: it reverses and repeats its
// edit and names the shapes it concerns. Actions work on the content directly, because the
// history calls them while it holds the content's locks.
#pragma once

#include "doc/actionType.h"
#include "shape/shapeList.h"
#include "utils/sdkError.h"

#include <memory>

class DocEntity;

class ActBaseEntity : public std::enable_shared_from_this<ActBaseEntity> {
public:
    ActBaseEntity(DocEntity& doc, ActionType type) : m_doc(doc), m_type(type) {}
    virtual ~ActBaseEntity() = default;

    virtual SdkError undo() = 0;
    virtual SdkError redo() = 0;
    // The shapes the step changed; empty stands for the whole shape list.
    virtual ShapeList getActShapes() const { return ShapeList(); }

    ActionType type() const { return m_type; }

protected:
    DocEntity& m_doc;
    const ActionType m_type;
};

// Puts the shapes of add at the end of list, each once: those already listed move there.
void mergeActShapes(ShapeList& list, const ShapeList& add);
