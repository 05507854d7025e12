// Editing operations of the SDK document: default names for what the library's edits make,
// grouping before a fill, the recursive pen assignment, the marking-order sort and the pen
// table's replacement.
#include "qovlink/qovDoc.h"

#include "doc/actBaseEntity.h"
#include "doc/actionGroupGuard.h"
#include "qovlink/qovNameMgr.h"
#include "qovlink/shapeOrder.h"
#include "shape/groupEntity.h"

#include <unordered_set>

namespace {

// The pen of the shape, of its enabled fill layers and, for a group, of every member.
void applyPen(ShapeEntity& shape, uint8_t pen) {
    FillParam fill = shape.getFillParam();
    for (FillLayerParam& layer : fill.layer) {
        if (layer.enabled) layer.penID = pen;
    }
    shape.setFillParam(fill);
    if (auto* group = dynamic_cast<GroupEntity*>(&shape)) {
        const ShapeList members = group->getShapes();
        for (const auto& member : members) {
            if (member) applyPen(*member, pen);
        }
    }
    shape.setPenNo(pen);
}

// The first point of the first path of the shape's output; (0, 0) without one.
PointF2d startPoint(const ShapeEntity& shape) {
    const MultiPathsF2d& output = shape.logicPath();
    if (output.empty() || output.front().empty() || output.front().front().empty()) return PointF2d(0, 0);
    return output.front().front().front();
}

bool samePens(const QovPenArray& a, const QovPenArray& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        SeriObject x(utils::JsonSave{});
        SeriObject y(utils::JsonSave{});
        a[i].save(x);
        b[i].save(y);
        if (x != y) return false;
    }
    return true;
}

// A replaced pen table: undo puts the old table back, redo the new one.
class ActPenTableChange : public ActBaseEntity {
public:
    ActPenTableChange(QovDoc& doc, QovPenArray before, QovPenArray after)
        : ActBaseEntity(doc, kActionPenTable), m_before(std::move(before)), m_after(std::move(after)) {}
    SdkError undo() override {
        static_cast<QovDoc&>(m_doc).setQovPenArray(m_before);
        return 0;
    }
    SdkError redo() override {
        static_cast<QovDoc&>(m_doc).setQovPenArray(m_after);
        return 0;
    }

private:
    QovPenArray m_before;
    QovPenArray m_after;
};

}  // namespace

void QovDoc::replacePenTable(const QovPenArray& pens) {
    const QovPenArray before = getQovPenArray();
    if (samePens(before, pens)) return;
    setQovPenArray(pens);
    actionMgr().addUndo(std::make_shared<ActPenTableChange>(*this, before, pens));
    content().setContentChanged_s(true);
    // Again, now that the document is marked changed: a tab title follows the mark.
    notifyHistoryChanged();
}

SdkError QovDoc::toDotted(ShapeList shapes, float dash, float gap) {
    return DocEntity::toDotted(std::move(shapes), dash, gap);
}

SdkError QovDoc::splitText(ShapeList shapes) {
    ShapeList pieces;
    return DocEntity::splitText(std::move(shapes), pieces);
}

SdkError QovDoc::createShapeGroup(const ShapeList& shapes, std::shared_ptr<ShapeEntity>& group) {
    const SdkError result = DocEntity::createShapeGroup(shapes, group);
    if (group) {
        group->name = QovNameMgr::instance()->create(group->type);
        group->setSelected(true);
    }
    return result;
}

SdkError QovDoc::fillShape(const ShapeList& shapes, FillParam fill, bool groupFirst) {
    if (shapes.size() <= 1 || !groupFirst) return DocEntity::fillShape(shapes, fill);
    ActionGroupGuard step(self());
    std::shared_ptr<ShapeEntity> group;
    const SdkError grouped = createShapeGroup(shapes, group);
    if (!group) return grouped;
    return DocEntity::fillShape(ShapeList{group}, fill);
}

SdkError QovDoc::arrayShape(ShapeList& shapes, ArrayParam array, bool asParam) {
    ShapeList made;
    const SdkError result = DocEntity::arrayShape(shapes, array, asParam, made);
    if (result != 0) return result;
    QovNameMgr* names = QovNameMgr::instance();
    for (const auto& shape : made) {
        if (shape) shape->name = names->create(shape->type);
    }
    shapes = made;
    return 0;
}

// One change step, so that the pens come back with undo and the change is saved.
SdkError QovDoc::setPenId(ShapeList shapes, int pen) {
    shapes.removeNullShapes();
    if (shapes.empty()) return 0;
    const uint8_t penNo = static_cast<uint8_t>(pen & 0xFF);
    return actionMgr().doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
        for (const auto& shape : shapes) applyPen(*shape, penNo);
        return SdkError(0);
    });
}

SdkError QovDoc::sortShape(ShapeList& shapes, double a, double b) {
    if (shapes.empty()) return err::kTooFewItems;
    // The shapes that mark something, each once, in the caller's order.
    ShapeList marked;
    std::unordered_set<const ShapeEntity*> seen;
    for (const auto& shape : shapes) {
        if (shape && shape->isRealShape() && seen.insert(shape.get()).second) marked.push_back(shape);
    }
    if (marked.size() < 2) return err::kTooFewItems;
    return actionMgr().doShapeListChangeAction(kActionSortShapes, marked, [&](ShapeList& sorted) {
        std::vector<PointF2d> starts;
        starts.reserve(marked.size());
        for (const auto& shape : marked) starts.push_back(startPoint(*shape));
        for (size_t i : serpentineOrder(starts, a, b)) sorted.push_back(marked[i]);
        // The sorted block goes where the first of the caller's shapes stood, counted in the
        // list without them; the shapes without output keep their order around it.
        const ShapeList& list = content().shapes;
        const int64_t at = list.indexOf(marked.front());
        ShapeList rest;
        rest.reserve(list.size() - marked.size());
        for (const auto& shape : list) {
            if (!shape || seen.count(shape.get()) == 0) rest.push_back(shape);
        }
        rest.insertShapes(static_cast<size_t>(at), sorted);
        content().setShapeList(rest);
        return SdkError(0);
    });
}
