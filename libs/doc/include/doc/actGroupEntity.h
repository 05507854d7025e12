// Several recorded steps taken back and repeated as one.
#pragma once

#include "doc/actBaseEntity.h"

#include <vector>

class ActGroupEntity : public ActBaseEntity {
public:
    ActGroupEntity(DocEntity& doc, ActionType type) : ActBaseEntity(doc, type) {}

    // Undoes the members from the last to the first, redoes them from the first; both stop
    // at the first member that fails and return its code.
    SdkError undo() override;
    SdkError redo() override;
    // Empty as soon as one member changed the whole list; otherwise each shape once.
    ShapeList getActShapes() const override;

    void addAction(std::shared_ptr<ActBaseEntity> action) { m_actions.push_back(std::move(action)); }
    bool empty() const { return m_actions.empty(); }
    size_t size() const { return m_actions.size(); }

private:
    std::vector<std::shared_ptr<ActBaseEntity>> m_actions;
};
