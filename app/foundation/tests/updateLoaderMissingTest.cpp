// Update-check loader without the library, then with a library that lacks the version query:
// every call that cannot reach its function returns 0, shows nothing and leaves the text as it
// was. A program of its own, since a loaded library stays loaded.
#include "appTestMain.h"

#include "foundation/CheckUpdateLib.h"
#include "foundation/appFolders.h"

#include <QFile>
#include <QWidget>

using ternvale::CheckUpdateLib;

class UpdateLoaderMissingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFile::remove(CheckUpdateLib::GetUpdateDllPath());
        QFile::remove(ternvale::UserConfig_FilePath("updater.ini"));
    }

    // Runs first: nothing beside the program yet.
    void noLibrary()
    {
        QWidget parent;
        QCOMPARE(CheckUpdateLib::CheckUpdate(3, &parent, "zh_CN"), 0);
        QCOMPARE(CheckUpdateLib::UpdateToVer(&parent, "2.0", "zh_CN"), 0);
        QString version = "1.5.0";
        QCOMPARE(CheckUpdateLib::GetLatestVer(version), 0);
        QCOMPARE(version, QString("1.5.0"));
    }

    void libraryWithoutVersionQuery()
    {
        QVERIFY(QFile::copy(FAKE_VERPROBE_PARTIAL, CheckUpdateLib::GetUpdateDllPath()));
        QString version = "1.5.0";
        QCOMPARE(CheckUpdateLib::GetLatestVer(version), 0);
        QCOMPARE(version, QString("1.5.0"));
        // The library itself loads: the check reaches it.
        QCOMPARE(CheckUpdateLib::CheckUpdate(3, nullptr, "en_US"), 1);
        QFile::remove(CheckUpdateLib::GetUpdateDllPath());
    }
};

APP_TEST_MAIN(UpdateLoaderMissingTest)
#include "updateLoaderMissingTest.moc"
