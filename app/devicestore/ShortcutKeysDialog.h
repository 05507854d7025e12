// The shortcut table on its own, opened from the main window's edit menu; closing it writes
// nothing.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class ShortcutKeysDialog;
}

class ShortcutKeysDialog : public CDialog {
    Q_OBJECT
public:
    explicit ShortcutKeysDialog(QWidget* parent = nullptr);
    ~ShortcutKeysDialog() override;

    // Opens the dialog modally over `parent` and destroys it when it closes.
    static void run(QWidget* parent);

private:
    std::unique_ptr<Ui::ShortcutKeysDialog> ui;
};
