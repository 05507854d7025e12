// The application update's window: a missing archive returns 2 without showing anything, the
// update script is run with the archive instead of unpacking, a failed step comes back as its
// code after the window closed, and a screenshot of the window.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "foundation/AppUpgrade.h"
#include "foundation/Translate.h"
#include "foundation/tests/recordingRunner.h"
#include "widgets/UpdateVersionDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// Gives a test its own folder with an archive file in it and options that point there. The options
// keep a plain pointer to the runner, so each test declares the runner before the setup and it
// outlives it.
struct UpdateSetup {
    QTemporaryDir dir;
    // Built from dir while the members are initialised, so dir must stay declared above it.
    QString archive = dir.filePath("vrex_update.tar.gz");
    AppUpgrade::Options options;

    explicit UpdateSetup(RecordingRunner& runner)
    {
        app_test::writeFile(archive, "archive");
        options.runner = &runner;
        options.targetFolder = dir.filePath("install");
        options.scriptPath = dir.filePath("vrex_update.sh");  // absent unless a test writes it
    }
};

}  // namespace

// Qt Test runs the private slots, and a slot with a matching _data function once per row of that
// table. In the tests that start an update, the commands go to a recording runner, which is what
// lets them be compared.
class UpdateVersionDlgTest : public QObject {
    Q_OBJECT
private slots:
    void missingArchive_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("chosen archive missing") << "/nonexistent/vrex_update.tar.gz";
        QTest::newRow("default archive on the first USB disk") << "";
    }
    void missingArchive()
    {
        QFETCH(QString, path);
        // An empty path makes start() look for the archive on the disk, so a real one there would
        // be found and the expected result would not hold.
        if (path.isEmpty() && QFile::exists("/mnt/udisk1/vrex_update.tar.gz"))
            QSKIP("a USB disk with an update is mounted on this machine");
        RecordingRunner runner;
        UpdateSetup setup(runner);
        UpdateVersionDlg dialog(nullptr, setup.options);
        QCOMPARE(dialog.start(path), int(AppUpgrade::kArchiveMissing));
        QVERIFY(!dialog.isVisible());
        QVERIFY(runner.commands().isEmpty());
        QCOMPARE(Translate::upgradeAppError(AppUpgrade::kArchiveMissing), QString("Upgrade file not found"));
    }

    // With the installation's script, the archive is handed to it and not unpacked.
    void scriptUpgrade_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        QTest::newRow("script succeeds") << 0 << int(AppUpgrade::kOk);
        QTest::newRow("script fails") << 3 << int(AppUpgrade::kScriptFailed);
    }
    void scriptUpgrade()
    {
        QFETCH(int, status);
        QFETCH(int, result);
        // The script gets the row's status and other commands get 0, so a failure can come from
        // the script alone.
        RecordingRunner runner([status](const QStringList& command, QByteArray*) {
            return command.first().endsWith("vrex_update.sh") ? status : 0;
        });
        UpdateSetup setup(runner);
        app_test::writeFile(setup.options.scriptPath, "#!/bin/sh\n");
        UpdateVersionDlg dialog(nullptr, setup.options);
        QCOMPARE(dialog.start(setup.archive), result);
        QCOMPARE(dialog.GetResult(), result);
        // The same two commands are expected for status 0 and status 3, so sync also follows a
        // failed script. The extra parentheses keep the commas in the braces from splitting the
        // macro's arguments.
        QCOMPARE(runner.commands(), (QList<QStringList>{{setup.options.scriptPath, setup.archive}, {"sync"}}));
        QVERIFY(QFileInfo(setup.options.scriptPath).isExecutable());
        QVERIFY(!dialog.isVisible());
    }

    // A failed step is no longer reported as success; "sync" runs whatever happened.
    void failedStepIsReported()
    {
        // No script file is written in this test, so the archive is unpacked instead, and the cp
        // command fails with 1.
        RecordingRunner runner([](const QStringList& command, QByteArray*) { return command.first() == "cp" ? 1 : 0; });
        UpdateSetup setup(runner);
        UpdateVersionDlg dialog(nullptr, setup.options);
        const int result = dialog.start(setup.archive);
        QCOMPARE(result, int(AppUpgrade::kCopyFailed));
        QCOMPARE(Translate::upgradeAppError(result), QString("Upgrade file copy failed"));
        QCOMPARE(runner.commands().last(), QStringList{"sync"});
        QVERIFY(!dialog.isVisible());
    }

    void form()
    {
        UpdateVersionDlg dialog;
        QCOMPARE(dialog.objectName(), QString("UpdateVersionDlg"));
        QCOMPARE(dialog.size(), QSize(300, 180));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        auto* progress = dialog.findChild<QProgressBar*>("updateProgressBar");
        // Minimum and maximum both 0 turn a QProgressBar into a busy indicator without a
        // percentage.
        QCOMPARE(progress->minimum(), 0);
        QCOMPARE(progress->maximum(), 0);
        QCOMPARE(dialog.findChild<QLabel*>("label")->text(), QString("Upgrade"));
        QCOMPARE(dialog.findChild<QLabel*>("label_2")->text(), QString("Do not power off during system upgrade"));
        dialog.show();
        app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "UpdateVersionDlg");
    }
};

// The moc output is included after this because the class with Q_OBJECT is defined in this source
// file.
APP_TEST_MAIN(UpdateVersionDlgTest)
#include "updateVersionDlgTest.moc"
