// Users and rights: log-in, rights applied to guarded widgets at every change of user, refusal
// of whatever is not explicitly granted, user.cfg (hashed passwords, owner-only file, malformed
// files keep the users in place) and the password settings of the built-in users.
#include "appTestMain.h"
#include "appTestFiles.h"

#include "CUiPropertyObj.h"
#include "passwordHash.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"
#include "testing/scriptedErrorHandler.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace {

using Rights = std::vector<PermissionItemSetting>;

QString resFolder() { return QCoreApplication::applicationDirPath() + "/res"; }

using app_test::writeFile;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// user.cfg holding the given JSON root, in the record envelope.
void writeUserFile(const char* json)
{
    SeriDocument doc(utils::JsonSave{}, ".cfg");
    QCOMPARE(doc.parser(json), 0u);
    QCOMPARE(doc.writeToFile(CUiPropertyObj::userFilePath().toStdString()), 0u);
}

// The JSON text inside user.cfg.
std::string userFileJson()
{
    SeriDocument doc(utils::JsonLoad{});
    if (doc.readFromFile(CUiPropertyObj::userFilePath().toStdString()) != 0)
        return std::string();
    return doc.stringfy();
}

Rights allBut(PermissionType refused)
{
    Rights rights = defaultPermissionList();
    findItemFromList(rights, refused)->hasPermision = false;
    return rights;
}

Rights without(PermissionType missing)
{
    Rights rights = defaultPermissionList();
    rights.erase(rights.begin() + (missing - 1));
    return rights;
}

}  // namespace

class UserRightsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    std::vector<int> m_delays;

    // The store as at start-up, with the given user.cfg (none when empty).
    void restart(const char* userJson = nullptr)
    {
        QFile::remove(CUiPropertyObj::userFilePath());
        if (userJson != nullptr)
            writeUserFile(userJson);
        CUiPropertyObj::userUnLogin();
        CUiPropertyObj::initUserStore();
        m_delays.clear();
    }

private slots:
    void initTestCase()
    {
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QDir(resFolder()).removeRecursively();
        // A low work factor keeps the many log-ins of these tests fast.
        ternvale::setPasswordHashIterations(1000);
        CUiPropertyObj::setLoginFailureDelay([this](int ms) { m_delays.push_back(ms); });
    }
    void init() { restart(); }
    void cleanup() { QDir(resFolder()).removeRecursively(); }

    void builtInUsersWithoutAFile()
    {
        QVERIFY(!QFile::exists(CUiPropertyObj::userFilePath()));
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin"}));
        for (const QString& name : {"Default", "Admin"}) {
            Rights rights;
            QCOMPARE(CUiPropertyObj::getUserPermission(name, rights), 0);
            QCOMPARE(rights.size(), size_t(12));
            for (int t = 1; t <= 12; ++t) {
                QCOMPARE(int(rights[t - 1].type), t);
                QVERIFY(rights[t - 1].hasPermision);
            }
            // The built-in passwords are kept only as salted hashes.
            QString stored;
            QCOMPARE(CUiPropertyObj::getUserPassword(name, stored), 0);
            QVERIFY(ternvale::isPasswordHash(stored));
        }
        QPushButton guarded;
        CUiPropertyObj::setupWidgetPermision(&guarded, PermissionFileSave, PermissionModeDisable);
        QVERIFY(guarded.isEnabled());
        CUiPropertyObj::removeWidgetPermision(&guarded);
    }

    void login_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("currentAfter");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("admin") << "Admin" << "Lanthorn975310" << 0 << "Admin" << true;
        QTest::newRow("default user") << "Default" << "quillet" << 0 << "Default" << false;
        QTest::newRow("wrong password") << "Admin" << "lanthorn975310" << 1 << "Default" << false;
        QTest::newRow("empty password") << "Admin" << "" << 1 << "Default" << false;
        QTest::newRow("password with extra character") << "Admin" << "Lanthorn9753100" << 1 << "Default" << false;
        QTest::newRow("no such user") << "Nobody" << "Lanthorn975310" << 2 << "Default" << false;
        QTest::newRow("names are case-sensitive") << "admin" << "Lanthorn975310" << 2 << "Default" << false;
        QTest::newRow("the stored hash is no password") << "Admin" << "<stored>" << 1 << "Default" << false;
    }
    void login()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, expected);
        QFETCH(QString, currentAfter);
        QFETCH(bool, loggedIn);
        if (password == "<stored>")
            CUiPropertyObj::getUserPassword(name, password);
        QCOMPARE(CUiPropertyObj::userLogin(name, password), expected);
        bool flag = !loggedIn;
        QCOMPARE(CUiPropertyObj::getCurrentUser(&flag), currentAfter);
        QCOMPARE(flag, loggedIn);
        // Every failure, whatever its reason, waits before it answers; a success does not.
        QCOMPARE(m_delays, expected == 0 ? std::vector<int>{} : std::vector<int>{CUiPropertyObj::kLoginFailureDelayMs});
    }

    void failedLoginKeepsTheCurrentUser()
    {
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "Lanthorn975310"), 0);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "wrong"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("Ghost", "x"), 2);
        QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("Admin"));
        QVERIFY(!CUiPropertyObj::loginFailedString().isEmpty());
    }

    void logoutOfDefaultChangesNothing()
    {
        QPushButton button;
        CUiPropertyObj::setupWidgetPermision(&button, PermissionFileSave, PermissionModeDisable);
        button.setEnabled(false);  // the caller's own state stays: nothing is re-applied
        QCOMPARE(CUiPropertyObj::userUnLogin(), 0);
        QVERIFY(!button.isEnabled());
        QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("Default"));
        CUiPropertyObj::removeWidgetPermision(&button);
    }

    // The rights of whoever is current are applied at log-in and again at log-out, in both
    // modes; a widget that is not guarded is never touched.
    void rightsFollowLoginAndLogout()
    {
        QCOMPARE(CUiPropertyObj::addUser({"operator", "op-pass", allBut(PermissionConfigLaser)}), 0);
        CUiPropertyObj::setUserPermission("Default", allBut(PermissionFileSave));

        QPushButton saveButton, laserPage, plain;
        plain.setEnabled(false);
        CUiPropertyObj::setupWidgetPermision(&saveButton, PermissionFileSave, PermissionModeDisable);
        CUiPropertyObj::setupWidgetPermision(&laserPage, PermissionConfigLaser, PermissionModeHide);
        QVERIFY(!saveButton.isEnabled());
        QVERIFY(!laserPage.isHidden());

        QCOMPARE(CUiPropertyObj::userLogin("operator", "op-pass"), 0);
        QVERIFY(saveButton.isEnabled());
        QVERIFY(laserPage.isHidden());
        QVERIFY(CUiPropertyObj::isItemHasPermision(PermissionConfigLaser));
        QVERIFY(!CUiPropertyObj::isItemHasPermision(PermissionFileSave));

        QCOMPARE(CUiPropertyObj::userUnLogin(), 0);
        QVERIFY(!saveButton.isEnabled());
        QVERIFY(!laserPage.isHidden());
        QVERIFY(!plain.isEnabled());

        // A change of the current user's rights is applied at once.
        CUiPropertyObj::setUserPermission("Default", defaultPermissionList());
        QVERIFY(saveButton.isEnabled());

        // Leaving the registry keeps the widget's present state.
        CUiPropertyObj::setUserPermission("Default", allBut(PermissionFileSave));
        CUiPropertyObj::removeWidgetPermision(&saveButton);
        CUiPropertyObj::setUserPermission("Default", defaultPermissionList());
        QVERIFY(!saveButton.isEnabled());
        CUiPropertyObj::removeWidgetPermision(&laserPage);
    }

    // Nothing is granted that was not granted explicitly: a right missing from the user's list,
    // an empty list and a current user that no longer exists all refuse.
    void denyByDefault_data()
    {
        QTest::addColumn<int>("situation");
        QTest::newRow("right missing from the list") << 0;
        QTest::newRow("empty rights") << 1;
        QTest::newRow("current user deleted") << 2;
    }
    void denyByDefault()
    {
        QFETCH(int, situation);
        const Rights rights = situation == 0 ? without(PermissionFileSave) : Rights{};
        QCOMPARE(CUiPropertyObj::addUser({"clerk", "pw", situation == 2 ? defaultPermissionList() : rights}), 0);
        QCOMPARE(CUiPropertyObj::userLogin("clerk", "pw"), 0);

        QPushButton save, edit;
        CUiPropertyObj::setupWidgetPermision(&save, PermissionFileSave, PermissionModeDisable);
        CUiPropertyObj::setupWidgetPermision(&edit, PermissionFileEdit, PermissionModeHide);
        if (situation == 2) {
            QVERIFY(save.isEnabled());
            QCOMPARE(CUiPropertyObj::deleteUser("clerk"), 0);
            QCOMPARE(CUiPropertyObj::getCurrentUser(), QString("clerk"));  // deleting does not log out
            CUiPropertyObj::updateWidgetPermission();
        }
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&save), 1);
        QVERIFY(!save.isEnabled());
        QVERIFY(CUiPropertyObj::isItemHasPermision(PermissionFileSave));
        QVERIFY(CUiPropertyObj::setWidgetEnabled(&save, true));
        QVERIFY(!save.isEnabled());
        if (situation != 0) {
            QVERIFY(edit.isHidden());
            QVERIFY(CUiPropertyObj::setWidgetVisible(&edit, true));
            QVERIFY(edit.isHidden());
        } else {
            QVERIFY(!edit.isHidden());
            QVERIFY(!CUiPropertyObj::isItemHasPermision(PermissionFileEdit));
        }
        CUiPropertyObj::removeWidgetPermision(&save);
        CUiPropertyObj::removeWidgetPermision(&edit);
    }

    void widgetQueries()
    {
        QPushButton free, guarded;
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&free), 2);
        QVERIFY(!CUiPropertyObj::setWidgetEnabled(&free, false));
        QVERIFY(!free.isEnabled());
        CUiPropertyObj::setupWidgetPermision(&guarded, PermissionConfigIO, PermissionModeDisable);
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&guarded), 0);
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&guarded, "Nobody"), 1);
        // Registering again changes the entry's type and mode.
        CUiPropertyObj::setUserPermission("Default", allBut(PermissionConfigOther));
        CUiPropertyObj::setupWidgetPermision(&guarded, PermissionConfigOther, PermissionModeHide);
        QVERIFY(guarded.isHidden());
        QVERIFY(guarded.isEnabled());
        CUiPropertyObj::setWidgetState(&guarded, PermissionModeHide, true);
        QVERIFY(!guarded.isHidden());
        CUiPropertyObj::setWidgetState(&guarded, PermissionModeDisable, false);
        QVERIFY(!guarded.isEnabled());
        CUiPropertyObj::removeWidgetPermision(&guarded);
    }

    // A widget destroyed without leaving the registry must not be touched later.
    void destroyedWidgetLeavesTheRegistry()
    {
        auto* doomed = new QPushButton;
        CUiPropertyObj::setupWidgetPermision(doomed, PermissionFileSave, PermissionModeDisable);
        delete doomed;
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(doomed), 2);
        CUiPropertyObj::setUserPermission("Default", allBut(PermissionFileSave));  // applies the registry
    }

    void userListOperations()
    {
        QCOMPARE(CUiPropertyObj::addUser({"Admin", "other", {}}), 1);
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin"}));
        QCOMPARE(CUiPropertyObj::addUser({"a", "pa", {}}), 0);
        QCOMPARE(CUiPropertyObj::addUser({"b", "pb", {}}), 0);
        QCOMPARE(CUiPropertyObj::deleteUser("a"), 0);
        QCOMPARE(CUiPropertyObj::deleteUser("a"), 1);
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin", "b"}));
        QCOMPARE(CUiPropertyObj::modifyUserPassword("b", "new"), 0);
        QCOMPARE(CUiPropertyObj::modifyUserPassword("zz", "new"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("b", "pb"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("b", "new"), 0);
        UserPermission info;
        QCOMPARE(CUiPropertyObj::getUserInformation("zz", info), 1);
        QCOMPARE(CUiPropertyObj::getUserInformation("b", info), 0);
        QCOMPARE(info.name, QString("b"));
        QVERIFY(ternvale::verifyPassword("new", info.password));
        QCOMPARE(CUiPropertyObj::getUserPermissionList().size(), size_t(3));
        QCOMPARE(CUiPropertyObj::setUserPermission("zz", {}), 1);
    }

    // user.cfg keeps hashes only, is private to its owner and reads back into the same users.
    void saveAndLoad()
    {
        QCOMPARE(CUiPropertyObj::addUser({"welder", "s3cret-pass", allBut(PermissionConfigIO)}), 0);
        QCOMPARE(CUiPropertyObj::saveUser(), 0u);

        struct stat st {};
        QCOMPARE(stat(CUiPropertyObj::userFilePath().toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        const std::string json = userFileJson();
        QVERIFY(json.find("\"s_userPermissionList\"") != std::string::npos);
        QVERIFY(json.find("\"user.name\":\"welder\"") != std::string::npos);
        QVERIFY(json.find("\"hasPermision\":false,\"type\":8") != std::string::npos);
        for (const char* secret : {"s3cret-pass", "quillet", "Lanthorn975310"})
            QVERIFY2(json.find(secret) == std::string::npos, secret);

        CUiPropertyObj::initUserStore();  // the file's users replace the built-in ones
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin", "welder"}));
        Rights rights;
        CUiPropertyObj::getUserPermission("welder", rights);
        QCOMPARE(rights.size(), size_t(12));
        QVERIFY(!findItemFromList(rights, PermissionConfigIO)->hasPermision);
        QCOMPARE(CUiPropertyObj::userLogin("welder", "s3cret-pass"), 0);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "Lanthorn975310"), 0);
    }

    // A file of an earlier version keeps clear passwords: they still log in, and the next save
    // stores their hashes.
    void clearPasswordsOfAnEarlierFile()
    {
        restart(R"({"s_userPermissionList":[{"user.name":"old","user.password":"plain1",)"
                R"("permission":[{"hasPermision":true,"type":11}]}]})");
        QCOMPARE(CUiPropertyObj::getUserList(), QStringList{"old"});
        QCOMPARE(CUiPropertyObj::userLogin("old", "plain1"), 0);
        QCOMPARE(CUiPropertyObj::saveUser(), 0u);
        QVERIFY(userFileJson().find("plain1") == std::string::npos);
    }

    void emptyUserListLeavesNoUsers()
    {
        restart(R"({"s_userPermissionList":[]})");
        QVERIFY(CUiPropertyObj::getUserList().isEmpty());
        QCOMPARE(CUiPropertyObj::userLogin("Default", "quillet"), 2);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "Lanthorn975310"), 2);
    }

    // A user.cfg that does not read completely leaves the built-in users in place and the file
    // as it was.
    void malformedFileKeepsTheBuiltInUsers_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("envelope");
        QTest::newRow("not an envelope") << QByteArray("garbage") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("no user list") << QByteArray(R"({"users":[]})") << true;
        QTest::newRow("list is an object") << QByteArray(R"({"s_userPermissionList":{}})") << true;
        QTest::newRow("element is no object") << QByteArray(R"({"s_userPermissionList":[7]})") << true;
        QTest::newRow("user without rights")
            << QByteArray(R"({"s_userPermissionList":[{"user.name":"x","user.password":"p"}]})") << true;
        QTest::newRow("right without type")
            << QByteArray(R"({"s_userPermissionList":[{"user.name":"x","user.password":"p",)"
                          R"("permission":[{"hasPermision":true}]}]})")
            << true;
        QTest::newRow("second user malformed")
            << QByteArray(R"({"s_userPermissionList":[{"user.name":"x","user.password":"p","permission":[]},)"
                          R"({"user.name":"y","user.password":"q","permission":[{"type":"eleven"}]}]})")
            << true;
    }
    void malformedFileKeepsTheBuiltInUsers()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, envelope);
        QFile::remove(CUiPropertyObj::userFilePath());
        if (envelope)
            writeUserFile(content.constData());
        else
            writeFile(CUiPropertyObj::userFilePath(), content);
        const QByteArray before = readFile(CUiPropertyObj::userFilePath());

        testing_fakes::ScriptedErrorHandler handler;
        CUiPropertyObj::initUserStore();
        QVERIFY(!handler.codes().empty());
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin"}));
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "Lanthorn975310"), 0);
        QCOMPARE(readFile(CUiPropertyObj::userFilePath()), before);
    }

    // A key that may be passed over ends the record when the error policy answers abort.
    void abortAnswerStopsAUserRecord()
    {
        const char* json = R"({"s_userPermissionList":[{"user.name":5,"user.password":"p","permission":[]}]})";
        {
            testing_fakes::ScriptedErrorHandler goOn(utils::kErrorContinue);
            restart(json);
            QCOMPARE(CUiPropertyObj::getUserList(), QStringList{""});
        }
        {
            testing_fakes::ScriptedErrorHandler abort(utils::kErrorAbort);
            restart(json);
            QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin"}));
        }
    }

    // The built-in passwords are hashed only when first needed; every way out of the store still
    // gives the hashes, never the clear text.
    void builtInPasswordsLeaveTheStoreOnlyHashed()
    {
        const struct {
            const char* name;
            std::function<QStringList()> read;
        } ways[] = {
            {"saved file", [] {
                 if (CUiPropertyObj::saveUser() != 0)
                     return QStringList();
                 return QStringList{QString::fromStdString(userFileJson())};
             }},
            {"user list", [] {
                 QStringList texts;
                 for (const UserPermission& user : CUiPropertyObj::getUserPermissionList())
                     texts << user.password;
                 return texts;
             }},
            {"user information", [] {
                 UserPermission info;
                 CUiPropertyObj::getUserInformation("Admin", info);
                 return QStringList{info.password};
             }},
        };
        for (const auto& way : ways) {
            restart();
            const QString texts = way.read().join('\n');
            QVERIFY2(texts.contains("pbkdf2-sha256$"), way.name);
            QVERIFY2(!texts.contains("quillet") && !texts.contains("Lanthorn975310"), way.name);
        }
    }

    // The built-in users' passwords are settings whose first-run defaults are the former fixed
    // values; a setting may hold a stored hash instead of the password itself.
    void builtInPasswordsFromSettings()
    {
        writeFile(resFolder() + "/ui/app.ini", "[User]\nDefaultPassword=changed-default\n");
        writeFile(resFolder() + "/ui/OEM/oem.ini",
                  "[User]\nAdminPassword=" + ternvale::hashPassword("hashed-admin").toLatin1() + "\n");
        restart();
        QCOMPARE(CUiPropertyObj::userLogin("Default", "quillet"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("Default", "changed-default"), 0);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "Lanthorn975310"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "hashed-admin"), 0);
    }

    void passwordHashes()
    {
        const QString stored = ternvale::hashPassword("pässword");
        QVERIFY(ternvale::isPasswordHash(stored));
        QVERIFY(stored.startsWith("pbkdf2-sha256$1000$"));
        QVERIFY(ternvale::verifyPassword("pässword", stored));
        QVERIFY(!ternvale::verifyPassword("password", stored));
        QVERIFY(stored != ternvale::hashPassword("pässword"));  // a fresh salt every time
        QCOMPARE(ternvale::toPasswordHash(stored), stored);
        QVERIFY(ternvale::verifyPassword("x", ternvale::toPasswordHash("x")));
    }

    // Stored forms that are not exactly a hash of ours match no password, not even their text.
    void malformedStoredForms_data()
    {
        QTest::addColumn<QString>("stored");
        const QString salt = QByteArray(16, 's').toBase64();
        const QString hash = QByteArray(32, 'h').toBase64();
        QTest::newRow("clear text") << "secret";
        QTest::newRow("empty") << "";
        QTest::newRow("other scheme") << "pbkdf2-sha1$1000$" + salt + "$" + hash;
        QTest::newRow("too few iterations") << "pbkdf2-sha256$999$" + salt + "$" + hash;
        QTest::newRow("excessive iterations") << "pbkdf2-sha256$2000001$" + salt + "$" + hash;
        QTest::newRow("iterations not a number") << "pbkdf2-sha256$lots$" + salt + "$" + hash;
        QTest::newRow("short salt") << "pbkdf2-sha256$1000$" + QString(QByteArray(8, 's').toBase64()) + "$" + hash;
        QTest::newRow("short hash") << "pbkdf2-sha256$1000$" + salt + "$" + QString(QByteArray(31, 'h').toBase64());
        QTest::newRow("bad base64") << "pbkdf2-sha256$1000$" + salt + "$!!!!";
        QTest::newRow("extra part") << "pbkdf2-sha256$1000$" + salt + "$" + hash + "$x";
    }
    void malformedStoredForms()
    {
        QFETCH(QString, stored);
        QVERIFY(!ternvale::isPasswordHash(stored));
        QVERIFY(!ternvale::verifyPassword(stored, stored));
        QVERIFY(!ternvale::verifyPassword("secret", stored));
    }

    void permissionTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "System Setting-General";
        QTest::newRow("3") << 3 << "System Setting-User manage";
        QTest::newRow("10") << 10 << "Config-Red light";
        QTest::newRow("12") << 12 << "File edit";
        QTest::newRow("0") << 0 << "Permission0";
        QTest::newRow("13") << 13 << "Permission13";
    }
    void permissionTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QCOMPARE(CUiPropertyObj::permissionString(PermissionType(type)), text);
        QCOMPARE(CUiPropertyObj::hasNoPermissionString(PermissionType(type)),
                 "The current user does not have permission: " + text);
    }
};

APP_TEST_MAIN(UserRightsTest)
#include "userRightsTest.moc"
