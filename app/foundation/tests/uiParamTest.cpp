// UI settings record and its file: defaults, the pen colour array, the recent-documents clean-up,
// the error handler's word on a bad key, the light-source switch, and a private round trip.
// The SDK logger declares a member named emit: it comes before the toolkit's macro of that name.
#include "testing/logCapture.h"

#include "appTestMain.h"

#include "foundation/UiParamMgr.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"
#include "testing/scriptedErrorHandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace {

using Edit = std::function<void(SeriDocument&)>;

// Writes uiparam.cfg through the real envelope: the keys of `record`, then `edit` on the root.
void writeSettingsFile(const UiParam& record, const Edit& edit = {})
{
    SeriDocument doc(utils::JsonSave{}, ".cfg");
    QCOMPARE(record.save(doc), 0u);
    if (edit)
        edit(doc);
    QCOMPARE(doc.writeToFile(UiParamMgr::filePath()), 0u);
}

SeriArray intArray(int count, int first)
{
    SeriArray arr(utils::JsonSave{});
    for (int i = 0; i < count; ++i)
        arr.add(first + i);
    return arr;
}

// Loads the file into a manager record that starts from the defaults.
SdkError loadFresh()
{
    UiParamMgr::instance()->set(UiParam());
    return UiParamMgr::instance()->load();
}

// The stored keys of a record, as JSON text, to compare two records key by key.
std::string storedText(const UiParam& record)
{
    SeriObject obj(utils::JsonSave{});
    record.save(obj);
    return obj.stringfy();
}

std::array<int, UiParam::kPenCount> defaultPenColors()
{
    std::array<int, UiParam::kPenCount> colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = static_cast<int>(i % 16);
    return colors;
}

// Run as a child with this argument, the program prints the language a start would use.
const char* const kPrintLanguage = "--print-start-language";

// The language a start of the application under the locale `lang` uses, with the settings
// file this process left in its home.
QString startLanguageUnder(const char* lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(var);
    env.insert("LANG", lang);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {kPrintLanguage});
    if (!child.waitForFinished(60000))
        return "(no answer)";
    return QString::fromUtf8(child.readAllStandardOutput());
}

QString capturedQtMessages;
void captureQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedQtMessages += text + '\n';
}

}  // namespace

class UiParamTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // The SDK's per-user folders of this process live in a temporary home.
        QVERIFY(m_home.isValid());
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        QVERIFY(QString::fromStdString(UiParamMgr::filePath().getPathA()).startsWith(m_home.path()));
    }

    void cleanup()
    {
        QFile::remove(QString::fromStdString(UiParamMgr::filePath().getPathA()));
        QovParamMgr::instance()->setDefaultFile(QovParamMgr::kSet0File);
    }

    void withoutFileTheDefaultsHold()
    {
        // The first use of the manager happens here, with no file in the folder.
        const UiParam p = UiParamMgr::instance()->get();
        QVERIFY(p.currentLang.empty());  // no language chosen yet
        QCOMPARE(p.lightSource, 1);
        QCOMPARE(p.lastConnectedBoard, 1000);
        QCOMPARE(p.anchorType, uint8_t(4));
        QCOMPARE(p.mainViewValue, 16777215);
        QCOMPARE(p.pasteOffsetX, 5.0f);
        QCOMPARE(p.keyboardSmallMoveStep, 0.5f);
        QCOMPARE(p.leClamp, 20.0f);
        QVERIFY(p.showGrid && p.showRuler && !p.isSnapGrid);
        QVERIFY(p.penColor == defaultPenColors());
        QVERIFY(p.token.empty());
        QCOMPARE(UiParamMgr::instance()->load(), 0u);
        QVERIFY(!QFile::exists(QString::fromStdString(UiParamMgr::filePath().getPathA())));
    }

    void languageForLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("Chinese, China") << "zh_CN" << "tr_chs";
        QTest::newRow("Chinese, Taiwan") << "zh_TW" << "tr_chs";
        QTest::newRow("Chinese alone") << "zh" << "tr_chs";
        QTest::newRow("English") << "en_US" << "tr_en";
        QTest::newRow("German") << "de_DE" << "tr_en";
        QTest::newRow("C locale") << "C" << "tr_en";
    }
    void languageForLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(QString::fromStdString(UiParam::languageForLocale(locale)), language);
    }

    // The first start follows the system's locale, and so does every start after it until the
    // user chooses a language; a stored choice wins over the locale.
    void startLanguageFollowsTheSystemUntilChosen()
    {
        const QString path = QString::fromStdString(UiParamMgr::filePath().getPathA());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(startLanguageUnder("en_US.UTF-8"), QString("tr_en"));
        QCOMPARE(startLanguageUnder("zh_CN.UTF-8"), QString("tr_chs"));

        // A run that saved its settings without a choice leaves the language to the system.
        UiParamMgr::instance()->set(UiParam());
        QCOMPARE(UiParamMgr::instance()->save(), 0u);
        QVERIFY(QFile::exists(path));
        QCOMPARE(startLanguageUnder("en_US.UTF-8"), QString("tr_en"));
        QCOMPARE(startLanguageUnder("zh_CN.UTF-8"), QString("tr_chs"));

        for (const char* chosen : {"tr_en", "tr_chs"}) {
            UiParam record;
            record.currentLang = chosen;
            writeSettingsFile(record);
            QCOMPARE(startLanguageUnder("en_US.UTF-8"), QString(chosen));
            QCOMPARE(startLanguageUnder("zh_CN.UTF-8"), QString(chosen));
        }
    }

    void penColorArray_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("fromFile");
        QTest::newRow("10 entries: the rest keep their defaults") << 10 << 10;
        QTest::newRow("40 entries: only the first 32 are read") << 40 << 32;
        QTest::newRow("empty array changes nothing") << 0 << 0;
    }
    void penColorArray()
    {
        QFETCH(int, stored);
        QFETCH(int, fromFile);
        UiParam record;
        record.markType = 7;  // the key after penColor must still be read
        writeSettingsFile(record, [&](SeriDocument& doc) { doc.setSeriArray("penColor", intArray(stored, 100)); });
        QCOMPARE(loadFresh(), 0u);
        const UiParam p = UiParamMgr::instance()->get();
        const auto defaults = defaultPenColors();
        for (int i = 0; i < int(UiParam::kPenCount); ++i)
            QCOMPARE(p.penColor[i], i < fromFile ? 100 + i : defaults[i]);
        QCOMPARE(p.markType, 7);
    }

    void deletedHistoryDocumentIsDropped()
    {
        QTemporaryDir docs;
        const std::string kept1 = (docs.path() + "/first ü.qazt").toStdString();
        const std::string gone = (docs.path() + "/deleted.qazt").toStdString();
        const std::string kept2 = (docs.path() + "/second.qazt").toStdString();
        for (const std::string& path : {kept1, kept2}) {
            QFile f(ternvale::toQString(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        UiParam record;
        record.historyDocuments = {kept1, gone, kept2, gone};
        record.lastDocuments = {gone, kept1};
        writeSettingsFile(record);
        QCOMPARE(loadFresh(), 0u);
        const UiParam p = UiParamMgr::instance()->get();
        QCOMPARE(p.historyDocuments, (std::vector<std::string>{kept1, kept2}));
        QCOMPARE(p.lastDocuments, (std::vector<std::string>{gone, kept1}));
        QVERIFY(UiParam::isFileExisted(kept2, p.historyDocuments));
        QVERIFY(!UiParam::isFileExisted(gone, p.historyDocuments));
    }

    // A bad key goes to the error handler: an answer of 1 stops the read at that key (earlier
    // keys keep their new values, later ones their old), any other answer passes over it.
    void errorHandlerDecidesABadKey_data()
    {
        QTest::addColumn<QString>("badKey");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<uint>("answer");
        QTest::addColumn<uint>("expected");
        QTest::newRow("missing key, abort") << "workAreaColor" << "remove" << 1u << uint(err::kJsonKeyAbsent);
        QTest::newRow("missing key, go on") << "workAreaColor" << "remove" << 2u << 0u;
        QTest::newRow("wrong type, abort") << "workAreaColor" << "text" << 1u << uint(err::kJsonTypeMismatch);
        QTest::newRow("bad pen colour element, abort") << "penColor" << "badElement" << 1u << uint(err::kJsonTypeMismatch);
        QTest::newRow("bad pen colour element, go on") << "penColor" << "badElement" << 2u << 0u;
    }
    void errorHandlerDecidesABadKey()
    {
        QFETCH(QString, badKey);
        QFETCH(QString, damage);
        QFETCH(uint, answer);
        QFETCH(uint, expected);
        const std::string key = badKey.toStdString();
        // The manager's first use reads the file as well: here, before the file is damaged, so
        // that one load meets the bad key whether or not another case ran first.
        UiParamMgr::instance();
        UiParam record;
        record.currentLang = "tr_en";   // before both bad keys
        record.workAreaColor = 255;
        record.freeAreaColor = 128;     // after workAreaColor
        record.IsTips = 2;              // the last key
        writeSettingsFile(record, [&](SeriDocument& doc) {
            if (damage == "remove") {
                doc.remove(key.c_str());
            } else if (damage == "text") {
                doc.set(key.c_str(), std::string("blue"));
            } else {
                SeriArray arr(utils::JsonSave{});
                arr.add(40);
                arr.add(41);
                arr.add(std::string("red"));
                arr.add(43);
                doc.setSeriArray(key.c_str(), std::move(arr));
            }
        });

        testing_fakes::ScriptedErrorHandler handler(answer);
        QCOMPARE(uint(loadFresh()), expected);
        QCOMPARE(handler.codes().size(), size_t(1));
        QCOMPARE(handler.allowed().front(), 3u);

        const UiParam p = UiParamMgr::instance()->get();
        const UiParam defaults;
        const bool stopped = answer == 1;
        QCOMPARE(p.currentLang, std::string("tr_en"));
        QCOMPARE(p.IsTips, stopped ? defaults.IsTips : 2);
        if (key == "workAreaColor") {
            QCOMPARE(p.workAreaColor, defaults.workAreaColor);
            QCOMPARE(p.freeAreaColor, stopped ? defaults.freeAreaColor : 128);
        } else {
            // The elements before the bad one are read; the ones behind it keep their values.
            QCOMPARE(p.penColor[0], 40);
            QCOMPARE(p.penColor[1], 41);
            QCOMPARE(p.penColor[2], defaults.penColor[2]);
            QCOMPARE(p.penColor[3], defaults.penColor[3]);
        }
    }

    void unreadableFileKeepsTheRecord()
    {
        const QString path = QString::fromStdString(UiParamMgr::filePath().getPathA());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x07\x00\x00\x00\x00\x00\x00\x00garbage", 15);  // an encoding nobody knows
        f.close();
        UiParam record;
        record.markType = 3;
        UiParamMgr::instance()->set(record);
        QCOMPARE(uint(UiParamMgr::instance()->load()), uint(err::kParserFailed));
        QCOMPARE(UiParamMgr::instance()->get().markType, 3);
    }

    void lightSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("defaultFile");
        QTest::newRow("red light") << 0 << 0 << "qovparam_red.cfg";
        QTest::newRow("normal") << 1 << 1 << "qovparam.cfg";
        QTest::newRow("other values change nothing") << 5 << 1 << "qovparam.cfg";
    }
    void lightSource()
    {
        QFETCH(int, source);
        QFETCH(int, stored);
        QFETCH(QString, defaultFile);
        UiParam p;
        p.setLightSource(source);
        QCOMPARE(p.lightSource, stored);
        QCOMPARE(QString::fromStdString(QovParamMgr::instance()->getDefaultFile()), defaultFile);

        // The same source read from the file selects the same parameter file.
        QovParamMgr::instance()->setDefaultFile(QovParamMgr::kSet0File);
        writeSettingsFile(p);
        QCOMPARE(loadFresh(), 0u);
        QCOMPARE(QString::fromStdString(QovParamMgr::instance()->getDefaultFile()), defaultFile);
    }

    void roundTripIsCompleteAndPrivate()
    {
        UiParam record;
        record.historyDocuments = {};
        record.lastDocuments = {"/tmp/a.qazt", "/tmp/ä b.qazt"};
        record.mainViewValue = 0x1F;
        record.isSnapGrid = true;
        record.showGrid = false;
        record.showRuler = false;
        record.anchorType = 2;
        record.appStartOpenFile = 3000000000u;
        record.viewAreaWidth = 1;  // the views' pair is not stored
        record.viewAreaHeight = 2;
        record.workAreaWidth = 300;
        record.workAreaHeight = 200;
        record.workAreaFactor = 3;
        record.workAreaColor = 0x123456;
        record.freeAreaColor = 0x654321;
        record.gridStyle = 1;
        record.fixGridInterval = 25;
        record.pasteOffsetX = 1.5f;
        record.pasteOffsetY = -2.25f;
        record.autoSaveEnable = true;
        record.autoSaveInterval = 30;
        record.keyboardSmallMoveStep = 0.1f;
        record.keyboardLargeMoveStep = 12.5f;
        record.keyboardRotate = 45.0f;
        record.keyboardScale = 5.0f;
        record.currentLang = "tr_en";
        record.bEnableJM = true;
        record.painterRenderHint = 1;
        for (size_t i = 0; i < record.penColor.size(); ++i)
            record.penColor[i] = int(31 - i);
        record.markType = 2;
        record.borderWidth = 4;
        record.borderWidth_show = true;
        record.token = "tok-5f2c9e-SECRET";
        record.shopUrl = "https://shop.test/";
        record.serverUrl = "https://server.test/";
        record.lastConnectedBoard = 2000;
        record.lightSource = 1;
        record.storeLocation = "/home/user/Materials";
        record.leClamp = 33.5f;
        record.IsTips = 1;

        testing_fakes::LogCapture log;
        capturedQtMessages.clear();
        QtMessageHandler previous = qInstallMessageHandler(captureQtMessage);
        UiParamMgr::instance()->set(record);
        QCOMPARE(UiParamMgr::instance()->save(), 0u);
        QCOMPARE(loadFresh(), 0u);
        qInstallMessageHandler(previous);

        const UiParam p = UiParamMgr::instance()->get();
        QCOMPARE(storedText(p), storedText(record));
        QCOMPARE(p.viewAreaWidth, 300);
        QCOMPARE(p.viewAreaHeight, 200);
        QCOMPARE(p.workAreaWidth, 300);
        QCOMPARE(p.workAreaHeight, 200);

        // The token never reaches a log, and the file is the user's alone.
        QVERIFY(!capturedQtMessages.contains("SECRET"));
        QVERIFY(log.text().find("SECRET") == std::string::npos);
        struct stat st {};
        QCOMPARE(::stat(UiParamMgr::filePath().getPathA().c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    void saveOverAnOpenFileMakesItPrivate()
    {
        const QString path = QString::fromStdString(UiParamMgr::filePath().getPathA());
        writeSettingsFile(UiParam());
        QVERIFY(::chmod(path.toLocal8Bit().constData(), 0644) == 0);
        QCOMPARE(UiParamMgr::instance()->save(), 0u);
        struct stat st {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        // Nothing but the file itself is left in the folder (no temporary file).
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"uiparam.cfg"});
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kPrintLanguage) == 0) {
        std::fputs(UiParamMgr::instance()->get().language().c_str(), stdout);
        return 0;
    }
    if (CApp::instance() != nullptr)
        return 2;
    static int appArgc = argc;
    new CApp(appArgc, argv);
    UiParamTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "uiParamTest.moc"
