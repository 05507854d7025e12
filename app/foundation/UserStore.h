// The application's own users: the user list and its file, the passwords (kept as salted hashes
// only), log-in and log-out, the current user and the lookup of a user's rights. It knows no
// widget and no application object: whoever shows rights listens for changes, and the start-up
// tells it where the built-in users' passwords come from.
#pragma once

#include "UserPermission.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The passwords of the two built-in users, as the settings hold them (clear or already hashed).
struct BuiltInPasswords {
    QString defaultUser;
    QString admin;
};

class UserStore {
public:
    // The name of the built-in user that stands for nobody logged in.
    static const QString kDefaultUser;
    // The name of the built-in administrator.
    static const QString kAdminUser;
    // Milliseconds a failed log-in waits before it answers.
    static constexpr int kLoginFailureDelayMs = 1000;

    using FilePath = std::function<QString()>;
    using PasswordSource = std::function<BuiltInPasswords()>;
    using LoginDelay = std::function<void(int milliseconds)>;
    using ChangeListener = std::function<void()>;

    // A store of the user file that `filePath` names when asked (the folder may change at run
    // time). The list is empty and "Default" current until startUp runs.
    explicit UserStore(FilePath filePath);
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    // The application's store: user.cfg in the SDK configuration folder.
    static UserStore& instance();
    // user.cfg in the SDK configuration folder.
    static QString configFilePath();
    QString filePath() const;

    // Where startUp() takes the built-in passwords from; the start-up hands the settings in.
    void setBuiltInPasswordSource(PasswordSource source);
    // Builds the built-in users "Default" and "Admin" with all rights, then reads the user file,
    // whose users replace them when the whole file reads. Their clear passwords are hashed only
    // when a password is first needed: hashing is slow on purpose, and the file usually replaces
    // them unread. Without a password source there are no built-in users, only the file's: no
    // password is made up.
    void startUp();
    void startUp(const BuiltInPasswords& passwords);

    // Reads the user file; with no file nothing changes and the result is 0. Any failure keeps
    // the present list and is returned (and reported to the error policy).
    SdkError loadFile();
    // Writes every user to the file, readable by its owner only, through a temporary file.
    SdkError saveFile();

    // The operations below answer 0 when done and 1 when no user has the name. They change the
    // list in memory only; saveFile writes it.
    QStringList userNames() const;
    std::vector<UserPermission> records();
    int userRecord(const QString& name, UserPermission& info);
    // The stored form of the password (a salted hash), never the password itself.
    int storedPassword(const QString& name, QString& password);
    int rightsOf(const QString& name, std::vector<PermissionItemSetting>& list) const;
    // 1 (nothing added) when a user of that name exists. A clear password is stored hashed.
    int addRecord(UserPermission user);
    int removeRecord(const QString& name);
    int setPassword(const QString& name, const QString& password);
    // Replaces the user's rights and tells the listener.
    int setRights(const QString& name, const std::vector<PermissionItemSetting>& list);

    // 0: the user is now current and the listener is told; 1: wrong password; 2: no such user.
    // A failure waits a short while before it answers, whatever the reason.
    int logIn(const QString& name, const QString& password);
    // Makes "Default" current again and tells the listener (nothing when it is). Returns 0.
    int logOut();
    // The current user's name; *loggedIn tells whether it is someone other than "Default".
    QString currentUser(bool* loggedIn = nullptr) const;

    // True only when the user exists and holds the right explicitly granted: a missing user, an
    // empty list and a missing right all refuse.
    bool isGranted(const QString& user, PermissionType type) const;

    // The one message for every failed log-in.
    static QString logInFailedText();

    // What waits after a failed log-in (sleeps by default); tests put in a recorder. An empty
    // function restores the default.
    void setLoginFailureDelay(LoginDelay delay);
    // Told after every change of the current user or of a user's rights; one listener at a time.
    void setChangeListener(ChangeListener listener);

private:
    const UserPermission* findUser(const QString& name) const;
    UserPermission* findUserForChange(const QString& name);
    void settlePasswords();
    void notifyChange();

    FilePath m_filePath;
    PasswordSource m_passwordSource;
    LoginDelay m_loginDelay;
    ChangeListener m_changeListener;
    std::vector<UserPermission> m_users;
    bool m_passwordsPending = false;  // some passwords of the list are still clear
    QString m_currentUser = kDefaultUser;
};
