// User management page of the settings dialog: every user of the application's user store in a
// table, with adding a user and changing a user's rights or password or removing the user. Each
// change is stored in user.cfg at once. Passwords are typed masked and new ones twice; the
// built-in "Default" user keeps its password and stays; the logged-in user cannot be removed nor
// take away their own right to manage users; and some user always keeps that right.
#pragma once

#include "foundation/UserPermission.h"
#include "widgets/CWidget.h"

#include <QLabel>

#include <array>
#include <memory>
#include <vector>

namespace Ui {
class UserSettingWidget;
}

class UserSettingWidget : public CWidget {
    Q_OBJECT
public:
    explicit UserSettingWidget(QWidget* parent = nullptr);
    ~UserSettingWidget() override;

    // Rebuilds the table from the store.
    void initialize();

    static QString user_column_string(int column);
    static int user_column_width(int column);

    // Whether a user list keeps at least one user who may manage users.
    static bool keepsAdministrator(const std::vector<UserPermission>& users);

public slots:
    void on_btn_addUser_clicked();
    void on_user_change_permission_clicked();
    void on_user_change_password_clicked();
    void on_user_remove_clicked();

private:
    // The user named by the sending row button; empty (and false) when there is none.
    bool senderUser(QString& name) const;
    // Asks for a new password twice, masked; false when cancelled or the two differ.
    bool askNewPassword(const QString& title, QString& password);

    std::unique_ptr<Ui::UserSettingWidget> ui;
    std::array<QLabel*, 4> m_titles{};
};
