// Whole update runs against a loopback update server into a temporary application folder: the
// prompt offers the versions, the progress dialog downloads, unpacks and installs, hands a patch
// over to the runner and resumes it, or refuses what it must not install. The dialogs are
// driven like a user would and saved as screenshots on the way.
#include "UpdateProgressThread.h"
#include "UtilsApi.h"
#include "updateTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace testsupport;

namespace {

// Finds a child widget by object name and class. A miss records a test failure that names the
// widget. EXPECT is used because the ASSERT macros only work in functions that return void.
template <typename T>
T* child(QDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QString labelText(QDialog& dialog, const char* name)
{
    return child<QLabel>(dialog, name)->text();
}

// The test's sign that the selected version's log has arrived: the prompt is on screen and
// Download is both shown and enabled. When the log cannot be read the button stays disabled, so a
// driver waiting on this would never get past it.
bool downloadReady(QDialog& prompt)
{
    QPushButton* download = child<QPushButton>(prompt, "btnDownload");
    return prompt.isVisible() && download->isVisible() && download->isEnabled();
}

// Builds the info text served for a version. The flags are written only when false, so a default
// object yields a patch that has to wait for the program to exit. The default log mixes a real
// line feed with a literal backslash-n, so both forms of line end are exercised.
struct InfoFile {
    bool restartInstall = true;
    bool reboot = true;
    QStringList removed;
    QStringList scripts;
    QString log = "Faster hatching of large fills.\n"
                  "Rotary text marking shows a preview.\\nFixes a crash when importing DXF files.";

    // The global entries come first, then one section per language. Each log text starts on the
    // line below its key and runs to the next section header, so it has to be the last key of its
    // section. With restartInstall false and the rest at defaults, the global part gains the
    // single line "restart_install_flag: 0".
    QByteArray text() const
    {
        QString file = "[GLOBAL]\nname: Ternvale\ndate: 2024-05-01\n";
        if (!restartInstall)
            file += "restart_install_flag: 0\n";
        if (!reboot)
            file += "reboot_flag: 0\n";
        for (const QString& entry : removed)
            file += "remove: " + entry + "\n";
        for (const QString& script : scripts)
            file += "script: " + script + "\n";
        file += "[en_US]\nlabel: Ternvale update\nlog:\n" + log + "\n[zh_CN]\nlabel: Ternvale 更新\nlog:\n"
                "大面积填充更快。\n旋转文字打标可预览。\n";
        return file.toUtf8();
    }
};

class UpdateRunTest : public UpdateAppTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the calls below already write into the application
        // folder. The "old" contents are the baseline: tests compare against them to tell an
        // installed patch from one that was refused or is still waiting.
        UpdateAppTest::SetUp();
        writeFile(appPath("ternvaleapp.bin"), "old binary");
        writeFile(appPath("res/theme.qss"), "old theme");
        styleLikeTheApplication();
        recordComments();
    }

    void TearDown() override
    {
        // The watcher is set through a static function and its lambda holds this fixture's
        // pointer, so it has to be cleared before the fixture goes away. Otherwise a run made by a
        // later test could call into a destroyed object.
        UpdateProgressThread::setWatcher(nullptr);
        UpdateAppTest::TearDown();
    }

    // What the application writes before a check: its icon, style sheet and font.
    void styleLikeTheApplication()
    {
        for (const char* name : {"update.qss", "colors.qss"})
            writeFile(appPath(QString("style/") + name), readFile(QString(VERPROBE_FIXTURES_DIR "/") + name));
        QImage icon(128, 128, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so the area outside the rounded square has to be
        // cleared before painting.
        icon.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved, so that all drawing is
            // finished and nothing still paints on the image.
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor("#1e80ff"));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(8, 8, 112, 112), 24, 24);
            painter.setPen(Qt::white);
            painter.setFont(QFont("DejaVu Sans", 64, QFont::Bold));
            painter.drawText(icon.rect(), Qt::AlignCenter, "T");
        }
        // QImage::save creates no folders. mkpath also succeeds when the folder already exists.
        QDir().mkpath(appPath("res"));
        icon.save(appPath("res/ternvale.png"));
        writeIni({{"Icon", "./res/ternvale.png"},
                  {"StyleSheet", "./style/update.qss"},
                  {"FontName", "DejaVu Sans"},
                  {"FontSize", 13}});
    }

    // The patch everybody installs: a changed binary and theme and a new notes file.
    static QByteArray standardPatch()
    {
        // Folder entries stand before the files in them. The order matters: an archive that holds
        // "res/a.qss" without a preceding "res/" fails to unpack, as the bad patch cases show.
        return makeZip({{"res/", {}},
                        {"res/theme.qss", "new theme"},
                        {"ternvaleapp.bin", "new binary"},
                        {"docs/", {}},
                        {"docs/notes.txt", "release notes"}});
    }

    // Records the comments of every run from its first: each run is watched as it is made, so
    // that however soon it starts it reports nothing before the test listens.
    void recordComments()
    {
        UpdateProgressThread::setWatcher([this](UpdateProgressThread& thread) {
            // Passing commentSink as the context object makes Qt queue a signal emitted on the
            // worker thread and run the lambda on the test's thread. The list therefore needs no
            // lock, but a comment appears in it only once the test's thread has processed its
            // events.
            QObject::connect(&thread, &UpdateProgressThread::eventNotifyComment, &commentSink,
                             [this](const QString& comment) { comments.append(comment); });
        });
    }

    // The prompt's driver: once the offered version's log is shown, optionally saves the screen,
    // then starts the download.
    void downloadWhenReady(const QString& screenName = QString())
    {
        // A driver returns false to be tried again later and true when it is done. What the prompt
        // shows is copied into the fixture before the click, because the tests compare it after
        // CheckUpdate has returned and the dialog may be gone by then.
        ui.drive("UpdatePromptDlg", [this, screenName](QDialog& prompt) {
            if (!downloadReady(prompt))
                return false;
            promptLog = child<QPlainTextEdit>(prompt, "textEditVerInfo")->toPlainText();
            promptHeading = labelText(prompt, "labelChecking");
            offered = child<QComboBox>(prompt, "comboBoxVerList")->count();
            if (!screenName.isEmpty())
                saveScreen(prompt, screenName);
            child<QPushButton>(prompt, "btnDownload")->click();
            return true;
        });
    }

    // The progress dialog's driver: once `ready`, keeps the comment shown, optionally saves the
    // screen and presses the dialog's button.
    void pressButtonWhen(const std::function<bool(QDialog&)>& ready, const QString& screenName)
    {
        // The dialog has one button, btnCancel, whose caption changes with the state of the run.
        // The comment is read and the screen saved before the click, since pressing the button can
        // close the dialog.
        ui.drive("UpdateProgressDlg", [this, ready, screenName](QDialog& progress) {
            if (!ready(progress))
                return false;
            finalComment = labelText(progress, "labelComment");
            if (!screenName.isEmpty())
                saveScreen(progress, screenName);
            child<QPushButton>(progress, "btnCancel")->click();
            return true;
        });
    }

    // Presses the button once it says `button`, at the end of the run.
    void clickWhenFinished(const QString& button, const QString& screenName = QString())
    {
        // The caption tells how the run ended: "Close" for a patch installed at once, "Continue"
        // when an installer or a waiting patch has been downloaded, "Reboot" when a resumed patch
        // needs the application restarted. Waiting for the wrong caption means the button is never
        // pressed.
        pressButtonWhen([button](QDialog& progress) { return child<QPushButton>(progress, "btnCancel")->text() == button; },
                        screenName);
    }

    // A failed run hides the progress bar; Cancel closes the dialog. The run may report the
    // failure before its last comment, so it is judged only once its thread has ended and
    // everything it reported has reached the dialog.
    void cancelWhenFailed(const QString& screenName = QString())
    {
        pressButtonWhen(
            [](QDialog& progress) {
                // The thread is looked up among the dialog's children. The lookup gives null as
                // long as the dialog has no run, which counts as not ready.
                auto* thread = progress.findChild<UpdateProgressThread*>();
                if (thread == nullptr || !thread->isFinished())
                    return false;
                // Signals from the ended thread may still wait as posted events. Delivering them
                // here ensures that labelComment holds the run's last comment when pressButtonWhen
                // reads it.
                QCoreApplication::sendPostedEvents();
                return child<QProgressBar>(progress, "progressBar")->isHidden();
            },
            screenName);
    }

    QObject commentSink;  // the comments reach the test on its own thread
    QStringList comments;
    QString finalComment;
    QString promptLog;
    QString promptHeading;
    // Number of entries in the prompt's version box. It keeps its value between two checks in one
    // test, so a later expectation of 0 after an earlier 1 proves that the second driver really
    // ran.
    int offered = 0;
};

TEST_F(UpdateRunTest, PatchInstalledAtOnceWithinTheApplicationFolderOnly)
{
    QTemporaryDir outside;
    writeFile(outside.filePath("victim.txt"), "stays");
    writeFile(outside.filePath("victim2.txt"), "stays");
    writeFile(appPath("obsolete.dll"), "x");
    writeFile(appPath("plugins/old/a.so"), "x");
    writeFile(appPath("plugins/keep.so"), "x");
    // Leaves a file next to itself when run, so the file's absence shows that the script entry was
    // not carried out.
    writeScript(appPath("marker.sh"), "touch \"$(dirname \"$0\")/script-ran\"\n");

    const QByteArray patch = standardPatch();
    InfoFile info;
    info.restartInstall = false;
    info.reboot = false;
    // The first two entries are a file and a folder that must go. The other three must be ignored:
    // a relative path climbing into the neighbouring temporary folder, an absolute path, and "./",
    // which names the application folder itself.
    info.removed = QStringList{"obsolete.dll", "plugins/old/", "../" + QFileInfo(outside.path()).fileName() + "/victim.txt",
                               outside.filePath("victim2.txt"), "./"};
    info.scripts = QStringList{appPath("marker.sh")};
    // Covers both forms of entry. "2.1.3 =" leaves the names to be derived, giving
    // pkg/2.1/2.1.3.txt, while 2.1.5 lists info file, installer and patch between bars, the patch
    // with its hash. Section 2.2 has no path, so its notes are at the root. With 2.1.0 installed,
    // the box holds 2.1.3, 2.1.5 and 2.2 at indexes 0 to 2.
    server.setFile("/versions.txt", QString("; Ternvale update list\n[2.1]\npath = pkg/2.1\n2.1.0 =\n2.1.3 =\n"
                                            "2.1.5 = 2.1.5.txt | Ternvale-2.1.5-setup.run | ternvale-update.zip#sha256=%1\n"
                                            "[2.2]\n2.2 = notes-2.2.txt | Ternvale-2.2-setup.run\n")
                                        .arg(sha256Hex(patch))
                                        .toUtf8());
    server.setFile("/pkg/2.1/2.1.3.txt", InfoFile().text());
    server.setFile("/pkg/2.1/2.1.5.txt", info.text());
    server.setFile("/notes-2.2.txt", InfoFile().text());
    server.setFile("/pkg/2.1/ternvale-update.zip", patch);
    configure("2.1.0");

    // Every newer version is offered, the last one selected; the user picks 2.1.5.
    ui.drive("UpdatePromptDlg", [this](QDialog& prompt) {
        auto* versions = child<QComboBox>(prompt, "comboBoxVerList");
        if (!downloadReady(prompt))
            return false;
        // The driver takes two passes. The first finds index 2 preselected, records the heading
        // and count, switches to index 1 and returns false. A later pass goes on only when
        // Download is ready again, now for 2.1.5.
        if (versions->currentIndex() == 2) {
            offered = versions->count();
            promptHeading = labelText(prompt, "labelChecking");
            versions->setCurrentIndex(1);
            return false;
        }
        promptLog = child<QPlainTextEdit>(prompt, "textEditVerInfo")->toPlainText();
        saveScreen(prompt, "UpdatePromptDlg");
        child<QPushButton>(prompt, "btnDownload")->click();
        return true;
    });
    clickWhenFinished("Close", "UpdateProgressDlg");

    UpdateCheckApp& theApp = startApp();
    EXPECT_EQ(theApp.CheckUpdate(0, nullptr, L"en_US"), 1) << "an installed update accepts the prompt";
    EXPECT_TRUE(ui.timedOut().isEmpty());
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(promptHeading, QString("Available updated versions:"));
    EXPECT_EQ(promptLog, QString("Faster hatching of large fills.\nRotary text marking shows a preview.\n"
                                 "Fixes a crash when importing DXF files.\n"))
        << "one line break for each of the log's line ends";
    EXPECT_EQ(finalComment, QString("The update was completed successfully!"));
    EXPECT_TRUE(comments.contains("Remove outdated file..."));
    EXPECT_EQ(comments.last(), QString("Update completed!"));

    EXPECT_EQ(readFile(appPath("ternvaleapp.bin")), QByteArray("new binary"));
    EXPECT_EQ(readFile(appPath("res/theme.qss")), QByteArray("new theme"));
    EXPECT_EQ(readFile(appPath("docs/notes.txt")), QByteArray("release notes"));
    EXPECT_FALSE(QFile::exists(appPath("obsolete.dll")));
    EXPECT_FALSE(QDir(appPath("plugins/old")).exists());
    EXPECT_TRUE(QFile::exists(appPath("plugins/keep.so")));
    EXPECT_TRUE(QFile::exists(outside.filePath("victim.txt"))) << "removals stay inside the application folder";
    EXPECT_TRUE(QFile::exists(outside.filePath("victim2.txt"))) << "absolute removals are refused";
    EXPECT_TRUE(QFileInfo(appFolder.path()).isDir()) << "the application folder itself is not removed";
    EXPECT_TRUE(QFile::exists(configPath("updater.ini"))) << "the user's settings stay";
    EXPECT_FALSE(QFile::exists(appPath("script-ran"))) << "unsigned scripts are not run";

    EXPECT_EQ(theApp.GetLocalVer(), QString("2.1.5")) << "the listed version, not the package's file name";
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.1.5"));
    EXPECT_EQ(iniValue("LastDate").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    // The archive is stored as "__tmp." plus its file name and unpacked into a folder of the same
    // name without ".zip". Both must be gone after a successful installation.
    EXPECT_FALSE(QFile::exists(appPath("download/__tmp.ternvale-update.zip")));
    EXPECT_FALSE(QDir(appPath("download/__tmp.ternvale-update")).exists());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(UpdateRunTest, PatchHandedOverToTheRunnerAndResumed)
{
    writeFile(appPath("obsolete.dll"), "x");
    // Stands in for the runner and appends each argument it gets on a line of its own. Appending
    // means the file has to be removed between two starts if they are to be compared separately.
    writeScript(appPath("Runner"), "printf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/runner-args.txt\"\n");
    writeScript(appPath("after.sh"), "touch \"$(dirname \"$0\")/after-ran\"\n");
    InfoFile info;
    info.removed = QStringList{"obsolete.dll"};
    // Here the path ends in a slash, unlike in the test above. Both spellings have to lead to
    // pkg/2.1/2.1.5.zip without a doubled slash.
    server.setFile("/versions.txt", "[2.1]\npath = pkg/2.1/\n2.1.3 =\n2.1.5 =\n");
    server.setFile("/pkg/2.1/2.1.5.txt", info.text());
    server.setFile("/pkg/2.1/2.1.5.zip", standardPatch());
    configure("2.1.0");

    // Latest only; the patch must wait for the program to exit.
    downloadWhenReady("UpdatePromptDlg_latest");
    clickWhenFinished("Continue", "UpdateProgressDlg_downloaded");
    EXPECT_EQ(startApp().CheckUpdate(16, nullptr, L"en_US"), 1);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(promptHeading, QString("The latest version:"));
    EXPECT_EQ(finalComment,
              QString("Update package downloaded. Installer need to exit the program to continue the update process!"));
    EXPECT_FALSE(server.requests().contains("/pkg/2.1/2.1.3.txt")) << "only the offered version's log is read";

    const QString unpacked = appPath("download/__tmp.2.1.5/");
    EXPECT_EQ(readFile(appPath("ternvaleapp.bin")), QByteArray("old binary")) << "nothing installed yet";
    EXPECT_EQ(readFile(unpacked + "res/theme.qss"), QByteArray("new theme"));
    // Everything the second load needs is kept in the ini file. DownloadedFile names the unpacked
    // folder, with its trailing slash, not the archive. UpdateFlags keeps the 16 passed to
    // CheckUpdate and adds the restart bit.
    EXPECT_EQ(iniValue("UpdateState/FileUrl").toString(), QString("pkg/2.1/2.1.5.zip"));
    EXPECT_EQ(iniValue("UpdateState/DownloadedFile").toString(), unpacked);
    EXPECT_EQ(iniValue("UpdateState/RunExe").toString(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(iniValue("UpdateState/Version").toString(), QString("2.1.5"));
    EXPECT_EQ(iniValue("UpdateState/UpdateFlags").toInt(), 16 | kRestartAfterInstall);
    // The process id is written in hexadecimal and the quotes are part of the argument itself: id
    // 4660 gives -w"0x1234". The line feed comes from the script's printf.
    const QByteArray wait = "-w\"0x" + QByteArray::number(QCoreApplication::applicationPid(), 16) + "\"\n";
    // The runner is a separate process and may write its file only after CheckUpdate has returned,
    // so the test polls instead of reading once.
    EXPECT_TRUE(waitFor([&] { return readFile(appPath("runner-args.txt")) == wait; }));

    // The runner loads the library again once this program has ended and resumes.
    writeIni({{"UpdateState/RunExe", "./after.sh"}});
    QFile::remove(appPath("runner-args.txt"));
    comments.clear();
    clickWhenFinished("Reboot", "UpdateProgressDlg_installed");
    // The first object is destroyed before the next is made, so the resumed run can rely only on
    // what was written to the ini file and the unpacked folder.
    app.reset();
    UpdateCheckApp& resumed = startApp();
    EXPECT_EQ(resumed.CheckUpdate(-1, nullptr, nullptr), 1);
    EXPECT_FALSE(comments.contains("Downloading update file...")) << "a resumed patch is not downloaded again";
    EXPECT_EQ(finalComment, QString("The update was completed successfully. Installer need to restart the application!"));
    EXPECT_EQ(readFile(appPath("ternvaleapp.bin")), QByteArray("new binary"));
    EXPECT_FALSE(QFile::exists(appPath("obsolete.dll")));
    EXPECT_EQ(resumed.GetLocalVer(), QString("2.1.5"));
    // The saved state has to be cleared after the installation, or a later start would find the
    // same patch to resume.
    EXPECT_FALSE(iniValue("UpdateState/FileUrl").isValid());
    EXPECT_TRUE(waitFor([&] { return QFile::exists(appPath("after-ran")); })) << "the recorded program is started";
    // The second start passes two arguments, the same wait argument and the program to restart.
    // The latter is the running program's path, although RunExe was changed to the script above.
    const QByteArray restart = wait + "-r\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n";
    EXPECT_TRUE(waitFor([&] { return readFile(appPath("runner-args.txt")) == restart; }));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(UpdateRunTest, InstallerDownloadedCheckedAndStarted)
{
    // The installer is saved in the download folder, so its script goes one level up to leave the
    // mark in the application folder.
    const QByteArray installer = "#!/bin/sh\ntouch \"$(dirname \"$0\")/../installer-ran\"\n";
    // Only the info file and the installer are listed, with no patch field. The run therefore
    // downloads the installer under its own name, without the "__tmp." prefix, makes it executable
    // and starts it, and the application's files stay as they are.
    server.setFile("/versions.txt",
                   QString("[2.2]\n2.2 = notes.txt | Ternvale-2.2-setup.run#sha256=%1\n").arg(sha256Hex(installer)).toUtf8());
    server.setFile("/notes.txt", InfoFile().text());
    server.setFile("/Ternvale-2.2-setup.run", installer);
    configure("2.1.0");
    downloadWhenReady();
    clickWhenFinished("Continue");
    EXPECT_EQ(startApp().CheckUpdate(0, nullptr, nullptr), 1);
    const QFileInfo downloaded(appPath("download/Ternvale-2.2-setup.run"));
    EXPECT_TRUE(downloaded.isExecutable());
    EXPECT_EQ(comments.last(), QString("Download completed!"));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(appPath("installer-ran")); }));
    EXPECT_EQ(readFile(appPath("ternvaleapp.bin")), QByteArray("old binary"));
}

// One broken archive and the comment it must cause. The order of the entries is part of the case,
// and "%1" in the comment stands for the unpacked path of res/a.qss, which is known only once the
// temporary folder exists.
struct BadPatchCase {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> entries;
    const char* comment; // said before "Unzip update file failed!"
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const BadPatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadPatchTest : public UpdateRunTest, public testing::WithParamInterface<BadPatchCase> {};

TEST_P(BadPatchTest, FailsWithoutTouchingTheApplication)
{
    InfoFile info;
    // Without the wait for a restart the patch would be installed within this same run, so the
    // untouched binary below shows that the failed unpacking really stopped it.
    info.restartInstall = false;
    server.setFile("/versions.txt", "[2.1]\n2.1.5 =\n");
    server.setFile("/2.1.5.txt", info.text());
    server.setFile("/2.1.5.zip", makeZip(GetParam().entries));
    configure("2.1.0");
    downloadWhenReady();
    cancelWhenFailed(QString(GetParam().name) == "escaping entry" ? "UpdateProgressDlg_failed" : QString());
    EXPECT_EQ(startApp().CheckUpdate(0, nullptr, nullptr), 0);
    EXPECT_EQ(finalComment, QString("Unzip update file failed!"));
    QString expected = GetParam().comment;
    if (expected.contains("%1"))
        expected = expected.arg(appPath("download/__tmp.2.1.5/res/a.qss"));
    // filter matches substrings, so the expected text may end at "Error: " and leave out the
    // system's own wording. A size of exactly 1 also rules out that the failure is reported twice.
    EXPECT_TRUE(comments.filter(expected).size() == 1) << comments.join(" | ").toStdString();
    // The entry is relative to download/__tmp.2.1.5/. In "res/../../evil.txt" the first ".."
    // cancels "res" and the second leaves the unpack folder, so a written file would land in
    // download/. The next check covers the application folder as well.
    EXPECT_FALSE(QFile::exists(appPath("download/evil.txt")));
    EXPECT_FALSE(QFile::exists(appPath("evil.txt")));
    EXPECT_EQ(readFile(appPath("ternvaleapp.bin")), QByteArray("old binary"));
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.1.0"));
}

// The last argument turns each case's name into a test name, where GoogleTest allows only letters,
// digits and underscores, hence the replaced spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPatchTest,
    testing::Values(BadPatchCase{"escaping entry",
                                 {{"res/", {}}, {"res/a.qss", "a"}, {"res/../../evil.txt", "evil"}},
                                 "Invalid file name in update package: 'res/../../evil.txt'!"},
                    BadPatchCase{"empty archive", {}, "Error occurred while updating package decompressing!"},
                    BadPatchCase{"file before its folder", {{"res/a.qss", "a"}}, "Failed to create file '%1'!\r\nError: "}),
    [](const testing::TestParamInfo<BadPatchCase>& info) { return QString(info.param.name).replace(' ', '_').toStdString(); });

TEST_F(UpdateRunTest, PackageThatDoesNotMatchItsHashIsDeleted)
{
    InfoFile info;
    info.restartInstall = false;
    // The listed hash is well formed but belongs to other content, so the comparison itself has to
    // fail. The first field is blank, which is why the info text is served at the root path.
    server.setFile("/versions.txt", QString("[2.1]\n2.1.5 = | | 2.1.5.zip#sha256=%1\n").arg(sha256Hex("other")).toUtf8());
    server.setFile("/", info.text());
    server.setFile("/2.1.5.zip", standardPatch());
    configure("2.1.0");
    downloadWhenReady();
    cancelWhenFailed();
    EXPECT_EQ(startApp().CheckUpdate(0, nullptr, nullptr), 0);
    EXPECT_EQ(finalComment,
              QString("The downloaded file '%1' does not match its checksum!").arg(appPath("download/__tmp.2.1.5.zip")));
    EXPECT_FALSE(QFile::exists(appPath("download/__tmp.2.1.5.zip")));
    // Nothing may be unpacked from a package with the wrong hash, so the check has to come before
    // the unpacking.
    EXPECT_FALSE(QFile::exists(appPath("download/__tmp.2.1.5/res/theme.qss")));
    EXPECT_EQ(readFile(appPath("ternvaleapp.bin")), QByteArray("old binary"));
}

TEST_F(UpdateRunTest, CancelDuringTheDownloadStopsTheRun)
{
    const QByteArray patch(400000, 'p');
    server.setFile("/versions.txt", "[2.1]\n2.1.5 =\n");
    server.setFile("/2.1.5.txt", InfoFile().text());
    // The response stalls partway, so the bar can rise above zero while the download cannot
    // finish. That leaves the cancel as the only way for the run to end early.
    server.setStalledFile("/2.1.5.zip", patch, 100000);
    configure("2.1.0");
    downloadWhenReady();
    QElapsedTimer clock;
    ui.drive("UpdateProgressDlg", [&](QDialog& progress) {
        // A QProgressBar starts at -1, below its minimum, so the test covers both that and a real
        // 0 before the first bytes are counted.
        if (child<QProgressBar>(progress, "progressBar")->value() <= 0)
            return false;
        saveScreen(progress, "UpdateProgressDlg_downloading");
        // The clock starts just before the click and is read after CheckUpdate has returned, so it
        // measures how long the cancel takes to end a download that is waiting for data.
        clock.start();
        child<QPushButton>(progress, "btnCancel")->click();
        return true;
    });
    EXPECT_EQ(startApp().CheckUpdate(0, nullptr, nullptr), 0);
    EXPECT_TRUE(ui.timedOut().isEmpty());
    EXPECT_LT(clock.elapsed(), 3000);
    // Cancelling adds neither a completion nor a failure comment after the one that announced the
    // download.
    EXPECT_EQ(comments.last(), QString("Downloading update file..."));
    const QFileInfo partial(appPath("download/__tmp.2.1.5.zip"));
    EXPECT_TRUE(partial.exists()) << "the partial file stays";
    EXPECT_LT(partial.size(), patch.size());
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.1.0"));
}

TEST_F(UpdateRunTest, PlainHttpServerElsewhereIsRefused)
{
    configure("2.1.0", {{"VersionUrl", "http://updates.example.com/ternvale"}});
    EXPECT_EQ(startApp().CheckUpdate(0, nullptr, nullptr), 0);
    // ASSERT ends the test here if the count is wrong, so the indexing below never reaches into an
    // empty list.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].kind, int(UpdateFrontEnd::Warning));
    EXPECT_EQ(ui.messages()[0].text, QString("Failed to read version information from server!\r\n"
                                             "Insecure address refused: http://updates.example.com/ternvale/versions.txt"));
}

TEST_F(UpdateRunTest, NothingNewerSaysSoWhenModalAndNothingWhenNot)
{
    server.setFile("/versions.txt", "[2.1]\n2.1.0 =\n");
    configure("2.1.0");
    UpdateCheckApp& theApp = startApp();
    EXPECT_EQ(theApp.CheckUpdate(0, nullptr, nullptr), 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QString("The program is already the latest version!\r\nVersion: 2.1.0"));

    // Non-modal, with the server gone: never shown, nothing said.
    app.reset();
    // Port 1 on the loopback address normally has no listener, so the check fails quickly and
    // without a network.
    configure("2.1.0", {{"VersionUrl", "http://127.0.0.1:1"}});
    EXPECT_EQ(startApp().CheckUpdate(1, nullptr, nullptr), 1);
    // A non-modal check returns at once and goes on in the background. Waiting until no top-level
    // widget is left shows that the prompt has gone too, and the count still being 1 means that
    // only the first half's message was ever shown.
    EXPECT_TRUE(waitFor([] { return QApplication::topLevelWidgets().isEmpty(); }));
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(UpdateRunTest, UpdateToAVersionOffersOnlyThatOne)
{
    InfoFile info;
    info.restartInstall = false;
    info.reboot = false;
    server.setFile("/versions.txt", "[2]\n2.1 =\n2.2 =\n2.3 =\n");
    // All three versions are served in full, so a missing request below means that the program did
    // not ask for the file, not that it could not get it.
    for (const char* version : {"2.1", "2.2", "2.3"}) {
        server.setFile(QString("/%1.txt").arg(version), info.text());
        server.setFile(QString("/%1.zip").arg(version), standardPatch());
    }
    configure("2.0");
    downloadWhenReady();
    clickWhenFinished("Close");
    EXPECT_EQ(startApp().UpdateToVer(nullptr, L"2.2", nullptr), 1);
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(server.requests().contains("/2.2.zip"));
    EXPECT_FALSE(server.requests().contains("/2.1.zip"));
    EXPECT_FALSE(server.requests().contains("/2.3.zip"));
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.2"));

    // A version the server does not offer: nothing to choose, Download does nothing.
    int downloadClicks = 0;
    // Download is clicked although the version box is empty. The prompt has to stay open
    // afterwards, so it takes the Cancel click to close it and make UpdateToVer return 0.
    ui.drive("UpdatePromptDlg", [&](QDialog& prompt) {
        if (!downloadReady(prompt))
            return false;
        offered = child<QComboBox>(prompt, "comboBoxVerList")->count();
        child<QPushButton>(prompt, "btnDownload")->click();
        ++downloadClicks;
        child<QPushButton>(prompt, "btnCancel")->click();
        return true;
    });
    // Requests add up over the whole test. Cutting the list at this count leaves only those of the
    // second call, which must be the version list alone.
    const int asked = server.requests().size();
    EXPECT_EQ(app->UpdateToVer(nullptr, L"2.9", nullptr), 0);
    EXPECT_EQ(downloadClicks, 1);
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(server.requests().mid(asked), QStringList{"/versions.txt"});
}

TEST_F(UpdateRunTest, LogThatCannotBeReadKeepsDownloadDisabled)
{
    server.setFile("/versions.txt", "[2.1]\n2.1.5 =\n");
    configure("2.1.0");
    // Starts as true so that the expectation below also fails if the driver never gets to read the
    // button.
    bool downloadEnabled = true;
    ui.drive("UpdatePromptDlg", [&](QDialog& prompt) {
        // The version's info file is not served, so downloadReady would never hold. The driver
        // waits for the warning instead, which shows that the attempt to read the log is over.
        if (ui.messages().isEmpty())
            return false;
        downloadEnabled = child<QPushButton>(prompt, "btnDownload")->isEnabled();
        child<QPushButton>(prompt, "btnCancel")->click();
        return true;
    });
    EXPECT_EQ(startApp().CheckUpdate(0, nullptr, nullptr), 0);
    EXPECT_FALSE(downloadEnabled);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Failed to read version information from server!\r\n"));
}

TEST_F(UpdateRunTest, AutomaticCheckOffersToSwitchItselfOffInChinese)
{
    server.setFile("/versions.txt", "[2.1]\n2.1.5 =\n");
    server.setFile("/2.1.5.txt", InfoFile().text());
    configure("2.1.0");
    QVariantList written;
    QString title;
    ui.drive("UpdatePromptDlg", [&](QDialog& prompt) {
        if (!downloadReady(prompt))
            return false;
        auto* box = child<QCheckBox>(prompt, "checkBoxAutoCheck");
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
        title = prompt.windowTitle();
        saveScreen(prompt, "UpdatePromptDlg_zh_CN");
        // The box has the opposite sense of the stored value: ticking it writes AutoCheck 0 and
        // clearing it writes 1. Both values are read while the prompt is still open, so each click
        // has to be saved at once and not when the dialog closes.
        box->setChecked(true);
        written.append(iniValue("AutoCheck"));
        box->setChecked(false);
        written.append(iniValue("AutoCheck"));
        child<QPushButton>(prompt, "btnCancel")->click();
        return true;
    });
    EXPECT_EQ(startApp().CheckUpdate(2, nullptr, L"zh_CN"), 0);
    EXPECT_EQ(title, QString::fromUtf8("更新提示"));
    EXPECT_EQ(written, (QVariantList{0, 1}));
}

}  // namespace
