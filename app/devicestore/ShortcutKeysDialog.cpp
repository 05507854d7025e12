/*
 * Wraps a form in a modal dialog: run builds it on the stack and blocks in exec until the user
 * closes it.
 */
#include "ShortcutKeysDialog.h"

#include "ui_ShortcutKeysDialog.h"

ShortcutKeysDialog::ShortcutKeysDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::ShortcutKeysDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
}

ShortcutKeysDialog::~ShortcutKeysDialog() = default;

void ShortcutKeysDialog::run(QWidget* parent)
{
    ShortcutKeysDialog dialog(parent);
    dialog.exec();
}
