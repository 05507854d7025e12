// INI store: the integer text rule, the LANG group rule, the OEM files' lookup order and the
// kept OEM name.
#include "appTestMain.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/appFolders.h"
#include "foundation/iniConfig.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ternvale;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The OEM name "Acme", as the OEM-name test configures it: the name is kept once read, so the
// lookups below set it themselves when they run first or alone.
void configureAcme()
{
    writeFile(QCoreApplication::applicationDirPath() + "/res/ui/app.ini", "[UI]\nOEM=Acme\nDocExtensionName=qazt\n");
    QCOMPARE(OEM_GetName(), QString("Acme"));
}

}  // namespace

class IniConfigTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Files next to the executable belong to this test alone.
        QDir(QCoreApplication::applicationDirPath() + "/res").removeRecursively();
        QFile::remove(QCoreApplication::applicationDirPath() + "/uicache.ini");
        QFile::remove(UiCache_FilePath());
        // The OEM files of the lookup tests ("Acme" is the name the OEM-name test configures).
        const QString root = QCoreApplication::applicationDirPath() + "/res/ui/OEM";
        writeFile(root + "/Acme/oem.ini",
                  "[UI]\nEDoorPortWarn=own warn\nEDoorPortTitle=\nSafeMark=0x1F\n3DInToolbar=\n"
                  "[L_tr_en]\nAppTitle=OwnTitle\n");
        writeFile(root + "/oem.ini",
                  "[UI]\nEDoorPortWarn=common warn\nEDoorPortTitle=Common title\nHomePageUrl=http://common\n"
                  "SafeMark=2\n3DInToolbar=1\n[L_tr_german]\nAppTitle=CommonGerman\nAboutLabel=CommonLabel\n");
    }

    void integerTextRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("hex") << "0x1F" << 31;
        QTest::newRow("hex upper X") << "0X10" << 16;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("trailing text") << "12abc" << 12;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("leading blanks") << "  7" << 7;
        QTest::newRow("unsigned wraps to signed") << "4294967295" << -1;
        QTest::newRow("hex stops at non-digit") << "0x1Fz" << 31;
    }
    void integerTextRule()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(GpxStrtoI32(text), expected);
        const std::wstring wide = text.toStdWString();
        QCOMPARE(GpxStrtoI32(wide.c_str()), expected);
    }

    void integerTextRuleNullPointer() { QCOMPARE(GpxStrtoI32(static_cast<const wchar_t*>(nullptr)), 0); }

    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("hex") << QByteArray("[UI]\nN=0x1F\n") << 31;
        QTest::newRow("negative") << QByteArray("[UI]\nN=-3\n") << -3;
        QTest::newRow("trailing text") << QByteArray("[UI]\nN=12abc\n") << 12;
        QTest::newRow("present but empty gives 0") << QByteArray("[UI]\nN=\n") << 0;
        QTest::newRow("missing key gives default") << QByteArray("[UI]\nM=1\n") << 99;
        QTest::newRow("missing group gives default") << QByteArray("[Other]\nN=1\n") << 99;
    }
    void readInteger()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath("a.ini");
        writeFile(file, content);
        QCOMPARE(IniConfig_GetI(file, "UI", "N", 99), expected);
    }

    void readLanguageGroup_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own language group") << QByteArray("[L_tr_german]\nAppTitle=De\n[L_tr_en]\nAppTitle=En\n")
                                            << "tr_german" << "De";
        QTest::newRow("English when the language has no group") << QByteArray("[L_tr_en]\nAppTitle=En\n")
                                                                << "tr_german" << "En";
        QTest::newRow("default with neither group") << QByteArray("[UI]\nAppTitle=Ui\n") << "tr_german" << "d";
        // The fallback is by group, not by key: a language group without the key gives the default.
        QTest::newRow("group without the key") << QByteArray("[L_tr_german]\nOther=1\n[L_tr_en]\nAppTitle=En\n")
                                               << "tr_german" << "d";
        QTest::newRow("present but empty") << QByteArray("[L_tr_chs]\nAppTitle=\n[L_tr_en]\nAppTitle=En\n")
                                           << "tr_chs" << "";
        QTest::newRow("UTF-8 text") << QByteArray("[L_tr_chs]\nAppTitle=\xe6\xa0\x87\xe9\xa2\x98\n") << "tr_chs"
                                    << QString::fromUtf8("\xe6\xa0\x87\xe9\xa2\x98");
    }
    void readLanguageGroup()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        CUiPropertyObj::setCurrentLanguage(language);
        QTemporaryDir dir;
        const QString file = dir.filePath("a.ini");
        writeFile(file, content);
        QCOMPARE(IniConfig_Get(file, "LANG", "AppTitle", "d"), expected);
    }

    // Writes skip the existence check: they go to the current language's group, created if needed.
    void writeLanguageGroup()
    {
        CUiPropertyObj::setCurrentLanguage("tr_german");
        QTemporaryDir dir;
        const QString file = dir.filePath("a.ini");
        writeFile(file, "[L_tr_en]\nAppTitle=En\n");
        IniConfig_Set(file, "LANG", "X", "v");
        IniConfig_Set(file, "LANG", "N", -5);
        QSettings check(file, QSettings::IniFormat);
        QCOMPARE(check.value("L_tr_german/X").toString(), QString("v"));
        QCOMPARE(check.value("L_tr_german/N").toString(), QString("-5"));
        QVERIFY(!check.contains("L_tr_en/X"));
    }

    void emptyGroupOrKeyTouchesNoFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("none.ini");
        QCOMPARE(IniConfig_Get(file, "", "k", "d"), QString("d"));
        QCOMPARE(IniConfig_Get(file, "UI", "", "d"), QString("d"));
        QCOMPARE(IniConfig_GetI(file, "", "k", 4), 4);
        IniConfig_Set(file, "", "k", "v");
        IniConfig_Set(file, "UI", "", 1);
        QVERIFY(!QFile::exists(file));
    }

    void uiCacheRoundTrip()
    {
        UiCache_Set("Dlg", "size", "10,20,300,200");
        QCOMPARE(UiCache_Get("Dlg", "size", ""), QString("10,20,300,200"));
        UiCache_Set("UI", "SnapGrid", 1);
        QCOMPARE(UiCache_GetI("UI", "SnapGrid", 0), 1);
        // An installed program's folder is not the user's to write: the cache lives in the
        // user's settings folder, and nothing is written beside the program.
        QCOMPARE(UiCache_FilePath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ternvale/uicache.ini");
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/uicache.ini"));
    }

    // A settings file an older build left beside the program is taken over once; afterwards the
    // user's own copy is the one read, and the old file is left alone.
    void olderFileBesideTheProgramReadOnce()
    {
        const QString old = QCoreApplication::applicationDirPath() + "/takenOver.ini";
        QFile::remove(UserConfig_Folder() + "/takenOver.ini");
        writeFile(old, "[UI]\nFontSize=3\n");
        const QString path = UserConfig_FilePath("takenOver.ini");
        QCOMPARE(path, UserConfig_Folder() + "/takenOver.ini");
        QCOMPARE(IniConfig_GetI(path, "UI", "FontSize", 0), 3);
        IniConfig_Set(path, "UI", "FontSize", 4);
        writeFile(old, "[UI]\nFontSize=1\n");
        QCOMPARE(IniConfig_GetI(UserConfig_FilePath("takenOver.ini"), "UI", "FontSize", 0), 4);
        QCOMPARE(IniConfig_GetI(old, "UI", "FontSize", 0), 1);
        QFile::remove(old);
        QFile::remove(path);
    }

    // The OEM name is read again while it is empty, and kept once it is not.
    void oemNameRereadWhileEmptyThenKept()
    {
        const QString appIni = QCoreApplication::applicationDirPath() + "/res/ui/app.ini";
        QCOMPARE(AppIni_FilePath(), appIni);
        writeFile(appIni, "[UI]\nOEM=\n");
        QCOMPARE(OEM_GetName(), QString());
        writeFile(appIni, "[UI]\nOEM=Acme\nDocExtensionName=qazt\n");
        QCOMPARE(OEM_GetName(), QString("Acme"));
        writeFile(appIni, "[UI]\nOEM=SomeoneElse\n");
        QCOMPARE(OEM_GetName(), QString("Acme"));
    }

    void oemLookupOrder_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own file wins") << "UI" << "EDoorPortWarn" << "own warn";
        QTest::newRow("empty own value hides the common one") << "UI" << "EDoorPortTitle" << "";
        QTest::newRow("common file when own lacks the key") << "UI" << "HomePageUrl" << "http://common";
        QTest::newRow("default when neither has it") << "UI" << "Missing" << "d";
        // The own file has no German group but an English one holding the key: found there,
        // so the common file's German text is not consulted.
        QTest::newRow("own English before common German") << "LANG" << "AppTitle" << "OwnTitle";
        QTest::newRow("common German when own lacks the key") << "LANG" << "AboutLabel" << "CommonLabel";
    }
    void oemLookupOrder()
    {
        configureAcme();
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        CUiPropertyObj::setCurrentLanguage("tr_german");
        QCOMPARE(OEMIni_Get(group, key, "d"), expected);
    }

    void oemInteger()
    {
        configureAcme();
        QCOMPARE(OEMIni_GetI("UI", "SafeMark", 5), 31);
        QCOMPARE(OEMIni_GetI("UI", "3DInToolbar", 1), 0);
        QCOMPARE(OEMIni_GetI("UI", "Missing", 5), 5);
    }

    void oemWriteGoesToOwnFile()
    {
        configureAcme();
        OEMIni_Set("UI", "Written", "yes");
        QSettings own(QCoreApplication::applicationDirPath() + "/res/ui/OEM/Acme/oem.ini", QSettings::IniFormat);
        QCOMPARE(own.value("UI/Written").toString(), QString("yes"));
        QSettings common(QCoreApplication::applicationDirPath() + "/res/ui/OEM/oem.ini", QSettings::IniFormat);
        QVERIFY(!common.contains("UI/Written"));
    }
};

APP_TEST_MAIN(IniConfigTest)
#include "iniConfigTest.moc"
