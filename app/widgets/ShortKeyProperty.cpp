// The shortcut record, its file form and the list/map conversions of the settings page.
#include "ShortKeyProperty.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

// A failed key goes to the error policy; on abort its code ends the record at once.
SdkError passShortKeyField(SdkError code)
{
    // A result of 0 lets the caller go on to the next key, so a failure the policy passes over
    // leaves no trace in the record's result.
    return utils::passOrAbort(code);
}

// The last key's failure is the record's result whatever the policy answers.
SdkError lastShortKeyField(SdkError code)
{
    if (code != 0)
        utils::ErrorHandle::instance().raiseError(code, utils::kAbortOrContinue);
    return code;
}

}  // namespace

ShortKeyProperty::ShortKeyProperty(ShortKeyId id_, unsigned key_, unsigned modifier_, bool enabled_,
                                   bool disabledFocusInEdit_)
    : id(id_), key(key_), modifier(modifier_), enabled(enabled_), disabledFocusInEdit(disabledFocusInEdit_)
{
}

bool shortKeyFocusInEdit()
{
    // Null while no widget of this application has the keyboard focus; shortcuts are then not held
    // back.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return false;
    // Only integer spin boxes count as number fields; a QDoubleSpinBox is not a QSpinBox.
    return qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QPlainTextEdit*>(focus) != nullptr
        || qobject_cast<QSpinBox*>(focus) != nullptr;
}

bool ShortKeyProperty::isValidCheckFocusInEdit() const
{
    // The flag is tested first, so the focus is looked up only for records that keep quiet in
    // edits.
    return !disabledFocusInEdit || !shortKeyFocusInEdit();
}

bool ShortKeyProperty::isSame(unsigned otherKey, unsigned otherModifier) const
{
    // Modifiers must be equal, not merely contained: Ctrl+Shift+S is not the same as Ctrl+S, which
    // lets both be bound to different ids.
    return key == otherKey && modifier == otherModifier;
}

bool ShortKeyProperty::isSame(const ShortKeyProperty& other) const
{
    return isSame(other.key, other.modifier);
}

QKeySequence ShortKeyProperty::toKeySeq() const
{
    // Key codes and modifier flags occupy separate bits, so adding them builds Qt's combined
    // value: Key_S 0x53 plus Ctrl 0x04000000 gives 0x04000053.
    return QKeySequence(static_cast<int>(key + modifier));
}

// Fields are assigned one by one, so an abort leaves the earlier ones already changed.
// ShortKeyMgr::load() therefore fills a separate list and takes it over only when every record has
// loaded.
SdkError ShortKeyProperty::load(const SeriObject& obj)
{
    // A local of the exact stored type, started from the current value, stands between the file
    // and the enum field.
    int32_t storedId = id;
    if (SdkError e = passShortKeyField(obj.get("id", storedId)))
        return e;
    id = static_cast<ShortKeyId>(storedId);
    uint32_t storedKey = key;
    if (SdkError e = passShortKeyField(obj.get("key", storedKey)))
        return e;
    key = storedKey;
    uint32_t storedModifier = modifier;
    if (SdkError e = passShortKeyField(obj.get("modifier", storedModifier)))
        return e;
    modifier = storedModifier;
    if (SdkError e = passShortKeyField(obj.get("enabled", enabled)))
        return e;
    return lastShortKeyField(obj.get("disabledFocusInEdit", disabledFocusInEdit));
}

SdkError ShortKeyProperty::save(SeriObject& obj) const
{
    if (SdkError e = passShortKeyField(obj.set("id", static_cast<int32_t>(id))))
        return e;
    if (SdkError e = passShortKeyField(obj.set("key", static_cast<uint32_t>(key))))
        return e;
    if (SdkError e = passShortKeyField(obj.set("modifier", static_cast<uint32_t>(modifier))))
        return e;
    if (SdkError e = passShortKeyField(obj.set("enabled", enabled)))
        return e;
    // Unlike the keys above, a failure here is returned even when the policy continues, and
    // ShortKeyMgr::save() then ends its list before this record.
    return lastShortKeyField(obj.set("disabledFocusInEdit", disabledFocusInEdit));
}

std::map<ShortKeyId, ShortKeyProperty> dataListToMap(const std::vector<ShortKeyProperty>& list)
{
    std::map<ShortKeyId, ShortKeyProperty> map;
    for (const ShortKeyProperty& record : list)
        map[record.id] = record;
    return map;
}

std::vector<ShortKeyProperty> dataMapToList(const std::map<ShortKeyId, ShortKeyProperty>& map)
{
    std::vector<ShortKeyProperty> list;
    list.reserve(map.size());
    // The map's id order replaces the original list order. As ShortKeyMgr::match() takes the first
    // hit, two enabled records with the same combination may change precedence after a round trip.
    for (const auto& entry : map)
        list.push_back(entry.second);
    return list;
}
