// Mix-in second base of the application's dialogs, panels, menus and a few views: each object's
// property name selects its own style sheet. The class also owns the process-wide user-interface
// state they all share: the style and translation folders, the languages and the current one,
// the screen size that fixed pixel sizes are scaled to, and the users and their rights.
// Everything but the property name is static and belongs to the GUI thread.
#pragma once

#include "UserPermission.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;

class CUiPropertyObj {
public:
    // The design screen: fixed pixel sizes handed to the scaling operations are given for it.
    static constexpr int kDesignScreenWidth = 1600;
    static constexpr int kDesignScreenHeight = 900;

    CUiPropertyObj() = default;
    virtual ~CUiPropertyObj() = default;

    // Name under which the object's own style sheet is found; the widget base classes set the
    // class name of the most derived class.
    void setPropertyName(const QString& name) { m_propertyName = name; }
    QString propertyName() const { return m_propertyName; }

    // Gives `widget` the main style sheet followed by this object's own sheet. The main sheet is
    // read once per process; the object's sheet is read afresh on every call.
    void setupStyle(QWidget* widget);

    // Puts translated texts back on the object's controls; empty here. Widgets that show
    // translated text connect CApp::signalLanguageChanage() to a slot that calls it.
    virtual void notifyLanguage() {}
    // Kept for the many dialogs that call it; does nothing.
    void setupLanguage() {}

    // Start-up: stores the style and translation folders, builds the user store and the
    // language list. Runs once, after setCurrentScreenSize and before any window is built.
    static void initialize(const QString& styleSheetFolder, const QString& languageFolder);

    // --- style sheets ---
    static void setStyleSheetDirection(const QString& folder);
    static QString getStyleSheetDirection();
    // Text of "<style folder>/<name>.qss" as UTF-8; empty when there is no such file or it
    // does not open. Sheets are taken as they stand, without preprocessing.
    static QString styleSheet(const QString& name);

    // --- languages ---
    // Folder of the translation files (":/Resources/lang" in the application).
    static void setLanguageDirection(const QString& folder);
    static QString getLanguageDirection();

    // Rebuilds the language list from the ".qm" files of the translation folder; initialize
    // runs it once after the folder is set.
    static void buildLanguageList();
    static QStringList getLanguageList();

    // Stores `id` as the current language and installs its translators; always true.
    static bool setCurrentLanguage(const QString& id);
    static QString getCurrentLanguage();

    // (Re)loads the translators of the current language, installs them and emits
    // CApp::signalLanguageChanage() once they are in place.
    static void updateCurrrentLanguage();

    // --- scaling from the design screen ---
    // Size of the screen the user interface is laid out for; 1600 x 900 until the start-up
    // stores the primary screen's size.
    static void setCurrentScreenSize(const QSize& size);
    static QSize getCurrentScreenSize();
    // w * W / 1600 and h * H / 900 in 32-bit integers, the product first, truncated toward zero.
    static int scaledScreenWidth(int width);
    static int scaledScreenHeight(int height);
    static QSize scaledScreenSize(const QSize& size);
    static void setWidgetSize(QWidget* widget, const QSize& size);  // fixed size
    static void setWidgetMinimumWidth(QWidget* widget, int width);
    static void setWidgetMinimumHeight(QWidget* widget, int height);
    static void setWidgetMinimumSize(QWidget* widget, const QSize& size);
    static void setWidgetMaximumWidth(QWidget* widget, int width);
    static void setWidgetMaximumHeight(QWidget* widget, int height);
    static void setWidgetMaximumSize(QWidget* widget, const QSize& size);

    // --- users and rights ---
    // The name of the built-in user that stands for nobody logged in.
    static const QString kDefaultUser;
    // The name of the built-in administrator.
    static const QString kAdminUser;

    // Builds the built-in users "Default" and "Admin", then reads user.cfg, whose users replace
    // them when the whole file reads. Their passwords are settings (app.ini [User]
    // DefaultPassword; the OEM object's administrator password) whose first-run defaults are
    // the former fixed values; only their salted hashes are kept, made when a password is first
    // needed. initialize runs it.
    static void initUserStore();
    // user.cfg in the SDK configuration folder.
    static QString userFilePath();
    // Reads user.cfg; with no file nothing changes and the result is 0. Any failure keeps the
    // present list and is returned (and reported to the error policy).
    static SdkError loadUser();
    // Writes every user to user.cfg, readable by its owner only, through a temporary file.
    static SdkError saveUser();
    // Does nothing; kept for its callers.
    static int saveUserPermission() { return 0; }

    // The operations below answer 0 when done and 1 when no user has the name. They change the
    // list in memory only; saveUser writes it.
    static QStringList getUserList();
    static std::vector<UserPermission> getUserPermissionList();
    static int getUserInformation(const QString& name, UserPermission& info);
    // The stored form of the password (a salted hash), never the password itself.
    static int getUserPassword(const QString& name, QString& password);
    static int getUserPermission(const QString& name, std::vector<PermissionItemSetting>& list);
    // 1 (nothing added) when a user of that name exists. A clear password is stored hashed.
    static int addUser(UserPermission user);
    static int deleteUser(const QString& name);
    static int modifyUserPassword(const QString& name, const QString& password);
    // Replaces the user's rights, then re-applies the rights to every guarded widget.
    static int setUserPermission(const QString& name, const std::vector<PermissionItemSetting>& list);

    // 0: the user is now current and every guarded widget shows that user's rights; 1: wrong
    // password; 2: no such user. A failure waits a short while before it answers and shows
    // the operator the one text loginFailedString, whatever the reason.
    static int userLogin(const QString& name, const QString& password);
    // Makes "Default" current again (nothing when it is) and re-applies the rights. Returns 0.
    static int userUnLogin();
    // The current user's name; *loggedIn tells whether it is someone other than "Default".
    static QString getCurrentUser(bool* loggedIn = nullptr);
    // The one message for every failed log-in.
    static QString loginFailedString();
    // Milliseconds a failed log-in waits before it answers.
    static constexpr int kLoginFailureDelayMs = 1000;
    // What waits after a failed log-in (sleeps by default); tests put in a recorder. An empty
    // function restores the default.
    using LoginDelay = std::function<void(int milliseconds)>;
    static void setLoginFailureDelay(LoginDelay delay);

    // Guards `widget` with the right `type`: a refused right disables it (or, in mode
    // PermissionModeHide, hides it). Applied at once and again at every change of user or
    // rights. A destroyed widget leaves the registry by itself.
    static void setupWidgetPermision(QWidget* widget, PermissionType type, PermissionMode mode);
    // The widget leaves the registry and keeps its present state.
    static void removeWidgetPermision(QWidget* widget);
    static void updateWidgetPermission();
    static void updateWidgetPermission(QWidget* widget, const PermissionItem& item, const QString& user);
    // 0 granted, 1 refused, 2 not guarded. Refused also when the user does not exist or holds
    // no right of the widget's type: nothing is granted that was not granted explicitly.
    static int isWidgetHasPermision(QWidget* widget, const QString& user);
    static int isWidgetHasPermision(QWidget* widget);
    // Enabled (visible) when wanted and not refused; true when the right is refused.
    static bool setWidgetEnabled(QWidget* widget, bool wanted);
    static bool setWidgetVisible(QWidget* widget, bool wanted);
    // Mode PermissionModeHide sets visibility, any other the enabled state, ignoring rights.
    static void setWidgetState(QWidget* widget, PermissionMode mode, bool on);
    // True when the current user may NOT run the command guarded by `type` (also when the
    // current user no longer exists).
    static bool isItemHasPermision(PermissionType type);
    static QString permissionString(PermissionType type);
    // "<The current user does not have permission>: <right>"
    static QString hasNoPermissionString(PermissionType type);

private:
    QString m_propertyName;

    static const UserPermission* findUser(const QString& name);
    static UserPermission* findUserForChange(const QString& name);
    // The built-in users start with their clear passwords, hashed here on the first use of a
    // password: the hashing is slow on purpose, and user.cfg usually replaces them unread.
    static void settlePasswords();

    static QString s_stylesheetDirection;
    static QString s_languageDirection;
    static QStringList s_languageList;
    static QString s_currentLanguage;
    static QSize s_currentScreenSize;
    static std::vector<UserPermission> s_userPermissionList;
    static bool s_passwordsPending;  // some passwords of the list are still clear
    static QString s_currentUser;
    static std::map<QWidget*, PermissionItem> s_widgetPermissionMap;
};
