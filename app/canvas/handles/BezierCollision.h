// The handles of a Bezier curve in node editing: a handle per node, one over each segment's
// body and, around the current node, its control points with the links to their nodes. A
// handle's id tells its role and segment, so an id alone says what the operator grabbed.
// Stateless: static functions over a curve record and an object's handle map.
#pragma once

#include "CollisionItem.h"
#include "canvas/geometry/EditablePathRecords.h"

#include <map>

class BezierObject;

class BezierCollision {
public:
    enum CollisionType : int {
        Type_Node = 0,         // start node of segment i (node i)
        Type_Ctrl1 = 1,        // first control point of segment i
        Type_Ctrl2 = 2,        // second control point of segment i
        Type_EndNode = 3,      // end node of the last segment
        Type_Body = 4,         // the segment's curve
        Type_LinkStart = 5,    // start node to first control point
        Type_LinkEnd = 6,      // end node to last control point
    };

    // Segment indices from this on have no id.
    static constexpr int kMaxIndex = 99999999;

    // -1 for an index out of reach or an unknown type.
    static int createId(CollisionType type, int index);
    // The segment index of an id and its role; -1 for an id of no range.
    static int index(int id, CollisionType& type);

    // A new handle of the object, entered into the map; null for id < 1 or an unknown type.
    static CollisionItem* createCollisionItem(int id, std::map<int, CollisionNode>& map, BezierObject* object,
                                              CollisionType type);
    // Every handle of the record; a curve drawn by a tool shows no control points of the
    // segment before the current one.
    static void createBezierCollision(const DS_Bezier& record, std::map<int, CollisionNode>& map, BezierObject* object,
                                      bool toolDrawing);
    // Places every handle of the map and gives it its commands and shape.
    static void setBezierCollision(const DS_Bezier& record, const std::map<int, CollisionNode>& map);
};
