// Edits one shortcut and refuses a key that another function already has.
#pragma once

#include "widgets/CDialog.h"
#include "widgets/ShortKeyProperty.h"

#include <map>
#include <memory>

namespace Ui {
class ShortKeyPropertyDialog;
}

class ShortKeyPropertyDialog : public CDialog {
    Q_OBJECT
public:
    // `others`: the shortcuts a new key is checked against.
    explicit ShortKeyPropertyDialog(std::map<ShortKeyId, ShortKeyProperty> others, QWidget* parent = nullptr);
    ~ShortKeyPropertyDialog() override;

    void setShortKey(const ShortKeyProperty& key);
    ShortKeyProperty shortKey() const { return m_key; }

    void present();
    // Takes the captured key unless another function has it (then says which and keeps the
    // stored key); the focus flag is taken either way.
    bool fetch();

private slots:
    void on_btn_yes_clicked();
    void on_btn_no_clicked();

private:
    std::unique_ptr<Ui::ShortKeyPropertyDialog> ui;
    ShortKeyProperty m_key;
    std::map<ShortKeyId, ShortKeyProperty> m_others;
};
