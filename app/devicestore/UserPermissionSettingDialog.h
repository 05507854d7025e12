// Check list of one user's twelve rights. Whatever list it is given, it shows and returns all
// twelve rights in ascending order; a right the given list lacks starts granted.
#pragma once

#include "foundation/UserPermission.h"
#include "widgets/CDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class UserPermissionSettingDialog;
}

class UserPermissionSettingDialog : public CDialog {
    Q_OBJECT
public:
    explicit UserPermissionSettingDialog(QWidget* parent = nullptr);
    ~UserPermissionSettingDialog() override;

    // The user's rights; a non-empty name goes into the title in brackets.
    void set(const std::vector<PermissionItemSetting>& list, const QString& userName);
    void present();
    void fetch();

    // The edited rights; after an accepted run, the ones to store.
    std::vector<PermissionItemSetting> m_param;

private slots:
    void on_btn_yes_clicked();
    void on_btn_no_clicked();

private:
    std::unique_ptr<Ui::UserPermissionSettingDialog> ui;
    QString m_baseTitle;
};
