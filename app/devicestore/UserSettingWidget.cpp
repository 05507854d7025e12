/*
 * Lists the users held by CUiPropertyObj and changes them through buttons. initialize builds the
 * rows and stamps each row button with its user's name; the row slots read that name back with
 * senderUser, ask their questions, apply their checks and only then change the store. The store,
 * not the table, is the source, so the table is built anew after a user is added or removed.
 * saveUser follows each change to make it last.
 */
#include "UserSettingWidget.h"

#include "UserPermissionSettingDialog.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "foundation/passwordHash.h"
#include "ui_UserSettingWidget.h"
#include "widgets/CInputDialog.h"
#include "widgets/CMessageBox.h"

#include <QHeaderView>
#include <QPushButton>

#include <algorithm>

namespace {

// A list with no entry for this right counts as not having it, the same as an entry that refuses
// it.
bool mayManageUsers(const std::vector<PermissionItemSetting>& rights)
{
    const PermissionItemSetting* item = findItemFromList(rights, PermissionSystemSettingUserManage);
    return item != nullptr && item->hasPermision;
}

// The logged-in user, or empty while nobody is.
QString loggedInUser()
{
    bool loggedIn = false;
    const QString user = CUiPropertyObj::getCurrentUser(&loggedIn);
    // The flag decides, not the name, so whatever getCurrentUser returns while nobody is logged in
    // is not taken for a user.
    return loggedIn ? user : QString();
}

}  // namespace

UserSettingWidget::UserSettingWidget(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::UserSettingWidget>())
{
    ui->setupUi(this);
    setupStyleSheet();
    connect(ui->btn_addUser, &QPushButton::clicked, this, &UserSettingWidget::on_btn_addUser_clicked);
    initialize();
}

UserSettingWidget::~UserSettingWidget() = default;

// The order must match the cells initialize fills: 1 rights, 2 password, 3 remove. Any other
// column gives an empty string.
QString UserSettingWidget::user_column_string(int column)
{
    switch (column) {
    case 0: return tr("User Name");
    case 1: return tr("User Permission");
    case 2: return tr("Change Password");
    case 3: return tr("User Remove");
    default: return QString();
    }
}

int UserSettingWidget::user_column_width(int) { return CUiPropertyObj::scaledScreenWidth(120); }

// An empty list gives false. The slots pass it the list as it would be after a change, before they
// make that change.
bool UserSettingWidget::keepsAdministrator(const std::vector<UserPermission>& users)
{
    for (const UserPermission& user : users) {
        if (mayManageUsers(user.permission))
            return true;
    }
    return false;
}

void UserSettingWidget::initialize()
{
    const std::vector<UserPermission> users = CUiPropertyObj::getUserPermissionList();
    QTableWidget* table = ui->table_user;
    table->clear();
    table->setColumnCount(4);
    // Row 0 carries the titles as labels, so three users take four rows and the first user is in
    // row 1.
    table->setRowCount(static_cast<int>(users.size()) + 1);
    for (int column = 0; column < 4; ++column) {
        auto* title = new QLabel(user_column_string(column));
        title->setAlignment(Qt::AlignCenter);
        table->setCellWidget(0, column, title);
        // Puts the column back to its base width, so a rebuild can also make it narrower; the rows
        // below only widen it.
        table->setColumnWidth(column, user_column_width(column));
        m_titles[size_t(column)] = title;
    }
    int row = 1;
    for (const UserPermission& user : users) {
        auto* name = new QLabel(user.name);
        name->setAlignment(Qt::AlignCenter);
        auto* rights = new QPushButton(tr("User Permission"));
        auto* password = new QPushButton(tr("Change Password"));
        auto* remove = new QPushButton(tr("User Remove"));
        // senderUser reads this property; a button without it would do nothing when clicked.
        for (QPushButton* button : {rights, password, remove})
            button->setProperty("user", user.name);
        // The slots behind these two buttons test the name again and do not rely on the buttons
        // being disabled.
        if (user.name == CUiPropertyObj::kDefaultUser) {
            password->setEnabled(false);
            remove->setEnabled(false);
        }
        table->setCellWidget(row, 0, name);
        table->setCellWidget(row, 1, rights);
        table->setCellWidget(row, 2, password);
        table->setCellWidget(row, 3, remove);
        // Wide enough for the buttons' texts in every language.
        for (int column = 1; column < 4; ++column) {
            // Columns only grow from row to row: at a width of 120, a button that wants 150 widens
            // the column to 150, and a later one that wants 130 changes nothing.
            const int wanted = table->cellWidget(row, column)->sizeHint().width() + 8;
            if (table->columnWidth(column) < wanted)
                table->setColumnWidth(column, wanted);
        }
        connect(rights, &QPushButton::clicked, this, &UserSettingWidget::on_user_change_permission_clicked);
        connect(password, &QPushButton::clicked, this, &UserSettingWidget::on_user_change_password_clicked);
        connect(remove, &QPushButton::clicked, this, &UserSettingWidget::on_user_remove_clicked);
        ++row;
    }
    // The page is never narrower than the table's columns: the last column's buttons show whole
    // without scrolling.
    int least = table->horizontalHeader()->length() + 2 * table->frameWidth();
    // isHidden tells whether the header itself was hidden; isVisible would also be false while the
    // page is not on screen yet, as when the constructor calls this.
    if (!table->verticalHeader()->isHidden())
        least += table->verticalHeader()->width();
    table->setMinimumWidth(least);
}

// Works only inside a slot called by a button's signal, since sender() is null on a direct call.
// name is written only when the result is true.
bool UserSettingWidget::senderUser(QString& name) const
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return false;
    const QVariant user = button->property("user");
    if (!user.isValid())
        return false;
    name = user.toString();
    return true;
}

// password is written only when the result is true; after a cancel or a mismatch the caller's
// string is as it was.
bool UserSettingWidget::askNewPassword(const QString& title, QString& password)
{
    CInputDialog::InputSet set;
    set.title = title;
    set.hint = tr("Please input new password");
    set.noText = Translate::cancelString();
    set.yesText = Translate::continueString();
    set.password = true;
    QString first;
    if (CInputDialog::showInput(set, first, this) != CInputDialog::Positive)
        return false;
    set.hint = tr("Please input the new password again");
    set.yesText = Translate::confirmString();
    QString second;
    if (CInputDialog::showInput(set, second, this) != CInputDialog::Positive)
        return false;
    if (first != second) {
        CMessageBox::showMes(this, tr("The two passwords differ"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return false;
    }
    password = first;
    return true;
}

void UserSettingWidget::on_btn_addUser_clicked()
{
    const QString title = ui->btn_addUser->text();
    CInputDialog::InputSet set;
    set.title = title;
    set.hint = tr("Please input user name");
    set.noText = Translate::cancelString();
    set.yesText = Translate::continueString();
    QString name;
    if (CInputDialog::showInput(set, name, this) != CInputDialog::Positive)
        return;
    QString password;
    if (!askNewPassword(title, password))
        return;
    UserPermission user;
    user.name = name;
    user.password = password;  // the store keeps its hash only
    user.permission = defaultPermissionList();
    // Result 1 means the name is taken; the table and the saved users are then left alone.
    if (CUiPropertyObj::addUser(user) == 1) {
        CMessageBox::showMes(this, tr("User already exists"), title, CMessageBox::Ok);
        return;
    }
    // Has to follow addUser, since it reads the user list afresh to show the new row.
    initialize();
    CUiPropertyObj::saveUser();
}

void UserSettingWidget::on_user_change_password_clicked()
{
    QString name;
    if (!senderUser(name) || name == CUiPropertyObj::kDefaultUser)
        return;
    QString stored;
    // Looked up before any question is asked, so a failed lookup ends here without a prompt.
    if (CUiPropertyObj::getUserPassword(name, stored) != 0)
        return;
    const QString title = tr("Change Password");
    CInputDialog::InputSet set;
    set.title = title;
    set.hint = tr("Please input original password");
    set.noText = Translate::cancelString();
    set.yesText = Translate::continueString();
    set.password = true;
    QString typed;
    if (CInputDialog::showInput(set, typed, this) != CInputDialog::Positive)
        return;
    // typed is plain text and stored is a hash, so the two cannot be compared with ==.
    if (!ternvale::verifyPassword(typed, stored)) {
        CMessageBox::showMes(this, tr("Password error"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    QString password;
    if (!askNewPassword(title, password))
        return;
    CUiPropertyObj::modifyUserPassword(name, password);
    CUiPropertyObj::saveUser();
}

void UserSettingWidget::on_user_remove_clicked()
{
    QString name;
    if (!senderUser(name) || name == CUiPropertyObj::kDefaultUser)
        return;
    const QString title = tr("User Remove");
    if (name == loggedInUser()) {
        CMessageBox::showMes(this, tr("The logged-in user cannot be removed"), title, CMessageBox::Ok);
        return;
    }
    const std::vector<UserPermission> before = CUiPropertyObj::getUserPermissionList();
    // The removal is tried on a copy first, so a refusal leaves the store untouched.
    std::vector<UserPermission> remaining = before;
    remaining.erase(std::remove_if(remaining.begin(), remaining.end(), [&name](const UserPermission& u) { return u.name == name; }),
                    remaining.end());
    // If A manages users and B does not, removing A is refused and removing B goes on. If nobody
    // had the right before, the rule does not apply, so users can still be removed from such a
    // store.
    if (keepsAdministrator(before) && !keepsAdministrator(remaining)) {
        CMessageBox::showMes(this, tr("At least one user must keep the right to manage users"), title, CMessageBox::Ok);
        return;
    }
    if (CMessageBox::showMes(this, tr("Sure to delete this user?"), title, CMessageBox::Yes | CMessageBox::No) != CMessageBox::Yes)
        return;
    CUiPropertyObj::deleteUser(name);
    initialize();
    CUiPropertyObj::saveUser();
}

void UserSettingWidget::on_user_change_permission_clicked()
{
    QString name;
    // Unlike the password and removal slots, this one also accepts the built-in user.
    if (!senderUser(name))
        return;
    std::vector<PermissionItemSetting> rights;
    CUiPropertyObj::getUserPermission(name, rights);
    UserPermissionSettingDialog dialog(this);
    dialog.set(rights, name);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString title = tr("User Permission");
    // The checks matter only when the new list lacks the right; otherwise this user still has it
    // and somebody can manage the users.
    if (!mayManageUsers(dialog.m_param)) {
        // Nobody locks themselves out, and somebody can always manage the users.
        const std::vector<UserPermission> before = CUiPropertyObj::getUserPermissionList();
        std::vector<UserPermission> after = before;
        for (UserPermission& user : after) {
            if (user.name == name)
                user.permission = dialog.m_param;
        }
        // rights holds what the user had before the dialog opened, so a logged-in user who did not
        // have the right is not stopped here.
        if (name == loggedInUser() && mayManageUsers(rights)) {
            CMessageBox::showMes(this, tr("You cannot take away your own right to manage users"), title, CMessageBox::Ok);
            return;
        }
        if (keepsAdministrator(before) && !keepsAdministrator(after)) {
            CMessageBox::showMes(this, tr("At least one user must keep the right to manage users"), title, CMessageBox::Ok);
            return;
        }
    }
    // Result 0 is success, and only then is the change saved. The table shows no rights, so it
    // need not be rebuilt.
    if (CUiPropertyObj::setUserPermission(name, dialog.m_param) == 0) {
        CUiPropertyObj::saveUser();
        CMessageBox::showMes(this, Translate::successString(), title, CMessageBox::Ok);
    } else {
        CMessageBox::showMes(this, Translate::failString(), title, CMessageBox::Ok);
    }
}
