// Update-check loader against a fake library beside the test program: texts in zero-filled
// 128-character buffers, the 127-character limit, updater.ini written before the checks and
// not by the version query, and the answer read back up to its terminator.
#include "appTestMain.h"

#include "fakeVerprobe.h"
#include "foundation/CheckUpdateLib.h"
#include "foundation/appFolders.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"

#include <QLibrary>
#include <QFile>
#include <QSettings>
#include <QWidget>

#include <algorithm>

using ternvale::CheckUpdateLib;

namespace {

// Resolving through the path the loader itself uses reaches the same loaded library, and so the
// record that the loader's last call left there. The result is null when the library or the symbol
// cannot be found.
const FakeVerprobeCall* lastCall()
{
    auto function = reinterpret_cast<FakeVerprobeLastCallFunction>(
        QLibrary::resolve(CheckUpdateLib::GetUpdateDllPath(), "FakeVerprobeLastCall"));
    return function != nullptr ? function() : nullptr;
}

// Scripts what the fake returns and which text it hands back. The length goes along separately,
// because with terminate false the text has to arrive without relying on a closing zero. QVERIFY
// returns from this helper alone, so after a failure the calling test still runs on.
void answer(int result, const std::wstring& latest, bool terminate = true)
{
    auto function = reinterpret_cast<FakeVerprobeAnswerFunction>(
        QLibrary::resolve(CheckUpdateLib::GetUpdateDllPath(), "FakeVerprobeAnswer"));
    QVERIFY(function != nullptr);
    function(result, latest.data(), static_cast<int>(latest.size()), terminate);
}

// The text the fake received, and whether everything after it up to the end is zero.
QString bufferText(const wchar_t* buffer, bool* zeroFilled)
{
    // n counts wchar_t elements. The limit is tested before the element is read, so a buffer
    // without a terminator ends the loop at kChars instead of being read past its end.
    int n = 0;
    while (n < FakeVerprobeCall::kChars && buffer[n] != 0)
        ++n;
    *zeroFilled = std::all_of(buffer + n, buffer + FakeVerprobeCall::kChars, [](wchar_t c) { return c == 0; });
    // The cast relies on wchar_t being 32 bits wide, as it is on Linux, so n counts whole code
    // points and not UTF-16 units.
    return QString::fromUcs4(reinterpret_cast<const uint*>(buffer), n);
}

QString updaterIni()
{
    return ternvale::UserConfig_FilePath("updater.ini");
}

}  // namespace

// The fake keeps its scripted answer and its last call inside the loaded library, so that state
// carries over from one test to the next. Each test therefore calls answer() first, then the
// loader, and then reads lastCall().
class UpdateLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Without the fake in place the loader's calls would return 0 and the later failures would
        // say little about the cause, so its presence and exact file name are checked first.
        QVERIFY(QFile::exists(CheckUpdateLib::GetUpdateDllPath()));
        QVERIFY(CheckUpdateLib::GetUpdateDllPath().endsWith("/libverprobe.so.1.0.0"));
    }

    // Runs before each test function and each data row, so an updater.ini found afterwards was
    // written by that test's own calls.
    void init() { QFile::remove(updaterIni()); }

    // Texts reach the library as UCS-4 in zero-filled buffers; longer ones are cut to 127
    // characters so the last one stays the terminator.
    void checkUpdateBuffer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("received");
        QTest::newRow("short code") << "zh_CN" << "zh_CN";
        QTest::newRow("empty") << "" << "";
        // The four bytes are one code point above U+FFFF: two QChars in the QString but one
        // wchar_t in the buffer. The text is 5 units long in Qt and 4 characters long for the
        // library.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("en_\xF0\x9F\x98\x80") << QString::fromUtf8("en_\xF0\x9F\x98\x80");
        QTest::newRow("127 characters fit") << QString(127, 'a') << QString(127, 'a');
        // Of 128 characters the first 127 are kept, at indexes 0 to 126, and index 127 stays zero.
        QTest::newRow("128 characters cut") << QString(128, 'b') << QString(127, 'b');
        QTest::newRow("300 characters cut") << QString(300, 'c') << QString(127, 'c');
    }
    void checkUpdateBuffer()
    {
        QFETCH(QString, language);
        QFETCH(QString, received);
        answer(1, L"");
        QWidget parent;
        QCOMPARE(CheckUpdateLib::CheckUpdate(3, &parent, language), 1);
        const FakeVerprobeCall* call = lastCall();
        QVERIFY(call != nullptr);
        QCOMPARE(QString(call->function), QString("DrelCheckUpdate"));
        QCOMPARE(call->flags, 3);
        QCOMPARE(call->parent, static_cast<const QWidget*>(&parent));
        bool zeroFilled = false;
        QCOMPARE(bufferText(call->first, &zeroFilled), received);
        QVERIFY(zeroFilled);
    }

    void checkUpdatePassesTheLibraryResult()
    {
        // The 0 matters here because the loader also returns 0 when it cannot reach the library.
        // The recorded flags, 16 instead of the 3 used elsewhere, show that the call did arrive.
        for (int result : {0, 2, -1}) {
            answer(result, L"");
            QCOMPARE(CheckUpdateLib::CheckUpdate(16, nullptr, "en_US"), result);
            QCOMPARE(lastCall()->flags, 16);
            QVERIFY(lastCall()->parent == nullptr);
        }
    }

    void updateToVerSendsVersionThenLanguage()
    {
        answer(0, L"");
        QCOMPARE(CheckUpdateLib::UpdateToVer(nullptr, "3.2.1", QString(200, 'x')), 0);
        const FakeVerprobeCall* call = lastCall();
        QCOMPARE(QString(call->function), QString("DrelUpdateToVer"));
        bool zeroFilled = false;
        QCOMPARE(bufferText(call->first, &zeroFilled), QString("3.2.1"));
        QVERIFY(zeroFilled);
        // The second buffer is cut on its own: 200 characters become 127, while the short version
        // in the first buffer is untouched.
        QCOMPARE(bufferText(call->second, &zeroFilled), QString(127, 'x'));
        QVERIFY(zeroFilled);
        QVERIFY(QFile::exists(updaterIni()));
    }

    // The four values of the application's look, in UTF-8; the library's own keys stay.
    void updaterIniHoldsTheLook()
    {
        ternvale::UiCache_Set("UI", "FontName", QString::fromUtf8("微软雅黑"));
        {
            // The inner block destroys this QSettings, which writes its values to disk before the
            // loader opens the same file. Icon holds a stale value that must be replaced,
            // LocalVersion one that must survive.
            QSettings own(updaterIni(), QSettings::IniFormat);
            own.setIniCodec("UTF-8");
            own.setValue("UpdateVer/LocalVersion", "1.0.0");
            own.setValue("UpdateVer/Icon", "stale.ico");
        }
        answer(1, L"");
        CheckUpdateLib::CheckUpdate(3, nullptr, "en_US");

        // The raw bytes are checked because QSettings without a UTF-8 codec writes such characters
        // as escapes, which it would read back correctly itself.
        QFile file(updaterIni());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(QString::fromUtf8("FontName=微软雅黑").toUtf8()));
        QSettings settings(updaterIni(), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.beginGroup("UpdateVer");
        QCOMPARE(settings.value("Icon").toString(), ternvale::OEMRes_FilePath("app.ico"));
        QCOMPARE(settings.value("StyleSheet").toString(), ternvale::Theme_QssFilePath("updater.qss"));
        QCOMPARE(settings.value("FontSize").toInt(), ternvale::GetCurrentFontSize());
        QCOMPARE(settings.value("FontName").toString(), QString::fromUtf8("微软雅黑"));
        QCOMPARE(settings.value("LocalVersion").toString(), QString("1.0.0"));
        // The font name lives in the shared UI cache, not in updater.ini, so init() does not clear
        // it. Left there, it would reach fontNameDefault, which runs next and expects no stored
        // name.
        QSettings(ternvale::UiCache_FilePath(), QSettings::IniFormat).remove("UI/FontName");
    }

    void fontNameDefault()
    {
        answer(1, L"");
        CheckUpdateLib::CheckUpdate(2, nullptr, "en_US");
        QSettings settings(updaterIni(), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        QCOMPARE(settings.value("UpdateVer/FontName").toString(), QString("Microsoft YaHei"));
    }

    // The answer is read up to its terminator, and never past the buffer when it has none.
    void latestVersion_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("terminate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << 1 << "4.0.2" << true << "4.0.2";
        // An empty answer still replaces the caller's text: "previous" becomes "". That differs
        // from a query that never reaches the library, which leaves the text alone.
        QTest::newRow("not found: empty") << 0 << "" << true << "";
        QTest::newRow("127 characters") << 1 << QString(127, 'v') << true << QString(127, 'v');
        QTest::newRow("whole buffer without terminator") << 1 << QString(128, 'w') << false << QString(128, 'w');
        // The fake is given 400 characters for a buffer of 128 and fills it to the end, so the
        // loader must stop at 128 without finding a zero.
        QTest::newRow("longer answer is cut by the library") << 1 << QString(400, 'z') << false << QString(128, 'z');
    }
    void latestVersion()
    {
        QFETCH(int, result);
        QFETCH(QString, latest);
        QFETCH(bool, terminate);
        QFETCH(QString, expected);
        answer(result, latest.toStdWString(), terminate);
        QString version = "previous";
        QCOMPARE(CheckUpdateLib::GetLatestVer(version), result);
        QCOMPARE(lastCall()->size, 128);
        QCOMPARE(version, expected);
        QVERIFY2(!QFile::exists(updaterIni()), "the version query must not write updater.ini");
    }
};

APP_TEST_MAIN(UpdateLoaderTest)
#include "updateLoaderTest.moc"
