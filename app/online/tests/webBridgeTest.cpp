// The script bridge as the pages see it, without the web engine running: the names and argument
// orders the pages call, the token's round trip through the settings file, and which pages count
// as the application's own.
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "online/WebObject.h"
#include "online/webFolder.h"

#include "qovlink/qovDirMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <mutex>

namespace {
QStringList& capturedLog()
{
    static QStringList lines;
    return lines;
}

void captureLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLog().append(text);
}

// Signals declared by the class itself, as "name(types)", in declaration order.
QStringList ownMethods(QMetaMethod::MethodType type)
{
    // Starting at methodOffset() skips what WebObject inherits, such as QObject's destroyed signal
    // and deleteLater slot, so the lists hold its own declarations only.
    const QMetaObject& meta = WebObject::staticMetaObject;
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == type && method.access() == QMetaMethod::Public)
            methods.append(QString::fromLatin1(method.methodSignature()));
    }
    return methods;
}

void storeToken(const std::string& token)
{
    // Reads the whole record, changes the token and puts it back, so the other settings keep their
    // values. This changes the record in memory, not the settings file: the restart test relies on
    // load() bringing back the older token afterwards.
    UiParam param = UiParamMgr::instance()->get();
    param.token = token;
    UiParamMgr::instance()->set(param);
}
}  // namespace

// Qt Test runs initTestCase once, then init before every test function and every data row, so each
// starts with an empty token in the shared UiParamMgr record.
class WebBridgeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The SDK's per-user folders (settings file included) live in a temporary home.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        // Asked for only after the environment variables are set, so that the path falls inside
        // the temporary home; the folder has to exist before a test stores the settings file.
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        // Vrex must be a real folder, because applicationPages later creates a link inside it.
        QVERIFY(QDir().mkpath(m_home.filePath("web/Vrex")));
        online::setWebFolder(m_home.filePath("web"));
    }

    void init() { storeToken(""); }

    // The pages address these exactly, the misspelt signal included; the plain name of the
    // overloaded signal reaches the first declaration, so the order is part of the contract.
    void signalsAndSlotsAreThePagesNames()
    {
        // The whole list is compared, so an added, renamed or reordered signal fails here.
        QCOMPARE(ownMethods(QMetaMethod::Signal),
                 QStringList({"nativeTextChanged(QString)",
                              "singal_js_to_cpp_getToken(QString,QString,QString,QString,QString)",
                              "signal_cpp_to_js_json(QJsonObject)",
                              "signal_js_to_cpp_getUpdatingVersion(QJsonObject)",
                              "signal_cpp_to_js_json()",
                              "signal_setToken_toUI(QString,QString,QString)"}));
        // Slots are only looked up by signature, so their order is free and further slots do not
        // fail the test.
        const QStringList slotList = ownMethods(QMetaMethod::Slot);
        for (const char* slot :
             {"setNativeText(QString)", "js_to_cpp_getToken()", "js_to_cpp_setToken(QString,QString,QString)",
              "js_to_cpp_cleanToken()", "js_to_cpp_setOnlineGalleryUrl(QString,QString)",
              "js_to_cpp_getUpdatingVersion()", "js_to_cpp_setUserInfo(QJsonObject)",
              "js_to_cpp_json(QJsonObject)", "cpp_to_js_json(QJsonObject)"})
            QVERIFY2(slotList.contains(slot), slot);

        const QMetaObject& meta = WebObject::staticMetaObject;
        // indexOfProperty gives -1 for an unknown name, and property(-1) is an invalid object, so
        // a missing property fails at isValid().
        const QMetaProperty property = meta.property(meta.indexOfProperty("nativeText"));
        QVERIFY(property.isValid());
        QVERIFY(property.isWritable());
        QVERIFY(property.isFinal());
        QCOMPARE(property.notifySignal().name(), QByteArray("nativeTextChanged"));
    }

    void tokenBeforeLoginIsEmptyWithTheRoute()
    {
        WebObject object;
        object.m_nextUrl = "/pages/my/my";
        QSignalSpy spy(&object, &WebObject::singal_js_to_cpp_getToken);
        // Called by name through the meta-object, so a slot that is renamed or no longer invokable
        // makes this return false. Object and caller share a thread, so the call is direct and the
        // signal has been recorded when it returns.
        QVERIFY(QMetaObject::invokeMethod(&object, "js_to_cpp_getToken"));
        QCOMPARE(spy.count(), 1);
        const UiParam param = UiParamMgr::instance()->get();
        // The arguments are token, route, language, a fixed number and server address. Language
        // and address are taken from the current record, so the test does not depend on their
        // defaults.
        QCOMPARE(spy.at(0),
                 QVariantList({QString(), QString("/pages/my/my"), QString::fromStdString(param.language()),
                               QString("1000000000000000001"), QString::fromStdString(param.serverUrl)}));
    }

    // A stored token is in the settings file at once, so it survives a restart.
    void storedTokenSurvivesRestartAndClears()
    {
        WebObject object;
        QSignalSpy toUi(&object, &WebObject::signal_setToken_toUI);
        object.js_to_cpp_setToken("tok-1", "Ann", "photo.png");
        QCOMPARE(toUi.count(), 1);
        QCOMPARE(toUi.at(0), QVariantList({"tok-1", "Ann", "photo.png"}));

        // With the memory copy emptied, "tok-1" can only come back from the file that
        // js_to_cpp_setToken wrote.
        storeToken("");  // the record of a fresh start, then the file read
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QSignalSpy tokens(&object, &WebObject::singal_js_to_cpp_getToken);
        object.js_to_cpp_getToken();
        QCOMPARE(tokens.at(0).at(0).toString(), QString("tok-1"));

        object.js_to_cpp_cleanToken();
        QCOMPARE(toUi.count(), 2);
        QCOMPARE(toUi.at(1), QVariantList({QString(), QString(), QString()}));
        // The reverse check: "leftover" would remain if load() did not replace the token, and
        // "tok-1" would return if js_to_cpp_cleanToken had not updated the file. Only a cleared
        // token in the file gives the empty string.
        storeToken("leftover");
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QCOMPARE(UiParamMgr::instance()->get().token, std::string());
        // The file holds a credential: readable by its owner alone.
        const QFile::Permissions permissions =
            QFile::permissions(QString::fromStdString(UiParamMgr::filePath().getPathA()));
        // Masking keeps just the two read bits: mode 0600 leaves nothing and passes, while 0640
        // leaves ReadGroup and fails.
        QCOMPARE(permissions & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void versionAnswerAndLoginMessage()
    {
        storeToken("tok-2");
        WebObject object;
        QSignalSpy version(&object, &WebObject::signal_js_to_cpp_getUpdatingVersion);
        object.js_to_cpp_getUpdatingVersion();
        // Key order does not matter in this comparison, but a missing, extra or changed key fails
        // it.
        QCOMPARE(version.at(0).at(0).toJsonObject(),
                 QJsonObject({{"versionCode", "QOV-1.0.1568"}, {"url", "XXXX"}, {"token", "tok-2"}}));

        // The signal has two signatures, so qOverload is needed to choose the one that carries the
        // JSON object.
        QSignalSpy pushed(&object, qOverload<QJsonObject>(&WebObject::signal_cpp_to_js_json));
        object.sendLoginMessage();
        QCOMPARE(pushed.at(0).at(0).toJsonObject(), QJsonObject({{"username", "demo0001"}, {"passwd", "00000"}}));
    }

    void nativeTextNotifiesOnlyThroughTheProperty()
    {
        WebObject object;
        QSignalSpy changed(&object, &WebObject::nativeTextChanged);
        // A direct call to the setter changes the value silently; the count stays 0 until the
        // value is written through the property below.
        object.setNativeText("a");
        QCOMPARE(object.property("nativeText").toString(), QString("a"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(object.setProperty("nativeText", QString("b")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("b"));
        // Writing the value it already holds must not notify again, so the count stays at 1.
        object.setProperty("nativeText", QString("b"));
        QCOMPARE(changed.count(), 1);
    }

    void userInfoLogLeavesTheTokenOut()
    {
        // The list is static and outlives a single test, so it is emptied before the count is
        // taken.
        capturedLog().clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        WebObject object;
        object.js_to_cpp_setUserInfo(QJsonObject({{"name", "Ann"}, {"token", "secret-9"}}));
        // Put back before the checks, because a failing QCOMPARE or QVERIFY returns at once and
        // would leave captureLog installed for the following tests.
        qInstallMessageHandler(previous);
        QCOMPARE(capturedLog().size(), 1);
        QVERIFY(capturedLog().at(0).contains("Ann"));
        QVERIFY(!capturedLog().at(0).contains("secret-9"));
    }

    void applicationPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("own");
        const QString web = m_home.filePath("web");
        QTest::newRow("page in the folder") << QUrl::fromLocalFile(web + "/Vrex/index.html").toString() << true;
        // Ownership depends on where the address points, not on whether the file exists.
        QTest::newRow("missing page in the folder") << QUrl::fromLocalFile(web + "/Other/x.html").toString() << true;
        QTest::newRow("the folder itself") << QUrl::fromLocalFile(web).toString() << false;
        // The path begins with the same characters, "web" against "web2", so a bare prefix
        // comparison would wrongly accept it.
        QTest::newRow("sibling with the same prefix") << QUrl::fromLocalFile(web + "2/index.html").toString() << false;
        // The two ".." steps lead from web/Vrex up to the temporary home, which puts x.html beside
        // the web folder.
        QTest::newRow("climbing out") << QUrl::fromLocalFile(web + "/Vrex/../../x.html").toString() << false;
        // Textually inside the folder, but "out" is a link to the temporary home, so the row is
        // refused only if links are resolved. The target x.html is never created.
        QTest::newRow("link out of the folder") << QUrl::fromLocalFile(web + "/Vrex/out/x.html").toString() << false;
        QTest::newRow("remote page") << "https://example.com/web/Vrex/index.html" << false;
        QTest::newRow("data page") << "data:text/html,<p>x</p>" << false;
    }

    void applicationPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, own);
        // Runs for each row; once the link exists, later calls fail harmlessly, so the result is
        // not checked.
        QFile::link(m_home.path(), m_home.filePath("web/Vrex/out"));
        QCOMPARE(online::isApplicationPage(QUrl(address)), own);
    }

private:
    // Holds the settings, the web folder and the link; the directory is removed when the test
    // object is destroyed.
    QTemporaryDir m_home;
};

APP_TEST_MAIN(WebBridgeTest)
#include "webBridgeTest.moc"
