// The user list and its file, log-in and log-out. Passwords are kept as salted hashes only, a
// failed log-in waits before it answers, and a right that cannot be found is refused.
#include "UserStore.h"

#include "passwordHash.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

// Holds the users in one vector, which start-up fills with built-in records and a readable file
// then replaces; the other operations look names up in it and change it in memory until saveFile
// runs. Built-in passwords may still be clear, marked by m_passwordsPending, so whatever hands
// out, checks or writes a password calls settlePasswords first. Log-in, log-out and changed rights
// end in notifyChange, which lets a listener follow them. The current user is kept as a name, not
// a pointer, so replacing the list cannot leave it dangling.
const char* const kUserFileName = "user.cfg";
const char* const kUserFileExtension = ".cfg";
const char* const kUserListKey = "s_userPermissionList";

void sleepAfterFailure(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// A log-in for an unknown name costs as much as one with a wrong password, so the time taken
// does not tell which names exist.
void spendOneVerification(const QString& password)
{
    static const QString decoy = ternvale::hashPassword(QStringLiteral("decoy"));
    // The result is ignored, since only the time spent matters.
    ternvale::verifyPassword(password, decoy);
}

void reportError(SdkError code)
{
    utils::ErrorHandle::instance().raiseError(code, utils::kAbortOrContinue);
}

}  // namespace

const QString UserStore::kDefaultUser = QStringLiteral("Default");
const QString UserStore::kAdminUser = QStringLiteral("Admin");

UserStore::UserStore(FilePath filePath)
    : m_filePath(std::move(filePath))
    , m_loginDelay(sleepAfterFailure)
{
}

UserStore& UserStore::instance()
{
    // The function itself is passed, not its result, so each file access asks for the folder
    // again.
    static UserStore store(configFilePath);
    return store;
}

QString UserStore::configFilePath()
{
    return QString::fromStdString(QovDirMgr::configPath().join(kUserFileName).getPathA());
}

QString UserStore::filePath() const
{
    return m_filePath ? m_filePath() : QString();
}

void UserStore::setBuiltInPasswordSource(PasswordSource source)
{
    m_passwordSource = std::move(source);
}

void UserStore::startUp()
{
    if (m_passwordSource) {
        startUp(m_passwordSource());
        return;
    }
    // Without a source and without a file the list stays empty: isGranted then refuses every right
    // and logIn answers 2.
    m_users.clear();
    m_passwordsPending = false;
    loadFile();
}

void UserStore::startUp(const BuiltInPasswords& passwords)
{
    m_users.clear();
    m_users.push_back({kDefaultUser, passwords.defaultUser, defaultPermissionList()});
    m_users.push_back({kAdminUser, passwords.admin, defaultPermissionList()});
    // Must be set before loadFile, which clears it once the file's users, all hashed, have taken
    // over.
    m_passwordsPending = true;
    loadFile();
}

void UserStore::settlePasswords()
{
    if (!m_passwordsPending)
        return;
    // The loop also meets users added since start-up, whose passwords are already hashed, so it
    // relies on toPasswordHash keeping such a value as it is.
    for (UserPermission& user : m_users)
        user.password = ternvale::toPasswordHash(user.password);
    m_passwordsPending = false;
}

SdkError UserStore::loadFile()
{
    const QString path = filePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;

    // A file that does not read leaves the document empty, and the list is then missing.
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(path.toStdString());

    SeriArray array(utils::JsonLoad{});
    if (SdkError e = doc.getSeriArray(kUserListKey, array)) {
        reportError(e);
        return e;
    }
    // Records are built in a separate vector, so a failure at the third of five users returns with
    // m_users untouched.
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
    m_users = std::move(users);
    m_passwordsPending = false;
    return 0;
}

SdkError UserStore::saveFile()
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Each record writes its password field as it stands, so a pending clear password would
    // otherwise reach the file.
    settlePasswords();
    SeriDocument doc(utils::JsonSave{}, kUserFileExtension);
    SeriArray array(utils::JsonSave{});
    for (const UserPermission& user : m_users) {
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
    return doc.writeToFile(path.toStdString(), SeriOption(), utils::wo_mmfile::kPrivateMode);
}

const UserPermission* UserStore::findUser(const QString& name) const
{
    auto it = std::find_if(m_users.begin(), m_users.end(), [&](const UserPermission& u) { return u.name == name; });
    // The pointer leads into the vector: adding, removing or reloading users can invalidate it, so
    // callers use it at once and do not keep it.
    return it == m_users.end() ? nullptr : &*it;
}

UserPermission* UserStore::findUserForChange(const QString& name)
{
    return const_cast<UserPermission*>(findUser(name));
}

QStringList UserStore::userNames() const
{
    QStringList names;
    for (const UserPermission& user : m_users)
        names << user.name;
    return names;
}

std::vector<UserPermission> UserStore::records()
{
    settlePasswords();
    return m_users;
}

int UserStore::userRecord(const QString& name, UserPermission& info)
{
    settlePasswords();
    const UserPermission* user = findUser(name);
    if (user == nullptr)
        return 1;
    info = *user;
    return 0;
}

int UserStore::storedPassword(const QString& name, QString& password)
{
    settlePasswords();
    const UserPermission* user = findUser(name);
    if (user == nullptr)
        return 1;
    password = user->password;
    return 0;
}

int UserStore::rightsOf(const QString& name, std::vector<PermissionItemSetting>& list) const
{
    const UserPermission* user = findUser(name);
    if (user == nullptr)
        return 1;
    // No password is handed out here, so pending ones may stay pending and the method can be
    // const.
    list = user->permission;
    return 0;
}

int UserStore::addRecord(UserPermission user)
{
    if (findUser(user.name) != nullptr)
        return 1;
    user.password = ternvale::toPasswordHash(user.password);
    m_users.push_back(std::move(user));
    return 0;
}

int UserStore::removeRecord(const QString& name)
{
    auto it = std::find_if(m_users.begin(), m_users.end(), [&](const UserPermission& u) { return u.name == name; });
    if (it == m_users.end())
        return 1;
    m_users.erase(it);
    return 0;
}

int UserStore::setPassword(const QString& name, const QString& password)
{
    UserPermission* user = findUserForChange(name);
    if (user == nullptr)
        return 1;
    // Hashes unconditionally, unlike addRecord: the argument counts as clear text even if it looks
    // like a stored hash.
    user->password = ternvale::hashPassword(password);
    return 0;
}

int UserStore::setRights(const QString& name, const std::vector<PermissionItemSetting>& list)
{
    UserPermission* user = findUserForChange(name);
    if (user == nullptr)
        return 1;
    user->permission = list;
    notifyChange();
    return 0;
}

int UserStore::logIn(const QString& name, const QString& password)
{
    // verifyPassword checks against the stored form, so clear built-in passwords have to be hashed
    // before the comparison.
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
        // Both failures share this wait, and the current user is not touched: a failed attempt
        // while Admin is current leaves Admin current.
        m_loginDelay(kLoginFailureDelayMs);
        return result;
    }
    m_currentUser = name;
    // The name is set first because a listener may read currentUser(), as the widget registry
    // does.
    notifyChange();
    return 0;
}

int UserStore::logOut()
{
    if (m_currentUser == kDefaultUser)
        return 0;
    m_currentUser = kDefaultUser;
    notifyChange();
    return 0;
}

QString UserStore::currentUser(bool* loggedIn) const
{
    if (loggedIn != nullptr)
        *loggedIn = m_currentUser != kDefaultUser;
    return m_currentUser;
}

bool UserStore::isGranted(const QString& user, PermissionType type) const
{
    const UserPermission* u = findUser(user);
    // This also covers a current user whose record has since been removed or was absent from a
    // reloaded file.
    if (u == nullptr)
        return false;
    // If a type occurs twice, the first entry decides: {false, PermissionFileSave} ahead of {true,
    // PermissionFileSave} refuses saving.
    const PermissionItemSetting* right = findItemFromList(u->permission, type);
    return right != nullptr && right->hasPermision;
}

QString UserStore::logInFailedText()
{
    return QCoreApplication::translate("QObject", "The user name or password is incorrect");
}

void UserStore::setLoginFailureDelay(LoginDelay delay)
{
    // Calling an empty std::function throws, so logIn depends on this fallback.
    m_loginDelay = delay ? std::move(delay) : LoginDelay(sleepAfterFailure);
}

void UserStore::setChangeListener(ChangeListener listener)
{
    m_changeListener = std::move(listener);
}

void UserStore::notifyChange()
{
    if (m_changeListener)
        m_changeListener();
}
