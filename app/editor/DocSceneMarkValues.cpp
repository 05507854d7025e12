// The marking values of the selected objects and the document's pen table, as the marking
// settings panel reads and writes them: every write is an undoable step of the document.
#include "DocScene.h"

#include "doc/actBaseEntity.h"
#include "doc/actionGroupGuard.h"
#include "shape/groupEntity.h"
#include "qovlink/qovDoc.h"
#include "shape/imageEntity.h"

#include <algorithm>
#include <cstring>

namespace {

// Open kind of the history: the pen table is no shape.
constexpr ActionType kActionPenTable = ActionType(101);

const char* keyOf(int selector)
{
    switch (selector) {
    case 1:
        return "Speed";
    case 2:
        return "Power";
    case 3:
        return "Times";
    case 4:
        return "LightId";
    case 5:
        return "SpeedPer";
    default:
        return nullptr;
    }
}

constexpr int kDotTime = 6;

// The values a shape carries from its pen, as the document writes them into a new shape.
void writePenValues(ShapeEntity& shape, const QovPenParam& pen)
{
    shape.property.set("Power", pen.laserPower);
    shape.property.set("Times", pen.markCount);
    shape.property.set("Speed", pen.runSpeed);
    shape.property.set("LightId", pen.penExt.LightId);
    shape.property.set("SpeedPer", pen.penExt.SpeedPer);
}

// Whether the shape or one of its members uses a pen of the set; with `pens`, gives each such
// shape its pen's values.
bool usesPen(ShapeEntity& shape, const std::vector<int>& edited, const QovPenArray* pens)
{
    bool uses = false;
    if (std::find(edited.begin(), edited.end(), int(shape.penNo)) != edited.end()) {
        uses = true;
        if (pens != nullptr)
            writePenValues(shape, (*pens)[shape.penNo]);
    }
    if (const auto* group = dynamic_cast<const GroupEntity*>(&shape))
        for (const auto& member : group->getShapes())
            if (member && usesPen(*member, edited, pens))
                uses = true;
    return uses;
}

bool samePens(const QovPenArray& a, const QovPenArray& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        SeriObject x(utils::JsonSave{});
        SeriObject y(utils::JsonSave{});
        a[i].save(x);
        b[i].save(y);
        if (x != y)
            return false;
    }
    return true;
}

// A replaced pen table: undo puts the old table back, redo the new one.
class ActPenTableChange : public ActBaseEntity {
public:
    ActPenTableChange(DocEntity& doc, QovPenArray before, QovPenArray after)
        : ActBaseEntity(doc, kActionPenTable), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    SdkError undo() override
    {
        static_cast<QovDoc&>(m_doc).setQovPenArray(m_before);
        return 0;
    }
    SdkError redo() override
    {
        static_cast<QovDoc&>(m_doc).setQovPenArray(m_after);
        return 0;
    }

private:
    QovPenArray m_before;
    QovPenArray m_after;
};

}  // namespace

int DocScene::getObjValue(int selector, int def) const
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty() || !shapes.front())
        return 0;
    const auto& shape = shapes.front();
    if (selector == kDotTime) {
        auto picture = std::dynamic_pointer_cast<ImageEntity>(shape);
        return picture ? int(picture->dotTime()) : 0;
    }
    const char* key = keyOf(selector);
    int value = def;
    if (key == nullptr || shape->property.get(key, value) != 0)
        return def;
    return value;
}

float DocScene::getObjValue(int selector, float def) const
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty() || !shapes.front())
        return 0.0f;
    const char* key = keyOf(selector);
    float value = def;
    if (key == nullptr || shapes.front()->property.get(key, value) != 0)
        return def;
    return value;
}

void DocScene::setObjValue(int selector, int value)
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty())
        return;
    const char* key = keyOf(selector);
    if (key == nullptr && selector != kDotTime)
        return;
    m_doc->actionMgr().doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
        for (const auto& shape : shapes) {
            if (!shape)
                continue;
            if (selector == kDotTime) {
                if (auto picture = std::dynamic_pointer_cast<ImageEntity>(shape))
                    picture->setDotTime(uint16_t(std::clamp(value, 0, 65535)));
                continue;
            }
            shape->property.set(key, value);
        }
        return SdkError(0);
    });
}

void DocScene::setObjValue(int selector, float value)
{
    const ShapeList shapes = selectedShapeList();
    const char* key = keyOf(selector);
    if (!m_doc || shapes.empty() || key == nullptr)
        return;
    m_doc->actionMgr().doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
        for (const auto& shape : shapes)
            if (shape)
                shape->property.set(key, value);
        return SdkError(0);
    });
}

void DocScene::setObjPenId(int pen)
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty())
        return;
    m_doc->setPenId(shapes, pen);
}

void DocScene::applyEditedPens(const QovPenArray& pens, const std::vector<int>& edited)
{
    if (!m_doc)
        return;
    QovPenArray table = m_doc->getQovPenArray();
    std::vector<int> taken;
    for (int index : edited)
        if (index >= 0 && size_t(index) < pens.size() && size_t(index) < table.size()) {
            table[size_t(index)] = pens[size_t(index)];
            taken.push_back(index);
        }
    if (taken.empty())
        return;
    ShapeList users;
    for (const auto& shape : m_doc->getShapeList())
        if (shape && usesPen(*shape, taken, nullptr))
            users.push_back(shape);
    const ActionGroupGuard oneStep(m_doc);
    setDocPenTable(table);
    if (users.empty())
        return;
    m_doc->actionMgr().doShapeChangeAction(kActionChangeShape, users, [&](ShapeList&) {
        for (const auto& shape : users)
            usesPen(*shape, taken, &table);
        return SdkError(0);
    });
}

void DocScene::setDocPenTable(const QovPenArray& pens)
{
    if (!m_doc)
        return;
    const QovPenArray before = m_doc->getQovPenArray();
    if (samePens(before, pens))
        return;
    m_doc->setQovPenArray(pens);
    m_doc->actionMgr().addUndo(std::make_shared<ActPenTableChange>(*m_doc, before, pens));
    m_doc->content().setContentChanged_s(true);
    m_doc->notifyHistoryChanged();
}
