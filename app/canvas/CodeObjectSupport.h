// What the barcode and code objects share: the settings the shape library's code entity does
// not hold itself, carried in the shape's property bag under "CodeSettings" so that they are
// saved with the document and survive copying and undo, and the change rule that tells the
// entity about every differing value.
#pragma once

#include "param/seriObject.h"
#include "shape/codeEntity.h"
#include "shape/pathTextParam.h"

#include <cstdint>
#include <memory>
#include <string>

namespace code_object {

// The carried settings; a missing value keeps the record's initial one.
struct CodeSettings {
    uint32_t flags = 0;
    double margins[4] = {0, 0, 0, 0};  // top, bottom, left, right
    bool reverse = false;
    PathTextParam pathTextParam;
    double textOffsetX = 0;
    double textOffsetY = 0;
    std::wstring customText;
    uint32_t mode = 0;
    uint32_t proportion = 0;
    uint32_t blankPoints = 0;
    double extraSize = 0;
    bool auxFlag = false;
    bool dual = false;
    uint32_t scaleX = 0;
    uint32_t scaleY = 0;
    bool gs1Separator = false;
    bool bracket = false;
    uint32_t extraCode = 0;
};

// What a record would give: 0 when a scratch entity built from it (with the text, when given, in
// place of the record's and without data sources) makes its path, else the shape library's code.
template <class Entity, class Record, class SetProp>
int checkRecord(Record record, const wchar_t* text, SetProp setProp)
{
    auto scratch = std::make_shared<Entity>(std::string(), L"TEXT");
    record.useSourceList = false;
    if (text != nullptr)
        record.text = text;
    setProp(scratch, record, nullptr);
    return int(scratch->generateLogicPath());
}

// Reads the settings stored in the entity's bag over the given initial values.
CodeSettings readSettings(const ShapeEntity& entity, CodeSettings initial);
void writeSettings(ShapeEntity& entity, const CodeSettings& settings);

// The entity's three change notifications.
enum class Notice { First, Second, Third };
void notify(ShapeEntity& entity, Notice notice);

// Doubles closer than this are the same value.
constexpr double kSameValue = 0.0001;
inline bool differs(double a, double b) { return !(a - b > -kSameValue && a - b < kSameValue); }

// The value stored into slot, with the notice sent first when it differs.
template <class T>
void store(ShapeEntity& entity, T& slot, const T& value, Notice notice)
{
    if (!(slot == value))
        notify(entity, notice);
    slot = value;
}
inline void storeNear(ShapeEntity& entity, double& slot, double value, Notice notice)
{
    if (differs(slot, value))
        notify(entity, notice);
    slot = value;
}

}  // namespace code_object
