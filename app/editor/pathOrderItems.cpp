/*
 * Walks the objects in list order, remembering where the last usable path ended, and joins that
 * point to the start of the next usable path with two new items. Both go straight to the callback
 * and no pointer to them is kept here, so the callback decides what becomes of them. An empty list
 * or a single usable object produces nothing.
 */
#include "pathOrderItems.h"

#include "canvas/handles/ArrowCollisionItem.h"
#include "canvas/handles/CollisionPathItem.h"

#include "shape/shapeEntity.h"

#include <QPainterPath>

void makePathOrderItems(const InteractiveObjectList& objects, const std::function<void(CollisionItem*)>& insert)
{
    bool haveEnd = false;
    QPointF e;
    for (const auto& o : objects) {
        std::shared_ptr<ShapeEntity> shape = o->sdk_shape();
        if (!shape || !shape->isRealShape())
            continue;
        const MultiPathsF2d& paths = shape->logicPath();
        // Just the first and last points are read, so empty paths in between do no harm. A skipped
        // object leaves the remembered end alone: if A ends at (10, 0), B is empty and C starts at
        // (30, 5), one jump runs from A to C.
        if (paths.empty() || paths.back().empty() || paths.back().back().empty() || paths.front().empty()
            || paths.front().front().empty())
            continue;
        const PointF2d first = paths.front().front().front();
        const PointF2d lastPoint = paths.back().back().back();
        if (haveEnd) {
            const QPointF s(first.x, first.y);
            auto* jump = new CollisionPathItem(o.data(), -1);
            jump->setPenStyle(Qt::DotLine);
            QPainterPath line(e);
            line.lineTo(s);
            jump->setPath(line);
            jump->setVisible(true);
            insert(jump);
            auto* arrow = new ArrowCollisionItem(o.data());
            arrow->setArrow(QLineF(e, s), s);
            arrow->setVisible(true);
            insert(arrow);
        }
        e = QPointF(lastPoint.x, lastPoint.y);
        haveEnd = true;
    }
}
