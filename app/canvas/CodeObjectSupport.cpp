// Shared steps of the barcode and code objects.
#include "CodeObjectSupport.h"

#include <QString>

namespace code_object {

namespace {

// Moves CodeSettings in and out of one JSON node stored in a shape's property bag. Reading lays
// the stored values over the caller's initial ones, while writing builds the node from all fields.
// The two functions share their key strings, so a key renamed in only one of them makes that
// setting fall back to its initial value.
constexpr const char* kKey = "CodeSettings";
const char* const kMarginKeys[4] = {"marginTop", "marginBottom", "marginLeft", "marginRight"};

template <class T>
void readValue(const SeriObject& node, const char* key, T& value)
{
    // Reads into a temporary because get returns 0 on success; after a failure the caller's value
    // is untouched.
    T v{};
    if (node.get(key, v) == 0)
        value = v;
}

}  // namespace

CodeSettings readSettings(const ShapeEntity& entity, CodeSettings initial)
{
    CodeSettings s = initial;
    SeriObject node(utils::JsonLoad{});
    // An entity without a stored node yields the initial settings unchanged.
    if (entity.property.viewSeriObject(kKey, node) != 0)
        return s;
    readValue(node, "flags", s.flags);
    // The key order must match margins: index 0 is top, 1 bottom, 2 left and 3 right.
    for (int i = 0; i < 4; ++i)
        readValue(node, kMarginKeys[i], s.margins[i]);
    readValue(node, "reverse", s.reverse);
    PathTextParam path;
    if (node.getStruct("pathText", path) == 0)
        s.pathTextParam = path;
    readValue(node, "textOffsetX", s.textOffsetX);
    readValue(node, "textOffsetY", s.textOffsetY);
    std::string custom;
    // The text is kept as UTF-8 in the node and widened through QString, the reverse of what
    // writeSettings does.
    if (node.get("customText", custom) == 0)
        s.customText = QString::fromStdString(custom).toStdWString();
    readValue(node, "mode", s.mode);
    readValue(node, "proportion", s.proportion);
    readValue(node, "blankPoints", s.blankPoints);
    readValue(node, "extraSize", s.extraSize);
    readValue(node, "auxFlag", s.auxFlag);
    readValue(node, "dual", s.dual);
    readValue(node, "scaleX", s.scaleX);
    readValue(node, "scaleY", s.scaleY);
    readValue(node, "gs1Separator", s.gs1Separator);
    readValue(node, "bracket", s.bracket);
    readValue(node, "extraCode", s.extraCode);
    return s;
}

void writeSettings(ShapeEntity& entity, const CodeSettings& s)
{
    SeriObject node(utils::JsonSave{});
    node.set("flags", s.flags);
    for (int i = 0; i < 4; ++i)
        node.set(kMarginKeys[i], s.margins[i]);
    node.set("reverse", s.reverse);
    node.setStruct("pathText", s.pathTextParam);
    node.set("textOffsetX", s.textOffsetX);
    node.set("textOffsetY", s.textOffsetY);
    node.set("customText", QString::fromStdWString(s.customText).toStdString());
    node.set("mode", s.mode);
    node.set("proportion", s.proportion);
    node.set("blankPoints", s.blankPoints);
    node.set("extraSize", s.extraSize);
    node.set("auxFlag", s.auxFlag);
    node.set("dual", s.dual);
    node.set("scaleX", s.scaleX);
    node.set("scaleY", s.scaleY);
    node.set("gs1Separator", s.gs1Separator);
    node.set("bracket", s.bracket);
    node.set("extraCode", s.extraCode);
    // The node goes into a local bag that is then assigned back to the property; node has been
    // moved from and must not be used afterwards.
    Variant bag = entity.property;
    bag.setSeriObject(kKey, std::move(node));
    entity.property = bag;
}

// Maps each notice to one mark on the entity. store and storeNear call this before they assign, so
// the mark is set while the slot still holds its old value.
void notify(ShapeEntity& entity, Notice notice)
{
    switch (notice) {
    case Notice::First: entity.markChanged(true); break;
    case Notice::Second: entity.markPathChanged(true); break;
    case Notice::Third: entity.markRangeChanged(true); break;
    }
}

}  // namespace code_object
