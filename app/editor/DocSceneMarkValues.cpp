// The marking values of the selected objects and the document's pen table, as the marking
// settings panel reads and writes them: every write is an undoable step of the document.
#include "DocScene.h"

#include "qovlink/qovDoc.h"
#include "shape/imageEntity.h"

#include <algorithm>
#include <cstring>

namespace {

using MarkValue = DocScene::MarkValue;

// The shape property a value is kept in; the dot time is the picture's own.
const char* keyOf(MarkValue which)
{
    switch (which) {
    case MarkValue::Speed:
        return "Speed";
    case MarkValue::Power:
        return "Power";
    case MarkValue::Times:
        return "Times";
    case MarkValue::LightId:
        return "LightId";
    case MarkValue::SpeedPer:
        return "SpeedPer";
    case MarkValue::DotTime:
        break;
    }
    return nullptr;
}

}  // namespace

// Only the first selected shape is read, although setObjValue writes to the whole selection. There
// are two kinds of fallback: 0 when there is no document, no selection or a null first shape, and
// def when the shape does not hand over the property.
int DocScene::getObjValue(MarkValue which, int def) const
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty() || !shapes.front())
        return 0;
    const auto& shape = shapes.front();
    // The dot time has no property key, so it must be answered before keyOf. A shape that is not a
    // picture gives 0 here, not def.
    if (which == MarkValue::DotTime) {
        auto picture = std::dynamic_pointer_cast<ImageEntity>(shape);
        return picture ? int(picture->dotTime()) : 0;
    }
    const char* key = keyOf(which);
    int value = def;
    if (key == nullptr || shape->property.get(key, value) != 0)
        return def;
    return value;
}

// This overload has no branch for the dot time: keyOf returns null for it, so a selected shape
// yields def.
float DocScene::getObjValue(MarkValue which, float def) const
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty() || !shapes.front())
        return 0.0f;
    const char* key = keyOf(which);
    float value = def;
    if (key == nullptr || shapes.front()->property.get(key, value) != 0)
        return def;
    return value;
}

void DocScene::setObjValue(MarkValue which, int value)
{
    const ShapeList shapes = selectedShapeList();
    if (!m_doc || shapes.empty())
        return;
    const char* key = keyOf(which);
    // A null key is let through for the dot time alone, which the loop below sets on the picture
    // itself.
    if (key == nullptr && which != MarkValue::DotTime)
        return;
    // One action covers the whole selection. The callback edits the captured shapes, not its own
    // argument; both the capture by reference and the unnamed parameter rely on the callback
    // running before this method returns.
    m_doc->actionMgr().doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
        for (const auto& shape : shapes) {
            if (!shape)
                continue;
            if (which == MarkValue::DotTime) {
                // The clamp comes before the narrowing: 70000 is stored as 65535, where a bare
                // cast would wrap it to 4464, and -5 becomes 0. Selected shapes that are not
                // pictures are passed over.
                if (auto picture = std::dynamic_pointer_cast<ImageEntity>(shape))
                    picture->setDotTime(uint16_t(std::clamp(value, 0, 65535)));
                continue;
            }
            shape->property.set(key, value);
        }
        return SdkError(0);
    });
}

// The dot time is refused here because its key is null, so no action is started for it.
void DocScene::setObjValue(MarkValue which, float value)
{
    const ShapeList shapes = selectedShapeList();
    const char* key = keyOf(which);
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
