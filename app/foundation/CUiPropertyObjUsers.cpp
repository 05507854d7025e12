// Users and rights of the user-interface mix-in: the user list and user.cfg, log-in and log-out,
// and the registry of widgets that a right guards. Passwords are kept as salted hashes only, a
// failed log-in waits before it answers, and a right that cannot be found is refused.
#include "CUiPropertyObj.h"

#include "CApp.h"
#include "COEMObject.h"
#include "iniConfig.h"
#include "passwordHash.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

// Keeps the user list, the current user and the map of guarded widgets as static state, and ties
// them together by user name and widget pointer. initUserStore fills the list with two built-in
// users and then lets user.cfg replace them. A log-in, a log-out or a change of rights ends in
// updateWidgetPermission, which looks up each registered widget's right for the current user and
// shows, hides, enables or disables the widget. Built-in passwords start in clear, so code that
// reads or writes a password calls settlePasswords first. Changes stay in memory until saveUser
// runs.
const char* const kUserFileName = "user.cfg";
const char* const kUserFileExtension = ".cfg";
const char* const kUserListKey = "s_userPermissionList";

// Settings of the built-in "Default" user's password and its first-run default.
const char* const kUserSettingsGroup = "User";
const char* const kDefaultPasswordKey = "DefaultPassword";
// Used when the setting is missing or empty.
const char* const kDefaultPasswordFirstRun = "quillet";

// Blocks the calling thread for the whole wait; userLogin calls it through s_loginDelay.
void sleepAfterFailure(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

CUiPropertyObj::LoginDelay s_loginDelay = sleepAfterFailure;

// A log-in for an unknown name costs as much as one with a wrong password, so the time taken
// does not tell which names exist.
void spendOneVerification(const QString& password)
{
    // Static, so the decoy is hashed once, at the first unknown name. The verification result
    // below is dropped because only the work matters.
    static const QString decoy = ternvale::hashPassword(QStringLiteral("decoy"));
    ternvale::verifyPassword(password, decoy);
}

void reportError(SdkError code)
{
    utils::ErrorHandle::instance().raiseError(code, utils::kAbortOrContinue);
}

// The administrator password of the application's OEM object; without one (no OEM configured)
// that of the plain OEM object.
QString adminPassword()
{
    QString pwd;
    CApp* app = CApp::instance();
    // Both pointers are tested because the password may be asked for before the application or its
    // OEM object exists.
    if (app != nullptr && app->m_oemObject != nullptr) {
        app->m_oemObject->GetAdminPwd(pwd);
    } else {
        COEMObject plain("");
        plain.GetAdminPwd(pwd);
    }
    return pwd;
}

}  // namespace

const QString CUiPropertyObj::kDefaultUser = QStringLiteral("Default");
const QString CUiPropertyObj::kAdminUser = QStringLiteral("Admin");

std::vector<UserPermission> CUiPropertyObj::s_userPermissionList;
// True while the list may still hold clear passwords, from initUserStore until settlePasswords or
// a successful loadUser.
bool CUiPropertyObj::s_passwordsPending = false;
// Must stay below kDefaultUser: statics of one source file are initialized in order of definition,
// and this one copies that string.
QString CUiPropertyObj::s_currentUser = CUiPropertyObj::kDefaultUser;
std::map<QWidget*, PermissionItem> CUiPropertyObj::s_widgetPermissionMap;

// The pending flag is set before loadUser because a successful load clears it. When the file is
// missing or fails to read, the built-in users stay and the flag stays set, so their passwords are
// hashed at first need.
void CUiPropertyObj::initUserStore()
{
    QString defaultPwd = ternvale::AppIni_Get(kUserSettingsGroup, kDefaultPasswordKey, QString());
    if (defaultPwd.isEmpty())
        defaultPwd = kDefaultPasswordFirstRun;
    s_userPermissionList.clear();
    s_userPermissionList.push_back({kDefaultUser, defaultPwd, defaultPermissionList()});
    s_userPermissionList.push_back({kAdminUser, adminPassword(), defaultPermissionList()});
    s_passwordsPending = true;
    loadUser();
}

// Hashes the built-in passwords in place, once; later calls return at the flag. Start-up is thus
// spared the hashing until a password is needed.
void CUiPropertyObj::settlePasswords()
{
    if (!s_passwordsPending)
        return;
    for (UserPermission& user : s_userPermissionList)
        user.password = ternvale::toPasswordHash(user.password);
    s_passwordsPending = false;
}

QString CUiPropertyObj::userFilePath()
{
    return QString::fromStdString(QovDirMgr::configPath().join(kUserFileName).getPathA());
}

SdkError CUiPropertyObj::loadUser()
{
    const QString path = userFilePath();
    // A missing file is no error: the list and the pending flag stay as they are.
    if (!QFileInfo::exists(path))
        return 0;

    // A file that does not read leaves the document empty, and the list is then missing.
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(path.toStdString());

    SeriArray array(utils::JsonLoad{});
    if (SdkError e = doc.getSeriArray(kUserListKey, array)) {
        reportError(e);
        return e;
    }
    // Users are read into a separate vector, so a failure changes nothing. If the second of three
    // users fails, the function returns at i = 1 and the former list is still whole.
    std::vector<UserPermission> users(array.size());
    for (size_t i = 0; i < users.size(); ++i) {
        SeriObject element(utils::JsonLoad{});
        SdkError e = array.getSeriObject(i, element);
        if (e == 0)
            e = users[i].load(element);
        if (e != 0) {
            reportError(e);
            return e;
        }
        // A file of an earlier version holds clear passwords: from now on only their hashes.
        users[i].password = ternvale::toPasswordHash(users[i].password);
    }
    // Replaces the whole list, so a built-in user that the file does not hold is gone afterwards.
    // The current user's name is not touched.
    s_userPermissionList = std::move(users);
    // The loop has already passed each loaded password through toPasswordHash, so nothing is left
    // to settle.
    s_passwordsPending = false;
    return 0;
}

SdkError CUiPropertyObj::saveUser()
{
    const QString path = userFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Has to come before the loop, or the built-in passwords would be written in clear.
    settlePasswords();
    SeriDocument doc(utils::JsonSave{}, kUserFileExtension);
    SeriArray array(utils::JsonSave{});
    for (const UserPermission& user : s_userPermissionList) {
        // A user that cannot be written fails the save: a shorter list must not replace the file.
        SeriObject element(utils::JsonSave{});
        SdkError e = user.save(element);
        if (e == 0)
            e = array.addSeriObject(std::move(element));
        if (e != 0) {
            reportError(e);
            return e;
        }
    }
    if (SdkError e = doc.setSeriArray(kUserListKey, std::move(array))) {
        reportError(e);
        return e;
    }
    // Reached only after every user has been serialized, so an earlier error leaves the existing
    // file as it was.
    return doc.writeToFile(path.toStdString(), SeriOption(), utils::wo_mmfile::kPrivateMode);
}

const UserPermission* CUiPropertyObj::findUser(const QString& name)
{
    return findUserForChange(name);
}

// Matches the exact, case-sensitive name and returns null when there is none. The pointer leads
// into the vector, so adding or deleting users or reloading the list can invalidate it; use it at
// once and don't keep it.
UserPermission* CUiPropertyObj::findUserForChange(const QString& name)
{
    auto it = std::find_if(s_userPermissionList.begin(), s_userPermissionList.end(),
                           [&](const UserPermission& u) { return u.name == name; });
    return it == s_userPermissionList.end() ? nullptr : &*it;
}

QStringList CUiPropertyObj::getUserList()
{
    QStringList names;
    for (const UserPermission& user : s_userPermissionList)
        names << user.name;
    return names;
}

// Returns a copy, so edits to it don't reach the list; the passwords in it are hashes.
std::vector<UserPermission> CUiPropertyObj::getUserPermissionList()
{
    settlePasswords();
    return s_userPermissionList;
}

int CUiPropertyObj::getUserInformation(const QString& name, UserPermission& info)
{
    settlePasswords();
    const UserPermission* user = findUser(name);
    if (user == nullptr)
        return 1;
    info = *user;
    return 0;
}

// Hands out the stored hash, not the password the user types.
int CUiPropertyObj::getUserPassword(const QString& name, QString& password)
{
    settlePasswords();
    const UserPermission* user = findUser(name);
    if (user == nullptr)
        return 1;
    password = user->password;
    return 0;
}

int CUiPropertyObj::getUserPermission(const QString& name, std::vector<PermissionItemSetting>& list)
{
    const UserPermission* user = findUser(name);
    if (user == nullptr)
        return 1;
    list = user->permission;
    return 0;
}

// Refuses a name already in the list and leaves the list unchanged. Names are compared by case, so
// "admin" can be added beside "Admin".
int CUiPropertyObj::addUser(UserPermission user)
{
    if (findUser(user.name) != nullptr)
        return 1;
    user.password = ternvale::toPasswordHash(user.password);
    s_userPermissionList.push_back(std::move(user));
    return 0;
}

int CUiPropertyObj::deleteUser(const QString& name)
{
    auto it = std::find_if(s_userPermissionList.begin(), s_userPermissionList.end(),
                           [&](const UserPermission& u) { return u.name == name; });
    if (it == s_userPermissionList.end())
        return 1;
    s_userPermissionList.erase(it);
    return 0;
}

// Always hashes the text as a clear password, whereas addUser goes through toPasswordHash.
int CUiPropertyObj::modifyUserPassword(const QString& name, const QString& password)
{
    UserPermission* user = findUserForChange(name);
    if (user == nullptr)
        return 1;
    user->password = ternvale::hashPassword(password);
    return 0;
}

int CUiPropertyObj::setUserPermission(const QString& name, const std::vector<PermissionItemSetting>& list)
{
    UserPermission* user = findUserForChange(name);
    if (user == nullptr)
        return 1;
    user->permission = list;
    // The edited user may be the current one, so the guarded widgets are refreshed at once.
    updateWidgetPermission();
    return 0;
}

// Settles the passwords first because verifyPassword needs the stored hash. Both failures run the
// delay before returning and leave the current user as it was; only success changes the user and
// refreshes the widgets.
int CUiPropertyObj::userLogin(const QString& name, const QString& password)
{
    settlePasswords();
    const UserPermission* user = findUser(name);
    int result = 0;
    if (user == nullptr) {
        spendOneVerification(password);
        result = 2;
    } else if (!ternvale::verifyPassword(password, user->password)) {
        result = 1;
    }
    if (result != 0) {
        s_loginDelay(kLoginFailureDelayMs);
        return result;
    }
    s_currentUser = name;
    updateWidgetPermission();
    return 0;
}

int CUiPropertyObj::userUnLogin()
{
    if (s_currentUser == kDefaultUser)
        return 0;
    s_currentUser = kDefaultUser;
    updateWidgetPermission();
    return 0;
}

QString CUiPropertyObj::getCurrentUser(bool* loggedIn)
{
    // Decided by name alone: a successful log-in as "Default" still reports false.
    if (loggedIn != nullptr)
        *loggedIn = s_currentUser != kDefaultUser;
    return s_currentUser;
}

// One text serves both failure codes of userLogin, so the message does not reveal whether the name
// exists.
QString CUiPropertyObj::loginFailedString()
{
    return QCoreApplication::translate("QObject", "The user name or password is incorrect");
}

void CUiPropertyObj::setLoginFailureDelay(LoginDelay delay)
{
    // An empty function restores the blocking sleep, so userLogin never calls an empty one.
    s_loginDelay = delay ? std::move(delay) : LoginDelay(sleepAfterFailure);
}

void CUiPropertyObj::setupWidgetPermision(QWidget* widget, PermissionType type, PermissionMode mode)
{
    if (widget == nullptr)
        return;
    const bool known = s_widgetPermissionMap.count(widget) != 0;
    const PermissionItem item{type, mode};
    // Stored before the update below, which looks the widget up in the map. Registering a widget
    // again replaces its type and mode without a second connection.
    s_widgetPermissionMap[widget] = item;
    // An entry outliving its widget would be applied to freed memory at the next change of user.
    if (!known)
        QObject::connect(widget, &QObject::destroyed, [widget] { s_widgetPermissionMap.erase(widget); });
    updateWidgetPermission(widget, item, s_currentUser);
}

// Only drops the entry; the widget keeps the visible or enabled state it last had.
void CUiPropertyObj::removeWidgetPermision(QWidget* widget)
{
    s_widgetPermissionMap.erase(widget);
}

void CUiPropertyObj::updateWidgetPermission()
{
    for (const auto& [widget, item] : s_widgetPermissionMap)
        updateWidgetPermission(widget, item, s_currentUser);
}

// Only the mode is taken from `item`; the right's type comes from the map entry. An unregistered
// widget yields 2, which is not a refusal, so it is switched on.
void CUiPropertyObj::updateWidgetPermission(QWidget* widget, const PermissionItem& item, const QString& user)
{
    const bool refused = isWidgetHasPermision(widget, user) == 1;
    setWidgetState(widget, item.mode, !refused);
}

int CUiPropertyObj::isWidgetHasPermision(QWidget* widget, const QString& user)
{
    auto entry = s_widgetPermissionMap.find(widget);
    if (entry == s_widgetPermissionMap.end())
        return 2;
    const UserPermission* u = findUser(user);
    if (u == nullptr)
        return 1;
    // A right absent from the user's list counts as refused, just like one switched off.
    const PermissionItemSetting* right = findItemFromList(u->permission, entry->second.type);
    return right != nullptr && right->hasPermision ? 0 : 1;
}

int CUiPropertyObj::isWidgetHasPermision(QWidget* widget)
{
    return isWidgetHasPermision(widget, s_currentUser);
}

// Returns whether the right was refused, not the resulting state: with wanted false and the right
// granted, the widget is disabled and the result is false. An unguarded widget simply follows
// `wanted`.
bool CUiPropertyObj::setWidgetEnabled(QWidget* widget, bool wanted)
{
    const bool refused = isWidgetHasPermision(widget) == 1;
    widget->setEnabled(wanted && !refused);
    return refused;
}

bool CUiPropertyObj::setWidgetVisible(QWidget* widget, bool wanted)
{
    const bool refused = isWidgetHasPermision(widget) == 1;
    widget->setVisible(wanted && !refused);
    return refused;
}

void CUiPropertyObj::setWidgetState(QWidget* widget, PermissionMode mode, bool on)
{
    if (mode == PermissionModeHide)
        widget->setVisible(on);
    else
        widget->setEnabled(on);
}

bool CUiPropertyObj::isItemHasPermision(PermissionType type)
{
    const UserPermission* user = findUser(s_currentUser);
    if (user == nullptr)
        return true;
    const PermissionItemSetting* right = findItemFromList(user->permission, type);
    return right == nullptr || !right->hasPermision;
}

QString CUiPropertyObj::permissionString(PermissionType type)
{
    // The order must follow the numeric values of PermissionType, which start at 1. The macro only
    // marks the texts for translation; the lookup happens at each call, so the result follows the
    // current language.
    static const char* const kTexts[kPermissionTypeCount] = {
        QT_TRANSLATE_NOOP("QObject", "System Setting-General"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-Edit"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-User manage"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-Shortkey"),
        QT_TRANSLATE_NOOP("QObject", "System Setting-System"),
        QT_TRANSLATE_NOOP("QObject", "Config-Laser"),
        QT_TRANSLATE_NOOP("QObject", "Config-Galvanometer"),
        QT_TRANSLATE_NOOP("QObject", "Config-IO"),
        QT_TRANSLATE_NOOP("QObject", "Config-Other"),
        QT_TRANSLATE_NOOP("QObject", "Config-Red light"),
        QT_TRANSLATE_NOOP("QObject", "File save"),
        QT_TRANSLATE_NOOP("QObject", "File edit"),
    };
    const int id = static_cast<int>(type);
    // Type 1 reads kTexts[0]; a value outside the range, such as 0, gives "Permission0" instead of
    // reading beyond the table.
    if (id >= 1 && id <= kPermissionTypeCount)
        return QCoreApplication::translate("QObject", kTexts[id - 1]);
    return QString("Permission%1").arg(id);
}

QString CUiPropertyObj::hasNoPermissionString(PermissionType type)
{
    // The two-argument arg fills both places in one pass, so a "%1" inside a translated text would
    // not be replaced.
    return QString("%1: %2").arg(QCoreApplication::translate("QObject", "The current user does not have permission"),
                                 permissionString(type));
}
