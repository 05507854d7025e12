// Users and rights as the panels reach them, through the mix-in's operations, inside the
// application object: the built-in users' passwords come from the settings the application hands
// over, user.cfg lies in the SDK configuration folder, and a log-in through the mix-in reaches the
// application's guarded widgets. The store and the registry themselves are tested on their own.
#include "appTestFiles.h"
#include "appTestMain.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/UserStore.h"
#include "foundation/passwordHash.h"
#include "rightsLists.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using app_test::allBut;
using app_test::Rights;

// Lies beside the test program. The tests write their settings files below it, and cleanup()
// deletes the whole folder again.
QString resFolder() { return QCoreApplication::applicationDirPath() + "/res"; }

using app_test::writeFile;

// The JSON text inside user.cfg.
std::string userFileJson()
{
    // A failed read gives an empty string, so a search for a user in it fails instead of matching
    // old content.
    SeriDocument doc(utils::JsonLoad{});
    if (doc.readFromFile(CUiPropertyObj::userFilePath().toStdString()) != 0)
        return std::string();
    return doc.stringfy();
}

}  // namespace

// The mix-in's operations are static and work on one application-wide store and widget registry,
// so whatever a test changes would be visible to the next. init() therefore restarts the store
// before each test and data row, and cleanup() removes the settings files that a test may have
// written.
class UserRightsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Milliseconds asked for after failed log-ins, recorded by the hook set in initTestCase()
    // instead of being waited out.
    std::vector<int> m_delays;

    // The application's store as at start-up, without a user.cfg.
    void restart()
    {
        // The file has to go before initUserStore(), which would otherwise load the users saved by
        // an earlier test. The log-out makes Default the current user again, and the delays are
        // cleared last so that a test sees just its own.
        QFile::remove(CUiPropertyObj::userFilePath());
        CUiPropertyObj::userUnLogin();
        CUiPropertyObj::initUserStore();
        m_delays.clear();
    }

private slots:
    void initTestCase()
    {
        // Must come before the first restart(), because userFilePath() depends on this folder and
        // restart() deletes the file found there.
        QovDirMgr::setUserPath(m_home.path().toStdString());
        // Removes settings left by a run that ended before its cleanup(), since they would change
        // the built-in passwords.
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
        // The button is a local object, so its entry is taken out of the registry before it goes
        // out of scope.
        CUiPropertyObj::removeWidgetPermision(&guarded);
    }

    // Every operation reaches the application's store and registry.
    void operationsReachTheApplicationsUsers()
    {
        QCOMPARE(CUiPropertyObj::kDefaultUser, QString("Default"));
        QCOMPARE(CUiPropertyObj::kAdminUser, QString("Admin"));
        // Comparing addresses shows that the mix-in refers to the store's own constant and does
        // not hold a second one with equal text.
        QCOMPARE(&CUiPropertyObj::kDefaultUser, &UserStore::kDefaultUser);
        QCOMPARE(CUiPropertyObj::userFilePath(), UserStore::configFilePath());
        QVERIFY(CUiPropertyObj::userFilePath().startsWith(m_home.path()));

        // The two users get opposite gaps: operator lacks the laser right and Default lacks file
        // saving. Each log-in or log-out must therefore switch both widgets, in opposite
        // directions.
        QCOMPARE(CUiPropertyObj::addUser({"operator", "op-pass", allBut(PermissionConfigLaser)}), 0);
        QCOMPARE(CUiPropertyObj::setUserPermission("Default", allBut(PermissionFileSave)), 0);
        QPushButton saveButton, laserPage;
        CUiPropertyObj::setupWidgetPermision(&saveButton, PermissionFileSave, PermissionModeDisable);
        CUiPropertyObj::setupWidgetPermision(&laserPage, PermissionConfigLaser, PermissionModeHide);
        QVERIFY(!saveButton.isEnabled());
        // The results seen in this test are 0 for a granted right, 1 for a refused one and 2 for a
        // widget without an entry.
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&saveButton), 1);
        // Despite its name, isItemHasPermision answers true when the current user lacks the right.
        // Default has just lost PermissionFileSave, and the answer for it is true.
        QVERIFY(CUiPropertyObj::isItemHasPermision(PermissionFileSave));

        QCOMPARE(CUiPropertyObj::userLogin("operator", "nope"), 1);
        QCOMPARE(m_delays, std::vector<int>{CUiPropertyObj::kLoginFailureDelayMs});
        QCOMPARE(CUiPropertyObj::userLogin("operator", "op-pass"), 0);
        bool loggedIn = false;
        QCOMPARE(CUiPropertyObj::getCurrentUser(&loggedIn), QString("operator"));
        QVERIFY(loggedIn);
        QVERIFY(saveButton.isEnabled());
        QVERIFY(laserPage.isHidden());
        QVERIFY(CUiPropertyObj::isItemHasPermision(PermissionConfigLaser));
        QVERIFY(!CUiPropertyObj::isItemHasPermision(PermissionFileSave));
        // Here too true means that the right is missing. The operator lacks the laser right, so
        // the page gives true, and has the save right, so the button gives false.
        QVERIFY(CUiPropertyObj::setWidgetVisible(&laserPage, true));
        QVERIFY(!CUiPropertyObj::setWidgetEnabled(&saveButton, true));
        // With a name given, the rights of that user count and not those of the current one, so
        // Admin gets 0 for a page refused to the operator.
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&laserPage, "Admin"), 0);

        QCOMPARE(CUiPropertyObj::userUnLogin(), 0);
        QVERIFY(!saveButton.isEnabled());
        QVERIFY(!laserPage.isHidden());
        // Sets the state directly, past the rights: Default still may not save, yet the button
        // becomes enabled. The next call without arguments applies the current user's rights again
        // and disables it.
        CUiPropertyObj::setWidgetState(&saveButton, PermissionModeDisable, true);
        QVERIFY(saveButton.isEnabled());
        CUiPropertyObj::updateWidgetPermission();
        QVERIFY(!saveButton.isEnabled());
        // Applies the rights of a named user to this one widget while Default stays the current
        // user.
        CUiPropertyObj::updateWidgetPermission(&saveButton, {PermissionFileSave, PermissionModeDisable}, "operator");
        QVERIFY(saveButton.isEnabled());
        CUiPropertyObj::removeWidgetPermision(&saveButton);
        CUiPropertyObj::removeWidgetPermision(&laserPage);
        QCOMPARE(CUiPropertyObj::isWidgetHasPermision(&saveButton), 2);

        QCOMPARE(CUiPropertyObj::modifyUserPassword("operator", "new-pass"), 0);
        UserPermission info;
        QCOMPARE(CUiPropertyObj::getUserInformation("operator", info), 0);
        QVERIFY(ternvale::verifyPassword("new-pass", info.password));
        QString stored;
        QCOMPARE(CUiPropertyObj::getUserPassword("operator", stored), 0);
        QCOMPARE(stored, info.password);
        Rights rights;
        QCOMPARE(CUiPropertyObj::getUserPermission("operator", rights), 0);
        QVERIFY(!findItemFromList(rights, PermissionConfigLaser)->hasPermision);
        QCOMPARE(CUiPropertyObj::getUserPermissionList().size(), size_t(3));
        QCOMPARE(CUiPropertyObj::saveUserPermission(), 0);
        QCOMPARE(CUiPropertyObj::saveUser(), 0u);
        QVERIFY(userFileJson().find("\"user.name\":\"operator\"") != std::string::npos);
        // Deleting changes the users in memory and leaves user.cfg as saved, so loadUser() brings
        // the operator back, in last place.
        QCOMPARE(CUiPropertyObj::deleteUser("operator"), 0);
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin"}));
        QCOMPARE(CUiPropertyObj::loadUser(), 0u);
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin", "operator"}));
        QVERIFY(!CUiPropertyObj::loginFailedString().isEmpty());
    }

    void loginWithTheSettingsDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("admin") << "Admin" << "Lanthorn975310" << 0;
        QTest::newRow("default user") << "Default" << "quillet" << 0;
        // Differs from the accepted password in the case of its first letter. A known name with a
        // wrong password gives 1, an unknown name gives 2.
        QTest::newRow("wrong password") << "Admin" << "lanthorn975310" << 1;
        QTest::newRow("no such user") << "Nobody" << "Lanthorn975310" << 2;
    }
    void loginWithTheSettingsDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, expected);
        QCOMPARE(CUiPropertyObj::userLogin(name, password), expected);
    }

    // The built-in users' passwords are settings whose first-run defaults are the former fixed
    // values; a setting may hold a stored hash instead of the password itself.
    void builtInPasswordsFromSettings()
    {
        writeFile(resFolder() + "/ui/app.ini", "[User]\nDefaultPassword=changed-default\n");
        writeFile(resFolder() + "/ui/OEM/oem.ini",
                  "[User]\nAdminPassword=" + ternvale::hashPassword("hashed-admin").toLatin1() + "\n");
        // init() has already started the store with the defaults. The passwords are read at
        // start-up, so the files just written take effect with this second start.
        restart();
        QCOMPARE(CUiPropertyObj::userLogin("Default", "quillet"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("Default", "changed-default"), 0);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "Lanthorn975310"), 1);
        QCOMPARE(CUiPropertyObj::userLogin("Admin", "hashed-admin"), 0);
    }

    void permissionTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "System Setting-General";
        QTest::newRow("3") << 3 << "System Setting-User manage";
        QTest::newRow("10") << 10 << "Config-Red light";
        QTest::newRow("12") << 12 << "File edit";
        // Types outside 1 to 12 have no text of their own and fall back to "Permission" and the
        // number.
        QTest::newRow("0") << 0 << "Permission0";
        QTest::newRow("13") << 13 << "Permission13";
    }
    void permissionTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QCOMPARE(CUiPropertyObj::permissionString(PermissionType(type)), text);
        // The refusal message is a fixed opening followed by the same text, so it also works for a
        // type without a name.
        QCOMPARE(CUiPropertyObj::hasNoPermissionString(PermissionType(type)),
                 "The current user does not have permission: " + text);
    }
};

APP_TEST_MAIN(UserRightsTest)
#include "userRightsTest.moc"
