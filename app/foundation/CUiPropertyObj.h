// Mix-in second base of the application's dialogs, panels, menus and a few views: each object's
// property name selects its own style sheet. The class also owns the process-wide user-interface
// state they all share: the style and translation folders, the languages and the current one,
// and the screen size that fixed pixel sizes are scaled to. The users and rights that panels
// reach through it live in UserStore and WidgetPermissionRegistry. Everything but the property
// name is static and belongs to the GUI thread.
#pragma once

#include "UserStore.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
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

    // (Re)loads the translators of the current language, installs them and then tells the
    // language-changed handler (the application emits CApp::signalLanguageChanage()).
    static void updateCurrrentLanguage();
    // Who hears of a language change; the application object hands it over when it is built.
    // An empty function tells nobody.
    using LanguageChanged = std::function<void()>;
    static void setLanguageChangedHandler(LanguageChanged handler);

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
    // The application's users live in UserStore::instance() and its guarded widgets in
    // WidgetPermissionRegistry::instance(); the operations below hand each call on to them.
    static const QString& kDefaultUser;
    static const QString& kAdminUser;

    // Builds the built-in users "Default" and "Admin" from the passwords the start-up's source
    // gives, then reads user.cfg, whose users replace them when the whole file reads. initialize
    // runs it.
    static void initUserStore();
    // user.cfg in the SDK configuration folder.
    static QString userFilePath();
    static SdkError loadUser();
    static SdkError saveUser();
    // Does nothing; kept for its callers.
    static int saveUserPermission() { return 0; }

    // 0 when done, 1 when no user has the name; saveUser writes the changes.
    static QStringList getUserList();
    static std::vector<UserPermission> getUserPermissionList();
    static int getUserInformation(const QString& name, UserPermission& info);
    static int getUserPassword(const QString& name, QString& password);
    static int getUserPermission(const QString& name, std::vector<PermissionItemSetting>& list);
    static int addUser(UserPermission user);
    static int deleteUser(const QString& name);
    static int modifyUserPassword(const QString& name, const QString& password);
    static int setUserPermission(const QString& name, const std::vector<PermissionItemSetting>& list);

    // 0 logged in, 1 wrong password, 2 no such user.
    static int userLogin(const QString& name, const QString& password);
    static int userUnLogin();
    static QString getCurrentUser(bool* loggedIn = nullptr);
    static QString loginFailedString();
    static constexpr int kLoginFailureDelayMs = UserStore::kLoginFailureDelayMs;
    using LoginDelay = UserStore::LoginDelay;
    static void setLoginFailureDelay(LoginDelay delay);

    // 0 granted, 1 refused, 2 not guarded.
    static void setupWidgetPermision(QWidget* widget, PermissionType type, PermissionMode mode);
    static void removeWidgetPermision(QWidget* widget);
    static void updateWidgetPermission();
    static void updateWidgetPermission(QWidget* widget, const PermissionItem& item, const QString& user);
    static int isWidgetHasPermision(QWidget* widget, const QString& user);
    static int isWidgetHasPermision(QWidget* widget);
    static bool setWidgetEnabled(QWidget* widget, bool wanted);
    static bool setWidgetVisible(QWidget* widget, bool wanted);
    static void setWidgetState(QWidget* widget, PermissionMode mode, bool on);
    // True when the current user may NOT run the command guarded by `type` (also when the
    // current user no longer exists).
    static bool isItemHasPermision(PermissionType type);
    static QString permissionString(PermissionType type);
    static QString hasNoPermissionString(PermissionType type);

private:
    QString m_propertyName;

    static QString s_stylesheetDirection;
    static QString s_languageDirection;
    static QStringList s_languageList;
    static QString s_currentLanguage;
    static QSize s_currentScreenSize;
    static LanguageChanged s_languageChanged;
};
