// The log-in dialog: choose a user, type the password, log in (or out). The users and the
// current user live in the application's user store; the dialog only asks and reports.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class LoginDialog;
}

class LoginDialog : public CDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);
    ~LoginDialog() override;

    // The dialog the main window shares, built on first use; its user list is the one of that
    // moment.
    static LoginDialog* instance();

    // true: offers Logout in place of Log in.
    void setLoginUi(bool loggedIn);
    void notifyLanguage() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_btn_unlogin_clicked();
    void on_btn_login_clicked();
    void on_btn_cancel_clicked();

private:
    std::unique_ptr<Ui::LoginDialog> ui;
};
