// The process-wide shortcut table: key presses reaching the main window become shortcut ids.
// The table lives in shortkey.cfg of the SDK configuration folder; the built-in table is written
// there only when the file is missing or does not read, so the user's changes outlive a restart.
#pragma once

#include "ShortKeyProperty.h"

#include <QObject>

#include <vector>

class QKeyEvent;

class ShortKeyMgr : public QObject {
    Q_OBJECT
public:
    // Made on first use from shortkey.cfg, or from the built-in table when the file is missing
    // or does not read; never destroyed.
    static ShortKeyMgr* instance();

    // Emits the id of the first enabled record that matches the press; the event is left as
    // it is for the caller's own handling.
    void keyPress(QKeyEvent* event);
    void sendKeySignal(ShortKeyId id);

    std::vector<ShortKeyProperty> keyDataList() const { return m_keyDataList; }
    int setKeyDataList(std::vector<ShortKeyProperty> list);
    // The built-in table, saved.
    int reset();
    int save();
    int load();

    // The built-in table in its order.
    static std::vector<ShortKeyProperty> builtInTable();
    // The id of the first record matching key and modifiers with the current focus; 0 when
    // none does.
    int match(int key, Qt::KeyboardModifiers modifiers) const;

signals:
    void signal_shortkeyTriggered(int id);

private:
    ShortKeyMgr();

    std::vector<ShortKeyProperty> m_keyDataList;
};
