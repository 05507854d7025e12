// Bezier node handles.
#include "BezierCollision.h"

#include "CollisionPathItem.h"
#include "ControlLinkCollisionItem.h"
#include "ControlPointCollisionItem.h"
#include "canvas/BezierObject.h"
#include "canvas/geometry/QPathHelp.h"
#include "shape/bezierEntity.h"

namespace {

// The first id of each role's range and how many ids a segment takes in it.
struct IdRange {
    // Subtracted from an id before the segment index is worked out.
    int base;
    int first;
    int last;
};
// The ranges follow one another without overlap, so an id alone tells its role. Nodes, control
// points and links take two ids per segment, bodies one.
constexpr IdRange kNodeRange{1001, 1001, 200001001};
constexpr IdRange kBodyRange{200001002, 200001002, 300001002};
constexpr IdRange kCtrlRange{300001003, 300001003, 500001003};
constexpr IdRange kLinkRange{500001004, 500001004, 700001004};

// Names of dynamic properties; one that was never set reads as false in flag.
const char* const kFirst = "isFirst";
const char* const kLast = "isLast";

bool flag(CollisionItem* item, const char* name) { return item->property(name).toBool(); }

// The commands a segment body offers by the segment's degree.
int bodyCommands(uint64_t degree)
{
    switch (degree) {
    case 1: return 96;
    case 2: return 80;
    case 3: return 48;
    default: return 0;
    }
}

// The curve of one segment as the shape library draws it.
QPainterPath segmentPath(const BezierSegment& seg)
{
    // The entity takes whole curves, so the segment is wrapped as the only one of a single path; a
    // non-zero result counts as failure and gives an empty path.
    auto entity = std::make_shared<BezierEntity>(std::string());
    BezierPaths paths(1);
    paths.front().push_back(seg);
    entity->changePaths(paths);
    if (entity->generateLogicPath() != 0)
        return QPainterPath();
    MultiPathsF2d logic;
    entity->getLogicPath(logic);
    return QPathHelp::multiPathF2ds2QPainterPath(logic);
}

QPointF q(PointF2d p) { return QPointF(p.x, p.y); }

}  // namespace

// The inverse of index(). For index 3 the start node is 1007, the end node 1008, the body
// 200001005 and the control points 300001009 and 300001010. An index outside 0 to kMaxIndex - 1
// gives -1, which createCollisionItem refuses.
int BezierCollision::createId(CollisionType type, int index)
{
    if (index < 0 || index >= kMaxIndex)
        return -1;
    switch (type) {
    case Type_Node: return 2 * index + 1001;
    case Type_Ctrl1: return 2 * index + 300001003;
    case Type_Ctrl2: return 2 * index + 300001004;
    case Type_EndNode: return 2 * index + 1002;
    case Type_Body: return index + 200001002;
    case Type_LinkStart: return 2 * index + 500001004;
    case Type_LinkEnd: return 2 * index + 500001005;
    default: return -1;
    }
}

int BezierCollision::index(int id, CollisionType& type)
{
    if (id >= kNodeRange.first && id <= kNodeRange.last) {
        // Node ids start at an odd number, so start nodes are odd and end nodes even. The division
        // drops the remainder: 1007 and 1008 give 6 / 2 and 7 / 2, both 3.
        type = (id % 2 != 0) ? Type_Node : Type_EndNode;
        return (id - kNodeRange.base) / 2;
    }
    if (id >= kBodyRange.first && id <= kBodyRange.last) {
        type = Type_Body;
        return id - kBodyRange.base;
    }
    if (id >= kCtrlRange.first && id <= kCtrlRange.last) {
        type = (id % 2 != 0) ? Type_Ctrl1 : Type_Ctrl2;
        return (id - kCtrlRange.base) / 2;
    }
    if (id >= kLinkRange.first && id <= kLinkRange.last) {
        // This range starts at an even id, so the parity test is the reverse of the others.
        type = (id % 2 == 0) ? Type_LinkStart : Type_LinkEnd;
        return (id - kLinkRange.base) / 2;
    }
    // type keeps the caller's value.
    return -1;
}

CollisionItem* BezierCollision::createCollisionItem(int id, std::map<int, CollisionNode>& map, BezierObject* object,
                                                    CollisionType type)
{
    if (id < 1 || int(type) < 0 || int(type) > 6)
        return nullptr;
    CollisionItem* item = nullptr;
    switch (type) {
    case Type_Ctrl1:
    case Type_Ctrl2: {
        auto* point = new ControlPointCollisionItem(object, id);
        point->setRect(-3, -3, 6, 6);
        point->setZValue(101.0);
        point->setColorB(Qt::white);
        point->setColorA(Qt::blue);
        item = point;
        break;
    }
    case Type_Body: item = new CollisionPathItem(object, id); break;
    case Type_LinkStart:
    case Type_LinkEnd: {
        // The link keeps the outline id of its class; only the map knows it by its link id.
        auto* link = new ControlLinkCollisionItem(object);
        // Both bases have their own setEnabled, so each is called by name.
        link->CollisionItem::setEnabled(false);
        link->QGraphicsItem::setEnabled(false);
        item = link;
        break;
    }
    default: item = new ControlPointCollisionItem(object, id); break;
    }
    item->item()->setVisible(true);
    // Queued, so the slot runs after the item's own event handling has returned; a slot that
    // rebuilds the handles can then delete the clicked item.
    QObject::connect(item, &CollisionItem::mouseLeftClicked, object, &BezierObject::on_controlMouseLeftClicked,
                     Qt::QueuedConnection);
    auto old = map.find(id);
    // The map holds one item per id: the former one is taken out of its parent and deleted before
    // its entry is overwritten, which would lose the pointer.
    if (old != map.end() && old->second.item != nullptr && old->second.item != item) {
        old->second.item->item()->setParentItem(nullptr);
        delete old->second.item;
    }
    map[id] = CollisionNode{QPointF(0, 0), item};
    return item;
}

// Creates the handles without placing them; setBezierCollision does that from the same map. Each
// segment gets a start node and a body, the last one also an end node, and only the current
// segment and the one before it get control points and links. Three cubics with curIndex 1 and
// toolDrawing false make 15 items: 4 nodes, 3 bodies, 4 control points and 4 links.
void BezierCollision::createBezierCollision(const DS_Bezier& record, std::map<int, CollisionNode>& map,
                                            BezierObject* object, bool toolDrawing)
{
    const int n = record.count();
    const int c = record.curIndex;
    auto make = [&](CollisionType type, int i) {
        CollisionItem* item = createCollisionItem(createId(type, i), map, object, type);
        if (item == nullptr)
            return item;
        if (i == 0)
            item->setProperty(kFirst, true);
        if (i == n - 1)
            item->setProperty(kLast, true);
        return item;
    };
    for (int i = 0; i < n; ++i) {
        const uint64_t d = record.segments[size_t(i)].degree;
        CollisionItem* start = make(Type_Node, i);
        if (i == 0 && start != nullptr)
            start->setColorB(Qt::white);
        // A quadratic has one control point, a cubic two; a line has none and so no links.
        if (d > 1 && i == c)
            make(Type_Ctrl1, i);
        if (d > 2 && i == c)
            make(Type_Ctrl2, i);
        if (i == n - 1)
            make(Type_EndNode, i);
        make(Type_Body, i);
        if (d > 1 && i == c) {
            make(Type_LinkStart, i);
            make(Type_LinkEnd, i);
        }
        if (i == c && i > 0 && !toolDrawing) {
            // The incoming side of the current node: the previous segment's control points.
            const uint64_t pd = record.segments[size_t(i - 1)].degree;
            if (pd > 1) {
                CollisionItem* ctrl = make(Type_Ctrl1, i - 1);
                if (i == 1 && ctrl != nullptr)
                    ctrl->setProperty(kFirst, true);
                make(Type_LinkStart, i - 1);
                make(Type_LinkEnd, i - 1);
            }
            if (pd == 3) {
                CollisionItem* ctrl = make(Type_Ctrl2, i - 1);
                if (i == 1 && ctrl != nullptr)
                    ctrl->setProperty(kFirst, true);
            }
        }
    }
}

void BezierCollision::setBezierCollision(const DS_Bezier& record, const std::map<int, CollisionNode>& map)
{
    for (const auto& entry : map) {
        CollisionItem* item = entry.second.item;
        if (item == nullptr)
            continue;
        CollisionType type = Type_Node;
        const int i = index(entry.first, type);
        // Handles whose index is not in the record, or whose segment has a degree outside 1 to 3,
        // stay as they are.
        if (i < 0 || i >= record.count())
            continue;
        const BezierSegment& seg = record.segments[size_t(i)];
        if (seg.degree < 1 || seg.degree > 3)
            continue;
        const PointF2d p0 = seg.points[0];
        const PointF2d pe = seg.points[seg.degree];
        // Links are set even where getBezier fails, so both points need a value beforehand.
        PointF2d c1 = p0;
        PointF2d c2 = pe;
        const bool hasC1 = DS_Bezier::getBezier(seg, 1, c1);
        const bool hasC2 = DS_Bezier::getBezier(seg, 2, c2);
        switch (type) {
        case Type_Node:
            item->move(p0.x, p0.y, true);
            // The curve's first node and its end node get 2, the start nodes between them 10,
            // which adds bit 8.
            item->setNodeEditBits(flag(item, kFirst) ? 2 : 10);
            break;
        case Type_Ctrl1:
            if (hasC1)
                item->move(c1.x, c1.y, true);
            break;
        case Type_Ctrl2:
            if (hasC2)
                item->move(c2.x, c2.y, true);
            break;
        case Type_EndNode:
            item->setNodeEditBits(2);
            item->move(pe.x, pe.y, true);
            break;
        case Type_Body:
            if (auto* body = dynamic_cast<CollisionPathItem*>(item)) {
                body->setNodeEditBits(bodyCommands(seg.degree));
                body->prepareChange();
                body->setPath(segmentPath(seg));
            }
            break;
        case Type_LinkStart:
            if (auto* link = dynamic_cast<ControlLinkCollisionItem*>(item))
                link->setBoundray(QPolygonF(QVector<QPointF>{q(p0), q(c1)}));
            break;
        case Type_LinkEnd:
            // The only control point of a quadratic is c1, so both links meet there; a cubic's
            // second link runs from the end node to c2.
            if (auto* link = dynamic_cast<ControlLinkCollisionItem*>(item))
                link->setBoundray(QPolygonF(QVector<QPointF>{q(pe), seg.degree == 2 ? q(c1) : q(c2)}));
            break;
        }
    }
}
