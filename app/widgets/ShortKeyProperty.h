// One shortcut record: a key with the exact set of modifiers that must be held, bound to a
// shortcut id, and whether it stays quiet while the keyboard focus is in a text or number field.
#pragma once

#include "ShortKeyId.h"
#include "param/seriObject.h"

#include <QKeySequence>

#include <map>
#include <vector>

struct ShortKeyProperty {
    ShortKeyProperty() = default;
    ShortKeyProperty(ShortKeyId id, unsigned key, unsigned modifier, bool enabled, bool disabledFocusInEdit);

    ShortKeyId id = static_cast<ShortKeyId>(0);
    unsigned key = 0;       // Qt::Key; 0 is no key
    unsigned modifier = 0;  // Qt::KeyboardModifiers, matched as a whole
    bool enabled = false;
    bool disabledFocusInEdit = true;

    // False only when the record keeps quiet in edits and the focus widget is a line edit, a
    // plain text edit or an integer spin box (or derives from one).
    bool isValidCheckFocusInEdit() const;
    bool isSame(unsigned otherKey, unsigned otherModifier) const;
    // Same key and modifiers; the id and the flags are not compared.
    bool isSame(const ShortKeyProperty& other) const;
    bool isKeyValid() const { return key != 0; }
    QKeySequence toKeySeq() const;

    // 0 or the code of the failed key; failed keys go to the process error policy.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

// Keyed by id; of two records with one id the later wins.
std::map<ShortKeyId, ShortKeyProperty> dataListToMap(const std::vector<ShortKeyProperty>& list);
// In ascending id order.
std::vector<ShortKeyProperty> dataMapToList(const std::map<ShortKeyId, ShortKeyProperty>& map);

// Whether the application's keyboard focus is in a line edit, a plain text edit or an integer
// spin box, where editing keys belong to the field.
bool shortKeyFocusInEdit();
