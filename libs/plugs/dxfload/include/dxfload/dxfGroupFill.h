// A layer's or block's group while a drawing is read: children collect here and reach the
// group in one go, and the polyline at the end of the list takes further paths in place, so
// that a million lines cost a million appends, not a million copies.
#pragma once

#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"

#include <memory>

class dxfGroupFill {
public:
    explicit dxfGroupFill(std::shared_ptr<GroupEntity> group) : m_group(std::move(group)) {}

    const std::shared_ptr<GroupEntity>& group() const { return m_group; }
    uint8_t penNo() const { return m_group->penNo; }

    // Puts shapes at the end of the children.
    void append(std::shared_ptr<ShapeEntity> shape);
    void append(ShapeList&& shapes);

    // The paths of the polyline that ends the children: the last child when it is one, else a
    // new polyline "new shape" with the group's pen, appended.
    PathsF2d& endPolyline();

    // Hands the children (and the end polyline its paths) to the group; the group's
    // children-changed flag is raised. The end polyline takes no further paths: a group is
    // committed once it is complete (a block at its first insert, a layer at the end).
    void commit();
    bool empty() const { return m_children.empty(); }

private:
    void closePolyline();

    std::shared_ptr<GroupEntity> m_group;
    ShapeList m_children;
    std::shared_ptr<PolylineEntity> m_polyline;  // the last child, while it takes paths
    PathsF2d m_paths;                            // its paths meanwhile
    bool m_dirty = false;
};
