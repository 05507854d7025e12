// Application update from an archive: a file name with shell characters stays one argument,
// failures come back as their codes, entry names leaving the folder refuse the whole archive,
// a real archive replaces the files it holds and keeps the others, and the update script is
// run with the archive.
#include "appTestFiles.h"
#include "appTestMain.h"

#include "foundation/AppUpgrade.h"
#include "foundation/appFolders.h"
#include "foundation/ProcessCommandRunner.h"
#include "recordingRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs AppUpgrade on temporary folders and checks its result codes, the commands it issues and the
// files it leaves. With a RecordingRunner the commands are only noted and answered by a lambda,
// which lets a test choose the archive listing and the step that fails; with a null runner real
// commands unpack an archive built by makeArchive. The local upgrade tests also check that the
// work folder .vrex_update is gone afterwards. readText returns "<missing>" for a file it cannot
// open, so an absent file differs from an empty one in a comparison.
QByteArray readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Builds a gzip-compressed tar archive of `members` (relative to `folder`) with the real tar;
// `keepNames` stores them as given, absolute and ".." names included.
void makeArchive(const QString& archive, const QString& folder, const QStringList& members, bool keepNames = false)
{
    // The f stands last in its group because tar takes the argument after it as the archive's
    // name.
    QStringList arguments{keepNames ? "-czPf" : "-czf", archive, "-C", folder};
    // A failing QCOMPARE returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    QCOMPARE(ProcessCommandRunner::shared().run("tar", arguments + members), 0);
}

// Answers the archive listing with `listing` and every other command with 0, except the
// command containing `failing`.
RecordingRunner::Answer answerListing(const QByteArray& listing, const QString& failing = QString())
{
    // Captured by value, since the runner calls the lambda after this function has returned.
    return [listing, failing](const QStringList& command, QByteArray* output) {
        // Tested before the listing, so a failing "-tzPf" returns 2 and writes no output.
        if (!failing.isEmpty() && command.join(' ').contains(failing))
            return 2;
        if (command.contains("-tzPf"))
            *output = listing;
        return 0;
    };
}

}  // namespace

// QtTest calls each slot as a test and runs one that has a "_data" partner once per row; QFETCH
// reads the row's values by column name, so names and types must agree in both.
class AppUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    void shellCharactersStayOneArgument()
    {
        QTemporaryDir dir;
        // A shell would split this name at the blanks and semicolon and run the parts in $( ) and
        // backquotes; as an element of an argument list it is plain text.
        const QString archive = dir.filePath("vrex update;rm -rf ~ $(id) `id` 'q'&.tar.gz");
        app_test::writeFile(archive, "archive");
        const QString target = dir.filePath("install");
        RecordingRunner runner(answerListing("ternvale/\nternvale/ternvaleapp\n"));
        AppUpgrade upgrade({&runner, target, QString()});
        QCOMPARE(upgrade.localUpgrade(archive), int(AppUpgrade::kOk));

        const QString copy = target + "/.vrex_update/" + QFileInfo(archive).fileName();
        // Compares the full sequence and its order. The listing precedes the extraction so that
        // the names can be judged before anything is unpacked, and the extraction goes to a folder
        // of its own below the work folder. The "--" keeps cp from reading a name that starts with
        // a dash as an option, and --no-same-owner keeps tar from restoring the owners stored in
        // the archive.
        QCOMPARE(runner.commands(), (QList<QStringList>{
                                        {"cp", "--", archive, copy},
                                        {"tar", "-tzPf", copy},
                                        {"tar", "-xzf", copy, "-C", target + "/.vrex_update/files", "--no-same-owner"},
                                    }));
        QVERIFY(!QFileInfo::exists(target + "/.vrex_update"));
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("result");
        // Whether the extraction is expected to have been started: a failed copy, a failed listing
        // and a refused name must all stop before it.
        QTest::addColumn<bool>("unpacked");
        const QByteArray good = "ternvale/\nternvale/ternvaleapp\n";
        QTest::newRow("copy fails") << good << "cp" << int(AppUpgrade::kCopyFailed) << false;
        QTest::newRow("not an archive") << good << "-tzPf" << int(AppUpgrade::kUnpackFailed) << false;
        QTest::newRow("unpacking fails") << good << "-xzf" << int(AppUpgrade::kUnpackFailed) << true;
        // tar reports success here, yet a listing without entries still has to count as a failure.
        QTest::newRow("empty archive") << QByteArray() << "" << int(AppUpgrade::kUnpackFailed) << false;
        QTest::newRow("absolute entry") << QByteArray("ternvale/\n/etc/cron.d/job\n") << "" << int(AppUpgrade::kUnpackFailed) << false;
        // Goes down one folder and up two, so it ends outside although it starts with a harmless
        // name.
        QTest::newRow("parent entry") << QByteArray("ternvale/\nternvale/../../x\n") << "" << int(AppUpgrade::kUnpackFailed) << false;
        // Stays inside the target but would write into the updater's own work folder; the leading
        // "./" must not hide that.
        QTest::newRow("work folder entry") << QByteArray("./.vrex_update/files/x\n") << "" << int(AppUpgrade::kUnpackFailed) << false;
    }
    void failuresAreReported()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, failing);
        QFETCH(int, result);
        QFETCH(bool, unpacked);
        QTemporaryDir dir;
        const QString archive = dir.filePath("vrex_update.tar.gz");
        app_test::writeFile(archive, "archive");
        const QString target = dir.filePath("install");
        // The installed version before the attempt; each failure has to leave this "v1" in place.
        app_test::writeFile(target + "/ternvale/ternvaleapp", "v1");
        RecordingRunner runner(answerListing(listing, failing));
        AppUpgrade upgrade({&runner, target, QString()});
        QCOMPARE(upgrade.localUpgrade(archive), result);
        bool extractRan = false;
        // Searches for the extraction instead of comparing the whole list, because the cases stop
        // after different numbers of commands.
        for (const QStringList& command : runner.commands())
            extractRan = extractRan || command.contains("-xzf");
        QCOMPARE(extractRan, unpacked);
        QCOMPARE(readText(target + "/ternvale/ternvaleapp"), QByteArray("v1"));
        QVERIFY(!QFileInfo::exists(target + "/.vrex_update"));
    }

    void entryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("folder") << "ternvale/" << true;
        QTest::newRow("file") << "ternvale/lib/libqovlink.so.1" << true;
        QTest::newRow("dot start") << "./ternvale/ternvaleapp" << true;
        // Two dots count only as a whole path component, so a plain search for ".." would wrongly
        // refuse this name.
        QTest::newRow("dots inside a name") << "ternvale/notes..txt" << true;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("parent first") << "../ternvale" << false;
        QTest::newRow("parent inside") << "ternvale/../../etc/passwd" << false;
        // Resolves to the starting folder itself and is refused all the same.
        QTest::newRow("parent last") << "ternvale/.." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("work folder") << ".vrex_update/x" << false;
    }
    void entryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(AppUpgrade::isSafeEntryName(name), safe);
    }

    // Files of the archive replace the installed ones; files it lacks (settings beside the
    // executable) stay; the archive on the disk is left as it was.
    void realArchiveReplacesItsFiles()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("build");
        app_test::writeFile(source + "/ternvale/ternvaleapp", "v2");
        app_test::writeFile(source + "/ternvale/lib/libnew.so", "new library");
        const QString archive = dir.filePath("usb/vrex_update.tar.gz");
        // tar does not create the folder of the archive it writes.
        QDir().mkpath(dir.filePath("usb"));
        makeArchive(archive, source, {"ternvale"});

        const QString target = dir.filePath("install");
        app_test::writeFile(target + "/ternvale/ternvaleapp", "v1");
        // Not in the archive, though its folder is: the update has to merge into "ternvale" and
        // not swap the folder as a whole.
        app_test::writeFile(target + "/ternvale/uicache.ini", "[UI]\nFontSize=3\n");
        app_test::writeFile(target + "/other/keep.txt", "keep");

        // No runner is given, so real commands do the copying and unpacking.
        AppUpgrade upgrade({nullptr, target, QString()});
        QCOMPARE(upgrade.localUpgrade(archive), int(AppUpgrade::kOk));
        QCOMPARE(readText(target + "/ternvale/ternvaleapp"), QByteArray("v2"));
        QCOMPARE(readText(target + "/ternvale/lib/libnew.so"), QByteArray("new library"));
        QCOMPARE(readText(target + "/ternvale/uicache.ini"), QByteArray("[UI]\nFontSize=3\n"));
        QCOMPARE(readText(target + "/other/keep.txt"), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(target + "/.vrex_update"));
        QVERIFY(QFileInfo::exists(archive));
    }

    // Archives whose names leave the folder are refused whole: nothing lands anywhere.
    void realArchiveLeavingItsFolder_data()
    {
        QTest::addColumn<bool>("absolute");
        QTest::newRow("parent entry") << false;
        QTest::newRow("absolute entry") << true;
    }
    void realArchiveLeavingItsFolder()
    {
        QFETCH(bool, absolute);
        QTemporaryDir dir;
        const QString source = dir.filePath("build");
        app_test::writeFile(source + "/ternvale/ternvaleapp", "v2");
        const QString outside = dir.filePath("outside.txt");
        app_test::writeFile(outside, "original");
        const QString archive = dir.filePath("vrex_update.tar.gz");
        // The relative name is resolved from `source`, so "../outside.txt" is the file beside
        // "build". keepNames is needed, since tar would otherwise strip the leading "/" or "../"
        // and store a harmless name.
        makeArchive(archive, source, {"ternvale", absolute ? outside : "../outside.txt"}, true);
        app_test::writeFile(outside, "original");

        const QString target = dir.filePath("install");
        app_test::writeFile(target + "/ternvale/ternvaleapp", "v1");
        AppUpgrade upgrade({nullptr, target, QString()});
        QCOMPARE(upgrade.localUpgrade(archive), int(AppUpgrade::kUnpackFailed));
        QCOMPARE(readText(target + "/ternvale/ternvaleapp"), QByteArray("v1"));
        QCOMPARE(readText(outside), QByteArray("original"));
        QVERIFY(!QFileInfo::exists(target + "/.vrex_update"));
    }

    void updateScript_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        QTest::newRow("archive alone") << "" << 0 << int(AppUpgrade::kOk);
        QTest::newRow("argument first") << "--reboot" << 0 << int(AppUpgrade::kOk);
        QTest::newRow("script fails") << "" << 1 << int(AppUpgrade::kScriptFailed);
        // Here -1 is the runner's answer for a program that did not start; it has to give the same
        // code as a script that ran and returned 1.
        QTest::newRow("script cannot start") << "" << -1 << int(AppUpgrade::kScriptFailed);
    }
    void updateScript()
    {
        QFETCH(QString, argument);
        QFETCH(int, status);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString script = dir.filePath("vrex_update.sh");
        app_test::writeFile(script, "#!/bin/sh\nexit 0\n");
        // Leaves out the execute permission, so that the isExecutable() check below can pass only
        // if prepareScript() has added it.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner);
        // The script is never started: the runner notes the command and returns the row's status.
        RecordingRunner runner([status](const QStringList&, QByteArray*) { return status; });
        AppUpgrade upgrade({&runner, dir.filePath("install"), script});
        QVERIFY(upgrade.hasScript());
        QVERIFY(upgrade.prepareScript());
        QVERIFY(QFileInfo(script).isExecutable());
        // Only handed on as text, so the file need not exist; the blanks and $(id) must arrive
        // unchanged.
        const QString archive = "/mnt/udisk1/vrex update $(id).tar.gz";
        QCOMPARE(upgrade.runScript(argument, archive), result);
        QStringList expected{script};
        // An empty argument is left out altogether; passing it as an empty string would move the
        // archive to the script's second parameter.
        if (!argument.isEmpty())
            expected << argument;
        expected << archive;
        QCOMPARE(runner.commands(), QList<QStringList>{expected});
    }

    void defaultsFollowTheApplication()
    {
        AppUpgrade upgrade;
        // The folder above the executable's: cleanPath() turns "/opt/x/bin/.." into "/opt/x".
        QCOMPARE(upgrade.targetFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/.."));
        QCOMPARE(upgrade.scriptPath(), ternvale::AppData_Folder() + "/vrex_update.sh");
    }

    // A folder the user opens may hold anything: a script found there must never run.
    void scriptInTheWorkingFolderIsIgnored()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("vrex_update.sh"), "#!/bin/sh\nexit 0\n");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        AppUpgrade upgrade;
        // The results are stored and checked only after the working folder is restored, because a
        // failing QVERIFY returns at once and would leave the later tests in the temporary folder.
        const bool found = upgrade.hasScript();
        const QString script = upgrade.scriptPath();
        QDir::setCurrent(before);
        QVERIFY(!found);
        // hasScript() could be false for another reason, so the path itself must also lie outside
        // the working folder.
        QVERIFY(!script.startsWith(dir.path()));
    }
};

// Expands to a main() for this class alone or, with APP_TEST_GROUP defined, to a registration that
// the group's shared main runs in a child process.
APP_TEST_MAIN(AppUpgradeTest)
#include "appUpgradeTest.moc"
