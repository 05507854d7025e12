#include "LoginDialog.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "ui_LoginDialog.h"
#include "widgets/CMessageBox.h"

#include <QKeyEvent>

LoginDialog::LoginDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::LoginDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    const QString current = CUiPropertyObj::getCurrentUser();
    setLoginUi(false);
    for (const QString& user : CUiPropertyObj::getUserList()) {
        if (user == QLatin1String("Default"))
            continue;
        ui->combo_user->addItem(Translate::userString(user), user);
    }
    ui->combo_user->setCurrentValue(current);
}

LoginDialog::~LoginDialog() = default;

LoginDialog* LoginDialog::instance()
{
    static LoginDialog dialog;
    return &dialog;
}

void LoginDialog::setLoginUi(bool loggedIn)
{
    ui->btn_unlogin->setVisible(loggedIn);
    ui->btn_login->setVisible(!loggedIn);
}

void LoginDialog::notifyLanguage() { ui->retranslateUi(this); }

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        on_btn_login_clicked();
    QDialog::keyPressEvent(event);
}

// A password never waits in the shared dialog for the next person at the machine.
void LoginDialog::showEvent(QShowEvent*)
{
    notifyLanguage();
    ui->edit_password->clear();
}

void LoginDialog::on_btn_login_clicked()
{
    const QString user = ui->combo_user->currentData().toString();
    if (user.isEmpty())
        return;
    const QString password = ui->edit_password->text();
    // The typed password is dropped after every try, right or wrong.
    ui->edit_password->clear();
    if (CUiPropertyObj::userLogin(user, password) == 0) {
        accept();
        return;
    }
    // One text for an unknown user and a wrong password: the box must not tell which names exist.
    CMessageBox::showMes(this, CUiPropertyObj::loginFailedString(), CMessageBox::MSG_STRING_TIP(), 8);
}

void LoginDialog::on_btn_unlogin_clicked()
{
    CUiPropertyObj::userUnLogin();
    setLoginUi(false);
}

void LoginDialog::on_btn_cancel_clicked() { reject(); }
