// The user store on its own, without an application object: built-in users, log-in and log-out,
// the change notices, rights lookups that refuse whatever is not explicitly granted, the user file
// (hashed passwords, owner-only file, malformed files keep the users in place) and the hashes.
#include "foundation/UserStore.h"
#include "foundation/passwordHash.h"
#include "rightsLists.h"

#include "appTestFiles.h"

#include "param/seriDocument.h"
#include "testing/scriptedErrorHandler.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

using app_test::allBut;
using app_test::Rights;
using app_test::without;

// The first password belongs to Default, the second to Admin.
const BuiltInPasswords kBuiltIns{"default-pass", "admin-pass"};

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test works on a store of its own, made by restart() and driven through three hooks: the
// file path, the log-in delay and the change listener. The hooks write into m_delays and
// m_changes, which the tests read to see whether an operation waited or sent a notice. Nothing
// here touches the application-wide store.
class UserStoreTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    std::unique_ptr<UserStore> m_store;
    std::vector<int> m_delays;
    // Number of change notices since the last restart().
    int m_changes = 0;

    // The config folder does not exist in a new temporary folder, so writeUserFile() creates it
    // before writing.
    QString userFile() const { return m_home.filePath("config/user.cfg"); }

    // user.cfg holding the given JSON root, in the record envelope.
    void writeUserFile(const char* json)
    {
        QDir().mkpath(QFileInfo(userFile()).absolutePath());
        SeriDocument doc(utils::JsonSave{}, ".cfg");
        // parser() and writeToFile() answer 0 for success as an unsigned value, hence 0u: QCOMPARE
        // needs the same type on both sides.
        QCOMPARE(doc.parser(json), 0u);
        QCOMPARE(doc.writeToFile(userFile().toStdString()), 0u);
    }

    // The JSON text inside user.cfg.
    std::string userFileJson() const
    {
        SeriDocument doc(utils::JsonLoad{});
        if (doc.readFromFile(userFile().toStdString()) != 0)
            return std::string();
        return doc.stringfy();
    }

    // A fresh store as at start-up, with the given user.cfg (none when null).
    void restart(const char* userJson = nullptr)
    {
        // The file is settled first, because startUp() reads it. The hooks are set before
        // startUp() too, and the counters are cleared after it, so that a test counts just what it
        // causes itself.
        QFile::remove(userFile());
        if (userJson != nullptr)
            writeUserFile(userJson);
        // The store gets a function and not a fixed path, so the test decides where user.cfg lies.
        m_store = std::make_unique<UserStore>([this] { return userFile(); });
        m_store->setLoginFailureDelay([this](int ms) { m_delays.push_back(ms); });
        m_store->setChangeListener([this] { ++m_changes; });
        m_store->startUp(kBuiltIns);
        m_delays.clear();
        m_changes = 0;
    }

private slots:
    void initTestCase()
    {
        // The store needs no application object of this project, but the test main still provides
        // Qt's own core application.
        QVERIFY(QCoreApplication::instance() != nullptr);
        // A low work factor keeps the many log-ins of these tests fast.
        ternvale::setPasswordHashIterations(1000);
    }
    void init() { restart(); }

    void builtInUsersWithoutAFile()
    {
        QCOMPARE(m_store->filePath(), userFile());
        QCOMPARE(m_store->userNames(), (QStringList{"Default", "Admin"}));
        for (const char* name : {"Default", "Admin"}) {
            Rights rights;
            QCOMPARE(m_store->rightsOf(name, rights), 0);
            QCOMPARE(rights.size(), size_t(12));
            // The rights come back in type order, so type t is found at index t - 1.
            for (int t = 1; t <= 12; ++t) {
                QCOMPARE(int(rights[t - 1].type), t);
                QVERIFY(rights[t - 1].hasPermision);
                QVERIFY(m_store->isGranted(name, PermissionType(t)));
            }
            QString stored;
            QCOMPARE(m_store->storedPassword(name, stored), 0);
            QVERIFY(ternvale::isPasswordHash(stored));
        }
        // Set to true beforehand, so the false checked below must have been written by the store.
        bool loggedIn = true;
        QCOMPARE(m_store->currentUser(&loggedIn), QString("Default"));
        QVERIFY(!loggedIn);
    }

    // The start-up's source gives the built-in passwords each time the store starts; without a
    // source no password is made up and only the file's users exist.
    void builtInPasswordsFromTheSource()
    {
        UserStore store([this] { return userFile(); });
        store.setLoginFailureDelay([](int) {});
        // The count becomes part of both passwords: the first start gives "d1" and "a1", the
        // second "d2" and "a2". A password from the first start must therefore fail after the
        // second, which shows that the source was asked again.
        int asked = 0;
        store.setBuiltInPasswordSource([&] {
            ++asked;
            return BuiltInPasswords{"d" + QString::number(asked), "a" + QString::number(asked)};
        });
        store.startUp();
        QCOMPARE(store.logIn("Admin", "a1"), 0);
        store.startUp();
        QCOMPARE(store.logIn("Admin", "a1"), 1);
        QCOMPARE(store.logIn("Default", "d2"), 0);

        UserStore bare([this] { return userFile(); });
        bare.setLoginFailureDelay([](int) {});
        bare.startUp();
        QVERIFY(bare.userNames().isEmpty());
        // The answer is 2, no such user, and not 1. Without a source there is no Admin at all, so
        // an empty password has nothing to match.
        QCOMPARE(bare.logIn("Admin", ""), 2);
        QVERIFY(!bare.isGranted("Default", PermissionFileSave));

        // Written after the first start, so it is the second startUp() that finds it. An empty
        // rights list is valid; the user exists and has no rights.
        writeUserFile(R"({"s_userPermissionList":[{"user.name":"x","user.password":"px","permission":[]}]})");
        bare.startUp();
        QCOMPARE(bare.userNames(), QStringList{"x"});
    }

    void login_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("currentAfter");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("admin") << "Admin" << "admin-pass" << 0 << "Admin" << true;
        // The log-in succeeds, yet loggedIn stays false: being Default counts as nobody being
        // logged in.
        QTest::newRow("default user") << "Default" << "default-pass" << 0 << "Default" << false;
        QTest::newRow("wrong password") << "Admin" << "Admin-pass" << 1 << "Default" << false;
        QTest::newRow("empty password") << "Admin" << "" << 1 << "Default" << false;
        QTest::newRow("password with extra character") << "Admin" << "admin-pass " << 1 << "Default" << false;
        QTest::newRow("no such user") << "Nobody" << "admin-pass" << 2 << "Default" << false;
        QTest::newRow("names are case-sensitive") << "admin" << "admin-pass" << 2 << "Default" << false;
        // A placeholder, since the hash has a random salt and cannot be written into the table.
        // login() replaces it with the hash that the store holds.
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
            m_store->storedPassword(name, password);
        QCOMPARE(m_store->logIn(name, password), expected);
        // Starts as the opposite of the expected value, so a store that left it unwritten would
        // fail the comparison.
        bool flag = !loggedIn;
        QCOMPARE(m_store->currentUser(&flag), currentAfter);
        QCOMPARE(flag, loggedIn);
        // Every failure, whatever its reason, waits before it answers; a success does not. Only
        // a success is a change.
        QCOMPARE(m_delays, expected == 0 ? std::vector<int>{} : std::vector<int>{UserStore::kLoginFailureDelayMs});
        QCOMPARE(m_changes, expected == 0 ? 1 : 0);
    }

    // A failed attempt does not log anybody out: Admin stays current after a wrong password and
    // after an unknown name.
    void failedLoginKeepsTheCurrentUser()
    {
        QCOMPARE(m_store->logIn("Admin", "admin-pass"), 0);
        QCOMPARE(m_store->logIn("Admin", "wrong"), 1);
        QCOMPARE(m_store->logIn("Ghost", "x"), 2);
        QCOMPARE(m_store->currentUser(), QString("Admin"));
        QVERIFY(!UserStore::logInFailedText().isEmpty());
    }

    // Log-out, and a change of rights, are told to the listener; log-out of "Default" is nothing.
    void changeNotices()
    {
        QCOMPARE(m_store->logOut(), 0);
        QCOMPARE(m_changes, 0);
        QCOMPARE(m_store->logIn("Admin", "admin-pass"), 0);
        QCOMPARE(m_store->logOut(), 0);
        QCOMPARE(m_store->currentUser(), QString("Default"));
        // One notice for the log-in and one for the log-out. The first logOut() above added none,
        // because Default was already current.
        QCOMPARE(m_changes, 2);
        QCOMPARE(m_store->setRights("Admin", allBut(PermissionConfigIO)), 0);
        QCOMPARE(m_changes, 3);
        // An unknown user gives 1 and changes nothing, so the count stays at 3.
        QCOMPARE(m_store->setRights("Nobody", {}), 1);
        QCOMPARE(m_changes, 3);
        // An empty function takes the listener away, and the store has to check for that before it
        // calls it.
        m_store->setChangeListener({});
        QCOMPARE(m_store->logIn("Admin", "admin-pass"), 0);  // no listener: nothing to tell
    }

    // Nothing is granted that was not granted explicitly.
    void rightsLookups_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << "clerk" << int(PermissionFileEdit) << true;
        QTest::newRow("refused") << "clerk" << int(PermissionConfigLaser) << false;
        QTest::newRow("missing from the list") << "clerk" << int(PermissionFileSave) << false;
        QTest::newRow("empty list") << "nobody-rights" << int(PermissionFileEdit) << false;
        QTest::newRow("no such user") << "ghost" << int(PermissionFileEdit) << false;
        QTest::newRow("unknown type") << "clerk" << 13 << false;
    }
    void rightsLookups()
    {
        QFETCH(QString, user);
        QFETCH(int, type);
        QFETCH(bool, granted);
        // The two ways of not having a right are kept apart here: file saving has no entry in the
        // list, while the laser right has an entry set to false. Both must be refused.
        Rights clerk = without(PermissionFileSave);
        // The pointer leads into the list itself, so this changes the clerk's entry. It can be
        // used unchecked because the entry taken out was a different one.
        findItemFromList(clerk, PermissionConfigLaser)->hasPermision = false;
        QCOMPARE(m_store->addRecord({"clerk", "pw", clerk}), 0);
        QCOMPARE(m_store->addRecord({"nobody-rights", "pw", {}}), 0);
        QCOMPARE(m_store->isGranted(user, PermissionType(type)), granted);
    }

    void userListOperations()
    {
        // A name already in use gives 1 and leaves the existing record alone; Admin does not take
        // over the new password or the empty rights.
        QCOMPARE(m_store->addRecord({"Admin", "other", {}}), 1);
        QCOMPARE(m_store->userNames(), (QStringList{"Default", "Admin"}));
        QCOMPARE(m_store->addRecord({"a", "pa", {}}), 0);
        QCOMPARE(m_store->addRecord({"b", "pb", {}}), 0);
        QCOMPARE(m_store->removeRecord("a"), 0);
        QCOMPARE(m_store->removeRecord("a"), 1);
        // Removing a user keeps the order of the others, and new users are added at the end.
        QCOMPARE(m_store->userNames(), (QStringList{"Default", "Admin", "b"}));
        QCOMPARE(m_store->setPassword("b", "new"), 0);
        QCOMPARE(m_store->setPassword("zz", "new"), 1);
        // After setPassword() the old password gives 1, wrong password, and the new one gives 0.
        QCOMPARE(m_store->logIn("b", "pb"), 1);
        QCOMPARE(m_store->logIn("b", "new"), 0);
        UserPermission info;
        QCOMPARE(m_store->userRecord("zz", info), 1);
        QCOMPARE(m_store->userRecord("b", info), 0);
        QCOMPARE(info.name, QString("b"));
        QVERIFY(ternvale::verifyPassword("new", info.password));
        QCOMPARE(m_store->records().size(), size_t(3));
        Rights rights;
        QCOMPARE(m_store->rightsOf("zz", rights), 1);
        // Deleting the current user does not log out.
        QCOMPARE(m_store->removeRecord("b"), 0);
        QCOMPARE(m_store->currentUser(), QString("b"));
        // The name stays current but its record is gone, and a user without a record is granted
        // nothing.
        QVERIFY(!m_store->isGranted("b", PermissionFileSave));
    }

    // user.cfg keeps hashes only, is private to its owner and reads back into the same users.
    void saveAndLoad()
    {
        QCOMPARE(m_store->addRecord({"welder", "s3cret-pass", allBut(PermissionConfigIO)}), 0);
        QCOMPARE(m_store->saveFile(), 0u);

        struct stat st {};
        QCOMPARE(stat(userFile().toLocal8Bit().constData(), &st), 0);
        // The mask keeps the permission bits alone, since st_mode also holds the file type. 0600
        // means that the owner can read and write and others have no access.
        QCOMPARE(st.st_mode & 0777, 0600u);
        const std::string json = userFileJson();
        QVERIFY(json.find("\"s_userPermissionList\"") != std::string::npos);
        QVERIFY(json.find("\"user.name\":\"welder\"") != std::string::npos);
        // The match needs compact JSON with hasPermision written before type. Type 8 is
        // PermissionConfigIO, the one right refused to welder above.
        QVERIFY(json.find("\"hasPermision\":false,\"type\":8") != std::string::npos);
        for (const char* secret : {"s3cret-pass", "default-pass", "admin-pass"})
            QVERIFY2(json.find(secret) == std::string::npos, secret);

        m_store->startUp(kBuiltIns);  // the file's users replace the built-in ones
        // The file holds the two built-in users as well, because saveFile() writes the whole list.
        // They come back from there in the same order.
        QCOMPARE(m_store->userNames(), (QStringList{"Default", "Admin", "welder"}));
        Rights rights;
        m_store->rightsOf("welder", rights);
        QCOMPARE(rights.size(), size_t(12));
        QVERIFY(!findItemFromList(rights, PermissionConfigIO)->hasPermision);
        QCOMPARE(m_store->logIn("welder", "s3cret-pass"), 0);
        // This password is now checked against the hash read from the file, not against kBuiltIns.
        QCOMPARE(m_store->logIn("Admin", "admin-pass"), 0);
    }

    // A file of an earlier version keeps clear passwords: they still log in, and the next save
    // stores their hashes.
    void clearPasswordsOfAnEarlierFile()
    {
        restart(R"({"s_userPermissionList":[{"user.name":"old","user.password":"plain1",)"
                R"("permission":[{"hasPermision":true,"type":11}]}]})");
        // The users of a file take the place of the built-in ones entirely; Default and Admin are
        // not added to them.
        QCOMPARE(m_store->userNames(), QStringList{"old"});
        QCOMPARE(m_store->logIn("old", "plain1"), 0);
        QCOMPARE(m_store->saveFile(), 0u);
        // The clear password was in the file before the save, so its absence shows that saving
        // wrote a hash in its place.
        QVERIFY(userFileJson().find("plain1") == std::string::npos);
    }

    // An empty list is a complete, valid file and is taken at its word: no users, and even the
    // built-in names answer 2. A file without the list is a different case and counts as
    // malformed.
    void emptyUserListLeavesNoUsers()
    {
        restart(R"({"s_userPermissionList":[]})");
        QVERIFY(m_store->userNames().isEmpty());
        QCOMPARE(m_store->logIn("Default", "default-pass"), 2);
        QCOMPARE(m_store->logIn("Admin", "admin-pass"), 2);
    }

    // A user.cfg that does not read completely leaves the built-in users in place and the file
    // as it was.
    void malformedFileKeepsTheBuiltInUsers_data()
    {
        QTest::addColumn<QByteArray>("content");
        // True wraps the content as a proper record, so that reading gets as far as the JSON;
        // false writes the bytes as they are.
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
        // The first user is complete and the second has a text where the type number belongs. The
        // first must not be kept either: the file is taken as a whole or not at all.
        QTest::newRow("second user malformed")
            << QByteArray(R"({"s_userPermissionList":[{"user.name":"x","user.password":"p","permission":[]},)"
                          R"({"user.name":"y","user.password":"q","permission":[{"type":"eleven"}]}]})")
            << true;
    }
    void malformedFileKeepsTheBuiltInUsers()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, envelope);
        QFile::remove(userFile());
        if (envelope)
            writeUserFile(content.constData());
        else
            app_test::writeFile(userFile(), content);
        // Taken before the start, to show below that a failed load does not rewrite or repair the
        // file.
        const QByteArray before = readFile(userFile());

        // Has to exist before startUp(), so that it receives the errors reported while the file is
        // read.
        testing_fakes::ScriptedErrorHandler handler;
        m_store->startUp(kBuiltIns);
        QVERIFY(!handler.codes().empty());
        QCOMPARE(m_store->userNames(), (QStringList{"Default", "Admin"}));
        // The names alone would not show it, but the built-in passwords must work as well after
        // the failed load.
        QCOMPARE(m_store->logIn("Admin", "admin-pass"), 0);
        QCOMPARE(readFile(userFile()), before);
    }

    // A key that may be passed over ends the record when the error policy answers abort.
    void abortAnswerStopsAUserRecord()
    {
        // The name is a number where a text is expected. The rest of the record is valid, so the
        // outcome depends on the error policy alone.
        const char* json = R"({"s_userPermissionList":[{"user.name":5,"user.password":"p","permission":[]}]})";
        {
            // With the answer to continue, the unreadable name is passed over and stays empty, and
            // the user is still taken from the file.
            testing_fakes::ScriptedErrorHandler goOn(utils::kErrorContinue);
            restart(json);
            QCOMPARE(m_store->userNames(), QStringList{""});
        }
        {
            // With the answer to abort, the record fails and the whole file with it, so the
            // built-in users stay.
            testing_fakes::ScriptedErrorHandler abort(utils::kErrorAbort);
            restart(json);
            QCOMPARE(m_store->userNames(), (QStringList{"Default", "Admin"}));
        }
    }

    // The built-in passwords are hashed only when first needed; every way out of the store still
    // gives the hashes, never the clear text.
    void builtInPasswordsLeaveTheStoreOnlyHashed()
    {
        // Each entry pairs a label for failure messages with one way of reading passwords out of
        // the store. A new way out of the store belongs in this table.
        const struct {
            const char* name;
            std::function<QStringList(UserStore&)> read;
        } ways[] = {
            {"saved file", [this](UserStore& store) {
                 // A failed save returns no text. That cannot pass unnoticed, because the loop
                 // also requires the hash prefix to be present.
                 if (store.saveFile() != 0)
                     return QStringList();
                 return QStringList{QString::fromStdString(userFileJson())};
             }},
            {"user list", [](UserStore& store) {
                 QStringList texts;
                 for (const UserPermission& user : store.records())
                     texts << user.password;
                 return texts;
             }},
            {"user information", [](UserStore& store) {
                 UserPermission info;
                 store.userRecord("Admin", info);
                 return QStringList{info.password};
             }},
            {"user password", [](UserStore& store) {
                 QString stored;
                 store.storedPassword("Default", stored);
                 return QStringList{stored};
             }},
        };
        for (const auto& way : ways) {
            // A fresh store for each way, so that the hashing is set off by the very call under
            // test and not by the one before it.
            restart();
            const QString texts = way.read(*m_store).join('\n');
            // Checked before the clear texts are ruled out, since an empty result would contain no
            // clear password either.
            QVERIFY2(texts.contains("pbkdf2-sha256$"), way.name);
            QVERIFY2(!texts.contains("default-pass") && !texts.contains("admin-pass"), way.name);
        }
    }

    // A source may hand a stored hash instead of the password itself.
    void builtInPasswordGivenAsHash()
    {
        // A second start on the same store replaces the built-in passwords given by restart().
        // Default's is clear text and Admin's a hash, so both forms can stand side by side.
        m_store->startUp({"default-pass", ternvale::hashPassword("hashed-admin")});
        QCOMPARE(m_store->logIn("Admin", "hashed-admin"), 0);
    }

    void passwordHashes()
    {
        const QString stored = ternvale::hashPassword("pässword");
        QVERIFY(ternvale::isPasswordHash(stored));
        // The number of iterations is part of the stored form: 1000, as set in initTestCase(). A
        // hash can thus be verified later even if that setting changes.
        QVERIFY(stored.startsWith("pbkdf2-sha256$1000$"));
        QVERIFY(ternvale::verifyPassword("pässword", stored));
        QVERIFY(!ternvale::verifyPassword("password", stored));
        QVERIFY(stored != ternvale::hashPassword("pässword"));  // a fresh salt every time
        // A value that is already a hash is returned unchanged. Hashing it again would make the
        // original password useless.
        QCOMPARE(ternvale::toPasswordHash(stored), stored);
        QVERIFY(ternvale::verifyPassword("x", ternvale::toPasswordHash("x")));
    }

    // Stored forms that are not exactly a hash of ours match no password, not even their text.
    void malformedStoredForms_data()
    {
        QTest::addColumn<QString>("stored");
        // Salt and hash have the lengths of a well-formed entry, 16 and 32 bytes, so the rows
        // built from them each break one thing: the scheme, the count, a length, the encoding or
        // the number of parts.
        const QString salt = QByteArray(16, 's').toBase64();
        const QString hash = QByteArray(32, 'h').toBase64();
        QTest::newRow("clear text") << "secret";
        QTest::newRow("empty") << "";
        QTest::newRow("other scheme") << "pbkdf2-sha1$1000$" + salt + "$" + hash;
        // One below the 1000 that these tests use and that is accepted.
        QTest::newRow("too few iterations") << "pbkdf2-sha256$999$" + salt + "$" + hash;
        QTest::newRow("excessive iterations") << "pbkdf2-sha256$2000001$" + salt + "$" + hash;
        QTest::newRow("iterations not a number") << "pbkdf2-sha256$lots$" + salt + "$" + hash;
        QTest::newRow("short salt") << "pbkdf2-sha256$1000$" + QString(QByteArray(8, 's').toBase64()) + "$" + hash;
        // 31 bytes instead of 32: still valid base64, so the decoded length has to be checked and
        // not just the encoding.
        QTest::newRow("short hash") << "pbkdf2-sha256$1000$" + salt + "$" + QString(QByteArray(31, 'h').toBase64());
        QTest::newRow("bad base64") << "pbkdf2-sha256$1000$" + salt + "$!!!!";
        QTest::newRow("extra part") << "pbkdf2-sha256$1000$" + salt + "$" + hash + "$x";
    }
    void malformedStoredForms()
    {
        QFETCH(QString, stored);
        QVERIFY(!ternvale::isPasswordHash(stored));
        // The stored text is tried as its own password. A comparison of plain text would accept
        // it, for example "secret" against "secret", and that must not happen.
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
        // 0 and 13 lie just outside the known types 1 to 12 and show the fallback text at both
        // ends.
        QTest::newRow("0") << 0 << "Permission0";
        QTest::newRow("13") << 13 << "Permission13";
    }
    void permissionTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QCOMPARE(permissionDisplayText(PermissionType(type)), text);
        QCOMPARE(noPermissionText(PermissionType(type)), "The current user does not have permission: " + text);
    }
};

// Runs with QCoreApplication and without a GUI, so the store's tests need no display. This also
// holds the store to working without widgets.
QTEST_GUILESS_MAIN(UserStoreTest)
#include "userStoreTest.moc"
