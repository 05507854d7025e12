// The marking values of the selected objects and the document's pen table, as the marking
// settings panel reads and writes them: every write is an undoable step of the document.
#include "DocScene.h"

#include "qovlink/qovDoc.h"
#include "shape/imageEntity.h"

#include <algorithm>
#include <cstring>

namespace {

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

void DocScene::setDocPenTable(const QovPenArray& pens)
{
    if (m_doc)
        m_doc->replacePenTable(pens);
}
