// Groups: members in order; the group's path is the members' paths.
#include "shape/groupEntity.h"

// Lets a list of member shapes act as one shape. Pen changes and transforms go to the members as
// well as the base, while hit tests ask the members in turn. Generating the path lets the members
// build theirs first and then gathers the results, and only success clears the change flags. Null
// members are dropped here and in setShapes because the loops dereference every entry unchecked.
GroupEntity::GroupEntity(const ShapeList& shapes, const std::string& shapeName)
    : ShapeEntity(kShapeGroup, shapeName), m_children(shapes) {
    m_children.removeNullShapes();
}

bool GroupEntity::assign(const ShapeEntity& other) {
    if (!assignAs(*this, other)) return false;
    // Members are copied, so the two groups never share a member.
    m_children = m_children.clone(true);
    m_childrenChanged = true;
    markPathChanged(true);
    return true;
}

std::shared_ptr<ShapeEntity> GroupEntity::clone(bool keepSelected) const {
    auto copy = std::static_pointer_cast<GroupEntity>(cloneAs(*this, keepSelected));
    copy->m_children = m_children.clone(true);
    return copy;
}

// One member that supports it is enough; an empty group gives false.
bool GroupEntity::isSupportDs() const {
    for (const auto& s : m_children) {
        if (s->isSupportDs()) return true;
    }
    return false;
}

void GroupEntity::setPenNo(uint8_t pen) {
    ShapeEntity::setPenNo(pen);
    for (const auto& s : m_children) s->setPenNo(pen);
}

void GroupEntity::transform(const Matrix2d& m) {
    for (const auto& s : m_children) s->transform(m);
    ShapeEntity::transform(m);
}

bool GroupEntity::hitTest(double x, double y, double tolerance) const {
    for (const auto& s : m_children) {
        if (s->hitTest(x, y, tolerance)) return true;
    }
    return false;
}

SdkError GroupEntity::generateLogicPath() {
    // The error is held until the end, so paths and range are still gathered after a failure, but
    // the flags then stay set.
    SdkError e = m_children.generateLogicPath();
    m_logicPath.clear();
    // Flattens in member order: members with 1 and 3 entries give a group path of 4.
    for (const auto& s : m_children) {
        for (const auto& paths : s->logicPath()) m_logicPath.push_back(paths);
    }
    range = m_children.getRange();
    if (e == 0) m_changed = m_pathChanged = m_rangeChanged = m_childrenChanged = false;
    return e;
}

void GroupEntity::setShapes(const ShapeList& shapes) {
    markPathChanged(true);
    m_childrenChanged = true;
    m_children = shapes;
    // Works on the group's own list, so the caller's list keeps its null entries.
    m_children.removeNullShapes();
}

void GroupEntity::clearSubShape() { setShapes(ShapeList()); }

SdkError GroupEntity::loadData(const SeriObject& obj) {
    // Read into a local list first, so the old members stay in place until the new ones have been
    // read.
    ShapeList children;
    SERI_KEY(children.load(obj, "shapes"));
    m_children = std::move(children);
    m_childrenChanged = true;
    return 0;
}

SdkError GroupEntity::saveData(SeriObject& obj) const { return m_children.save(obj, "shapes"); }
