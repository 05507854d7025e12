// The application object's start-up as the executable runs it: the SDK client whose events reach
// the sink, the sink's types registered under their signature names, the OEM object, the
// document-name texts and the web engine's flags, which only a real display gets.
#include "foundation/CApp.h"
#include "foundation/UiParam.h"
#include "foundation/COEMObject.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"

#include "qovlink/qovMsgMgr.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLocale>
#include <QtTest>

#include <cstdlib>

// The slots share the one CApp that main creates before this object exists, so they check what
// start-up left behind instead of building an application of their own. That is why the
// environment and app.ini are prepared in main and not in an initTestCase: by the time a slot
// runs, start-up has already read them.
class AppStartupTest : public QObject {
    Q_OBJECT
private slots:
    void sdkEventsReachTheSink()
    {
        CApp* app = CApp::instance();
        QVERIFY(app->m_client != nullptr);
        QVERIFY(app->m_mesObject != nullptr);
        QSignalSpy door(app->m_mesObject, &MesObject::signal_devDoorStatus);
        // The spy is read straight after this call, with no event loop run in between, so the
        // event has to reach the sink's signal before doorStatus returns. The status 5 must read
        // as true in the signal's second argument.
        QovMsgMgr::instance()->doorStatus(DevPar(), 5);
        QCOMPARE(door.count(), 1);
        QCOMPARE(door.at(0).at(1).toBool(), true);

        // The keyboard request of a data source is put to the operator through the sink.
        MesObject::setOperatorDialogs({[](const QString&, const QString&, QString& text) {
                                           text = "A-17";
                                           return true;
                                       },
                                       nullptr});
        std::wstring text;
        QVERIFY(QovMsgMgr::instance()->getUserInput(KeyboardDataParam(), text));
        QCOMPARE(text, std::wstring(L"A-17"));
        // With the dialogs emptied the same request must be refused. It also takes this test's
        // lambda out again, so no later request is answered with "A-17".
        MesObject::setOperatorDialogs({});
        QVERIFY(!QovMsgMgr::instance()->getUserInput(KeyboardDataParam(), text));
    }

    void theSinksTypesAreRegisteredUnderTheirNames()
    {
        const struct {
            const char* name;
            int type;
        } cases[] = {
            {"DevPar", qMetaTypeId<DevPar>()},
            {"MarkState", qMetaTypeId<MarkState>()},
            {"int32_t", QMetaType::Int},
            {"uint32_t", QMetaType::UInt},
            {"MarkDataType", qMetaTypeId<MarkDataType>()},
            {"CommType", qMetaTypeId<CommType>()},
            {"KeyboardDataParam", qMetaTypeId<KeyboardDataParam>()},
            {"DatabaseCBDataParam", qMetaTypeId<DatabaseCBDataParam>()},
            {"QovDocPtr", qMetaTypeId<QovDocPtr>()},
            {"ShapeList", qMetaTypeId<ShapeList>()},
            {"uint64_t", qMetaTypeId<uint64_t>()},
        };
        // QMetaType::type looks a type up by its text and gives 0 for a name nobody registered, so
        // a missing alias fails here under its own name. The fixed-width integers need rows
        // because they are typedefs: "int32_t" has to lead to the id of int.
        for (const auto& c : cases)
            QVERIFY2(QMetaType::type(c.name) == c.type, c.name);
    }

    void anEmptyOemNameGetsThePlainOemObject()
    {
        // app.ini of this test names no OEM.
        IOEMObject* oem = CApp::instance()->m_oemObject;
        QVERIFY(oem != nullptr);
        // Qt treats a null and an empty QString as equal, so either one passes.
        QCOMPARE(oem->QueryCapacity(oemcap::kName).toString(), QString());
        QCOMPARE(oem->QueryCapacity(oemcap::kToolSupportPdf).toBool(), true);
    }

    void missingKeysGiveTheDefaultDocumentTexts()
    {
        QCOMPARE(DOC_SUFFIX, QString("qazt"));
        QCOMPARE(UNNAME_DOC_NAME, QString("Untitle"));
        // No language chosen yet: the system's.
        QCOMPARE(CUiPropertyObj::getCurrentLanguage(), QString::fromStdString(UiParam::languageForLocale(QLocale::system().name())));
        QCOMPARE(CApp::instance()->m_cmdLineFile, QString());  // the test's own arguments
    }

    void theWebEnginesGpuFlagsAreOnlyForADisplay()
    {
        // This process runs offscreen.
        QVERIFY(qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"));

        const struct {
            const char* name;
            const char* env;  // QT_QPA_PLATFORM
            QList<QByteArray> args;
            bool offscreen;
        } cases[] = {
            {"environment offscreen", "offscreen", {}, true},
            {"environment offscreen with options", "offscreen:fontengine=freetype", {}, true},
            {"environment xcb", "xcb", {}, false},
            {"nothing named", "", {}, false},
            {"argument offscreen", "xcb", {"-platform", "offscreen"}, true},
            {"argument with two dashes", "", {"--platform", "offscreen"}, true},
            {"argument xcb wins over the environment", "offscreen", {"-platform", "xcb"}, false},
            {"a document named offscreen is no platform", "", {"offscreen"}, false},
            {"-platform without a value", "", {"-platform"}, false},
        };
        const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
        for (const auto& c : cases) {
            qputenv("QT_QPA_PLATFORM", c.env);
            QList<QByteArray> args = c.args;
            // The program's name takes argv[0], as in a real start, so {"-platform", "offscreen"}
            // becomes arguments 1 and 2 with a count of 3.
            args.prepend("ternvaleapp");
            std::vector<char*> argv;
            // The pointers lead into the arrays held by args, so args must not change from here
            // until the call is done. The loop runs over the copy, because data() needs writable
            // arrays and c is const.
            for (QByteArray& a : args)
                argv.push_back(a.data());
            // The closing null follows the convention of main's argv and is not counted: the call
            // passes args.size(), not argv.size().
            argv.push_back(nullptr);
            QVERIFY2(CApp::offscreenPlatform(int(args.size()), argv.data()) == c.offscreen, c.name);
        }
        qputenv("QT_QPA_PLATFORM", saved);
    }
};

// The order matters: the home folders, the cleared flags and app.ini must all be in place before
// the application object is created. The folder is static, so it is removed only after main has
// returned and its locals are gone.
int main(int argc, char** argv)
{
    // The SDK's per-user folders of this process live in a temporary home.
    static QTemporaryDir home;
    // Each variable gets a subfolder named after itself, such as HOME or XDG_DATA_HOME, so the
    // four locations never share files.
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qputenv(var, home.path().toUtf8() + "/" + var);
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");

    // app.ini beside the executable, with an empty OEM name and nothing else.
    const QString resUi = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + "/res/ui";
    QDir().mkpath(resUi);
    QFile ini(resUi + "/app.ini");
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[UI]\nOEM=\n") < 0)
        return 2;
    // Closing writes the buffered text to disk before the application can look for it.
    ini.close();

    // Qt's application object takes the argument count by reference and needs it valid for its
    // whole life, hence a static and not main's own parameter.
    static int appArgc = argc;
    CApp::create_instance_main_args(appArgc, argv);
    CApp::create_instance();
    AppStartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startupStateTest.moc"
