/*
 * Takes one shortcut through an edit and a check. setShortKey fills m_key, present copies it into
 * the form, and fetch reads the form back and tests the key against m_others. Yes closes the
 * dialog only when fetch succeeds; No rejects without fetching.
 */
#include "ShortKeyPropertyDialog.h"

#include "foundation/Translate.h"
#include "ui_ShortKeyPropertyDialog.h"
#include "widgets/CMessageBox.h"

ShortKeyPropertyDialog::ShortKeyPropertyDialog(std::map<ShortKeyId, ShortKeyProperty> others, QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()),
      ui(std::make_unique<Ui::ShortKeyPropertyDialog>()),
      m_others(std::move(others))
{
    ui->setupUi(this);
    setupStyleSheet();
    present();
}

ShortKeyPropertyDialog::~ShortKeyPropertyDialog() = default;

void ShortKeyPropertyDialog::setShortKey(const ShortKeyProperty& key)
{
    m_key = key;
    present();
}

void ShortKeyPropertyDialog::present()
{
    ui->label_function->setText(Translate::shortkeyString(m_key.id));
    ui->checkBox->setChecked(m_key.disabledFocusInEdit);
    ui->lineEdit->setKeySeq(m_key.key, m_key.modifier);
}

bool ShortKeyPropertyDialog::fetch()
{
    // Stored before the check, because present rewrites the box from m_key on a conflict and would
    // otherwise undo the user's tick.
    m_key.disabledFocusInEdit = ui->checkBox->isChecked();
    unsigned key = 0;
    unsigned modifier = 0;
    ui->lineEdit->kesSeq(key, modifier);
    // Key 0 is stored without a check, so several functions may go without a key.
    if (key != 0) {
        for (const auto& [id, other] : m_others) {
            // The function's own entry may be in the map; keeping its key is no conflict.
            if (id == m_key.id || !other.isSame(key, modifier))
                continue;
            present();
            CMessageBox::showMes(this, QStringLiteral("%1:%2").arg(tr("Short key conflict with:"), Translate::shortkeyString(id)),
                                 CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
            return false;
        }
    }
    m_key.key = key;
    m_key.modifier = modifier;
    return true;
}

void ShortKeyPropertyDialog::on_btn_yes_clicked()
{
    if (fetch())
        accept();
}

void ShortKeyPropertyDialog::on_btn_no_clicked() { reject(); }
