// The application object: what updater.ini configures, when a check goes ahead, the language
// and style sheet of the dialogs, the hand-over record, and the programs it starts.
#include "UpdateCheckApp.h"
#include "UpdateProgressDlg.h"
#include "UpdateProgressThread.h"
#include "UtilsApi.h"
#include "updateTestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>

#include <algorithm>

using namespace testsupport;

namespace {

// The library's waits as it starts, before any test sets its own.
const unsigned long kLibraryStartDelay = UpdateProgressThread::startDelay();
const unsigned long kLibraryHandOverDelay = UpdateCheckApp::handOverDelay();
const bool kLibraryDisplayPauses = UpdateCheckApp::displayPauses();

class CheckAppTest : public UpdateAppTest {};

TEST_F(CheckAppTest, NotConfiguredShowsNothing)
{
    writeIni({{"LocalVer", "2.1.0"}});
    UpdateCheckApp& theApp = startApp();
    EXPECT_EQ(theApp.CheckUpdate(0, nullptr, L"en_US"), 2);
    EXPECT_EQ(theApp.CheckUpdate(3, nullptr, nullptr), 2);
    EXPECT_EQ(theApp.UpdateToVer(nullptr, L"2.2", nullptr), 2);
    // Filled beforehand, so that a buffer left alone can be told from one that was emptied.
    wchar_t buffer[8] = L"keep";
    EXPECT_EQ(theApp.GetLatestVer(buffer, 8), 0);
    EXPECT_EQ(QString::fromWCharArray(buffer), QString("keep"));
    EXPECT_TRUE(ui.dialogsRun().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CheckAppTest, LatestVersionNeedsACheckFirstAndIsCutToTheBuffer)
{
    // 200 characters, and it stands last in the list below, which makes it the latest version.
    const QString longName = "2." + QString(198, '9');
    configure("2.1.0", {{"AutoCheck", 0}});
    server.setFile("/versions.txt", ("[2]\n2.5 =\n" + longName + " =\n").toUtf8());
    UpdateCheckApp& theApp = startApp();

    wchar_t buffer[128];
    // With every element marked, the test below also notices a lone terminating zero being
    // written.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(theApp.GetLatestVer(buffer, 128), 0);
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](wchar_t c) { return c == L'#'; }));
    EXPECT_TRUE(server.requests().isEmpty());

    // The check itself does not go ahead and returns 0, yet it is enough for GetLatestVer to ask
    // the server afterwards.
    EXPECT_EQ(theApp.CheckUpdate(2, nullptr, nullptr), 0) << "automatic check switched off";
    EXPECT_EQ(theApp.GetLatestVer(buffer, 128), 1);
    // 128 elements take 127 characters and the terminating zero.
    EXPECT_EQ(QString::fromWCharArray(buffer), longName.left(127));
    // One request in all: the query before the check and the check itself sent none.
    EXPECT_EQ(server.requests(), QStringList{"/versions.txt"});
}

// `ini` holds the settings added to a configured application, `goesAhead` whether the automatic
// check must then reach the server.
struct AutomaticCase {
    const char* name;
    QVariantMap ini;
    bool goesAhead;
};

// GoogleTest finds this overload through the type's namespace and names the case with it in its
// messages, instead of printing the bytes of the struct.
void PrintTo(const AutomaticCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutomaticCheckTest : public UpdateAppTest, public testing::WithParamInterface<AutomaticCase> {};

TEST_P(AutomaticCheckTest, HonoursAutoCheckAndLastDate)
{
    configure("2.1.0", GetParam().ini);
    // A section without entries: the list is read without error and offers nothing.
    server.setFile("/versions.txt", "[2.1]\n");
    UpdateCheckApp& theApp = startApp();
    // Non-modal: nothing is shown when the server offers nothing, so nothing waits.
    const int result = theApp.CheckUpdate(3, nullptr, nullptr);
    // An automatic check answers 1 when it was started and 0 when the settings hold it back.
    EXPECT_EQ(result, GetParam().goesAhead ? 1 : 0);
    // The call returns without waiting for the server, so the request has to be waited for.
    if (GetParam().goesAhead)
        EXPECT_TRUE(waitFor([&] { return !server.requests().isEmpty(); }));
    else
        EXPECT_TRUE(server.requests().isEmpty());
    // topLevelWidgets() lists hidden windows too, so this waits until the prompt has been deleted,
    // not merely until it is out of sight.
    EXPECT_TRUE(waitFor([] { return QApplication::topLevelWidgets().isEmpty(); }))
        << "the hidden prompt goes once the server offers nothing";
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Taken from the clock at program start, so the cases do not depend on the day the tests run.
const QString kToday = QDate::currentDate().toString("yyyy-MM-dd");
const QString kYesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");

INSTANTIATE_TEST_SUITE_P(Cases, AutomaticCheckTest,
                         testing::Values(AutomaticCase{"switched off", {{"AutoCheck", 0}}, false},
                                         AutomaticCase{"no key counts as on", {}, true},
                                         AutomaticCase{"updated today", {{"LastDate", kToday}}, false},
                                         AutomaticCase{"updated yesterday", {{"LastDate", kYesterday}}, true},
                                         AutomaticCase{"on, never updated", {{"AutoCheck", 1}, {"LastDate", ""}}, true}),
                         [](const testing::TestParamInfo<AutomaticCase>& info) {
                             // Names of test cases may hold only letters, digits and underscores:
                             // "on, never updated" becomes "on__never_updated".
                             return QString(info.param.name).replace(' ', '_').replace(',', '_').toStdString();
                         });

// The stored name, the language the system is taken to have, and the name the application must end
// up with.
struct LanguageCase {
    const char* stored;
    QLocale::Language system;
    const char* expected;
};

void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.stored << " on a " << QLocale::languageToString(c.system).toStdString() << " system";
}

class UiLanguageTest : public UpdateAppTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(UiLanguageTest, KeepsTheTwoKnownNamesAndOtherwiseFollowsTheSystem)
{
    const LanguageCase& c = GetParam();
    writeIni({{"UiLanguage", c.stored}});
    // The default locale plays the system's language and belongs to the whole process. It is set
    // before the application object is made and put back at the end, so that later tests do not
    // inherit it.
    QLocale::setDefault(QLocale(c.system));
    UpdateCheckApp& theApp = startApp();
    theApp.CheckUiLanguage();
    EXPECT_EQ(theApp.GetUiLanguage(), QString(c.expected));
    QLocale::setDefault(QLocale::c());
}

// "zh_TW" and "en_us" are not among the known names, the second because case counts. They follow
// the system: Chinese gives zh_CN, and German, which has no texts of its own, gives en_US.
INSTANTIATE_TEST_SUITE_P(Cases, UiLanguageTest,
                         testing::Values(LanguageCase{"zh_CN", QLocale::English, "zh_CN"},
                                         LanguageCase{"en_US", QLocale::Chinese, "en_US"},
                                         LanguageCase{"zh_TW", QLocale::Chinese, "zh_CN"},
                                         LanguageCase{"zh_TW", QLocale::German, "en_US"},
                                         LanguageCase{"en_us", QLocale::Chinese, "zh_CN"},
                                         LanguageCase{"", QLocale::English, "en_US"}));

TEST_F(CheckAppTest, LanguageArgumentReplacesTheStoredOneAndLoadsItsCatalogue)
{
    writeIni({{"UiLanguage", "en_US"}, {"LocalVer", "1.0"}});
    UpdateCheckApp& theApp = startApp();
    theApp.PrepareUpdate(nullptr, L"zh_CN");
    EXPECT_EQ(theApp.GetUiLanguage(), QString("zh_CN"));
    // The translated text shows that the catalogue was really loaded and not only the name
    // changed.
    EXPECT_EQ(QCoreApplication::translate("UpdatePromptDlg", "Update Prompt"), QString::fromUtf8("更新提示"));
    theApp.PrepareUpdate(nullptr, L"");
    EXPECT_EQ(theApp.GetUiLanguage(), QString("zh_CN")) << "an empty language keeps the current one";
    theApp.PrepareUpdate(nullptr, L"en_US");
    // Back in English the Chinese catalogue must be out of use: translate() returns the source
    // text when no installed translator knows it.
    EXPECT_EQ(QCoreApplication::translate("UpdatePromptDlg", "Update Prompt"), QString("Update Prompt"));
}

// The sizes are texts because they are looked for as they stand in the finished sheet.
struct FontCase {
    int stored;
    const char* size;
    const char* small;
};

void PrintTo(const FontCase& c, std::ostream* out)
{
    *out << "font size " << c.stored;
}

class StyleSheetTest : public UpdateAppTest, public testing::WithParamInterface<FontCase> {};

TEST_P(StyleSheetTest, FillsTheFontPlaceholders)
{
    // Covers three replacements at once: the imported file, the font placeholders, and a colour
    // variable that is defined only in the imported file.
    writeFile(appPath("style/update.qss"),
              "@import \"colors.qss\";\nQDialog { font: $(FontSize)px \"$(FontName)\"; }\n"
              "QLabel#small { font-size: $(SmallFontSize)px; color: $accent; }\n");
    writeFile(appPath("style/colors.qss"), "$accent: #336699;\n");
    writeIni({{"StyleSheet", "./style/update.qss"}, {"FontSize", GetParam().stored}});
    const QString sheet = startApp().LoadStyleSheet();
    // No FontName is stored here, so the family expected is the one used by default.
    EXPECT_TRUE(sheet.contains(QString("font: %1px \"Microsoft YaHei\"").arg(GetParam().size))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QString("font-size: %1px; color: #336699;").arg(GetParam().small))) << sheet.toStdString();
}

// A stored 0 gives the same sheet as 12. The small size does not keep a fixed distance: 12 gives
// 11, 16 gives 13, and for 6 it is 7, above the normal size.
INSTANTIATE_TEST_SUITE_P(Cases, StyleSheetTest,
                         testing::Values(FontCase{0, "12", "11"}, FontCase{12, "12", "11"}, FontCase{13, "13", "11"},
                                         FontCase{14, "14", "12"}, FontCase{16, "16", "13"}, FontCase{10, "10", "9"},
                                         FontCase{6, "6", "7"}));

TEST_F(CheckAppTest, StyleSheetMissingOrUnsetLeavesTheDialogsUnstyled)
{
    // The style sheet named here does not exist. The font name is set to show that it brings no
    // sheet about by itself.
    writeIni({{"StyleSheet", "./style/none.qss"}, {"FontName", "Noto Sans"}, {"Icon", "./res/icon.png"}});
    UpdateCheckApp& theApp = startApp();
    EXPECT_EQ(theApp.LoadStyleSheet(), QString());
    // A path beginning with "." is taken below the application folder; cleanPath brings the
    // expected path to the same plain form.
    EXPECT_EQ(theApp.GetAppIcon(), QDir::cleanPath(appPath("res/icon.png")));
}

// A run waits half a second for its dialog to show, a program handed over to starts half a
// second before the application's main window has gone, and the dialogs pause for the eye.
TEST(CheckAppWaits, DialogAndHandOverWaitHalfASecond)
{
    // Compares the values saved at program start, because the current ones may have been changed
    // by tests that ran earlier.
    EXPECT_EQ(kLibraryStartDelay, 500u);
    EXPECT_EQ(kLibraryHandOverDelay, 500u);
    EXPECT_TRUE(kLibraryDisplayPauses);
    // The switch is static and outlives this test, so its state is saved here and put back after
    // the loop.
    const bool before = UpdateCheckApp::displayPauses();
    for (bool on : {true, false}) {
        UpdateCheckApp::setDisplayPauses(on);
        // A pause of 200 stays 200 with the switch on and becomes 0 with it off.
        EXPECT_EQ(UpdateCheckApp::displayPause(200), on ? 200 : 0) << on;
    }
    UpdateCheckApp::setDisplayPauses(before);
    // If the library's delays change, these two fail until the support code's constants follow;
    // otherwise the tests would put back values the library no longer uses.
    EXPECT_EQ(kStartDelayMs, 500u) << "what the tests restore";
    EXPECT_EQ(kHandOverDelayMs, 500u) << "what the tests restore";
}

TEST_F(CheckAppTest, HandOverRecordRoundTripsAndIsDeleted)
{
    writeIni({{"LocalVer", "2.1.0"}, {"UiLanguage", "zh_CN"}});
    UpdateCheckApp& theApp = startApp();
    UPDATECONFIG written;
    // Two separate bits, 4112 together, so a record that kept only part of the flags would be
    // noticed.
    written.updateFlags = 16 | 0x1000;
    written.fileUrl = "pkg/2.1/2.1.5.zip";
    written.downloadedFile = appPath("download/__tmp.2.1.5/");
    written.runProgram = "/opt/ternvale/ternvaleapp";
    written.removedFiles = QStringList{"old.dll", "plugins/old/"};
    written.scripts = QStringList{"tool --quiet"};
    written.version = "2.1.5";
    written.sha256 = "ab12";
    theApp.SetUpdateConfig(written);
    // A list is stored as its length and one numbered key for each entry, counted from 0: two
    // files give RemoveNum 2, and Removed1 is the second.
    EXPECT_EQ(iniValue("UpdateState/RemoveNum").toInt(), 2);
    EXPECT_EQ(iniValue("UpdateState/Removed1").toString(), QString("plugins/old/"));
    // Writing the record must leave the ordinary settings in the same file alone.
    EXPECT_EQ(iniValue("UiLanguage").toString(), QString("zh_CN"));

    UPDATECONFIG read;
    // Stops the test here on failure, since comparing the fields of an unread record would say
    // nothing.
    ASSERT_TRUE(theApp.GetUpdateConfig(read));
    EXPECT_EQ(read.updateFlags, written.updateFlags);
    EXPECT_EQ(read.fileUrl, written.fileUrl);
    EXPECT_EQ(read.downloadedFile, written.downloadedFile);
    EXPECT_EQ(read.runProgram, written.runProgram);
    EXPECT_EQ(read.removedFiles, written.removedFiles);
    EXPECT_EQ(read.scripts, written.scripts);
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.sha256, written.sha256);

    theApp.DeleteUpdateConfig();
    UPDATECONFIG none;
    EXPECT_FALSE(theApp.GetUpdateConfig(none));
    // The numbered lists must go along with the single values, while the settings outside the
    // record, such as LocalVer, stay.
    EXPECT_FALSE(iniValue("UpdateState/RemoveNum").isValid());
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.1.0"));
}

// An installed program's folder belongs to the package manager and an ordinary user cannot
// write it: the settings live in the user's own folder.
TEST_F(CheckAppTest, SettingsAreWrittenToTheUsersFolderNeverBesideTheProgram)
{
    QTemporaryDir home;
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // Lifts the folder set for the tests, so that the path is worked out from the environment
    // variable changed above.
    UtilsApi::setConfigFolder(QString());
    const QString expected = home.filePath("ternvale/updater.ini");
    EXPECT_EQ(UpdateCheckApp::GetUpdaterConfigFile(), expected);
    {
        // The inner block ends the application object before the files are looked for, so what it
        // writes on its way out counts too.
        UpdateCheckApp theApp;
        theApp.ChangeLocalVer("2.3.0");
    }
    EXPECT_TRUE(QFile::exists(expected));
    EXPECT_FALSE(QFile::exists(appPath("updater.ini")));
    qputenv("XDG_CONFIG_HOME", oldConfigHome);
}

// A file an older build left beside the program: its values are taken over once; from then on
// the user's own file is the one read and written.
TEST_F(CheckAppTest, AnOlderFileBesideTheProgramIsReadOnce)
{
    {
        // QSettings writes its values at the latest when it is destroyed; the block makes sure the
        // file is complete before the application reads it.
        QSettings old(appPath("updater.ini"), QSettings::IniFormat);
        old.setValue("UpdateVer/LocalVer", "1.9.0");
    }
    EXPECT_EQ(startApp().GetLocalVer(), QString("1.9.0"));
    app->ChangeLocalVer("2.0.0");
    // The first object has to go, so that the second startApp() below reads the settings as a new
    // start would.
    app.reset();
    {
        QSettings old(appPath("updater.ini"), QSettings::IniFormat);
        // A value that differs from both earlier ones: 1.8.0 would show up below if the older file
        // were read again.
        old.setValue("UpdateVer/LocalVer", "1.8.0");
    }
    EXPECT_EQ(startApp().GetLocalVer(), QString("2.0.0"));
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.0.0"));
}

TEST_F(CheckAppTest, ResumeWithoutARecordedUpdateDoesNothing)
{
    // A DownloadedFile without a FileUrl does not count as a recorded update: the resume, flag -1,
    // returns 0 and does not even clear the leftover key.
    configure("2.1.0", {{"UpdateState/DownloadedFile", "kept"}});
    EXPECT_EQ(startApp().CheckUpdate(-1, nullptr, nullptr), 0);
    EXPECT_EQ(iniValue("UpdateState/DownloadedFile").toString(), QString("kept"));
    EXPECT_TRUE(ui.dialogsRun().isEmpty());
}

TEST_F(CheckAppTest, ResumeThatFailsIsNotRepeated)
{
    // The unpacked patch the hand-over recorded is gone: nothing can be installed.
    configure("2.1.0", {{"UpdateState/FileUrl", "pkg/2.1.5.zip"},
                        {"UpdateState/DownloadedFile", appPath("download/__tmp.2.1.5/")},
                        {"UpdateState/RunExe", "./after.sh"}});
    // The program to run afterwards leaves a file beside itself, which would betray that it was
    // started.
    writeScript(appPath("after.sh"), "touch \"$(dirname \"$0\")/after-ran\"\n");
    bool failedShown = false;
    ui.drive("UpdateProgressDlg", [&](QDialog& dialog) {
        auto* bar = dialog.findChild<QWidget*>("progressBar");
        // The bar is hidden once the work has ended. Until then the driver returns false and is
        // called again at the next poll.
        if (!bar->isHidden())
            return false;
        // The text is read before the click, which ends the dialog.
        failedShown = dialog.findChild<QLabel*>("labelComment")->text() == "Failed to install update file!";
        dialog.findChild<QPushButton*>("btnCancel")->click();
        return true;
    });
    // Set up before the resume, so that a program started by it would be counted.
    AdoptedPrograms started;
    UpdateCheckApp& theApp = startApp();
    EXPECT_EQ(theApp.CheckUpdate(-1, nullptr, nullptr), -1);
    EXPECT_TRUE(started.allEnded());
    EXPECT_EQ(started.ended(), 0) << "nothing is started after a failed install";
    EXPECT_TRUE(failedShown);
    // With the record gone, the next resume finds nothing to do instead of failing in the same way
    // at each start.
    EXPECT_FALSE(iniValue("UpdateState/FileUrl").isValid()) << "the record is gone";
    EXPECT_EQ(theApp.GetLocalVer(), QString("2.1.0"));
    EXPECT_EQ(iniValue("LocalVer").toString(), QString("2.1.0"));
    EXPECT_FALSE(QFile::exists(appPath("after-ran")));
}

// A script that writes its argument count and arguments, one a line, to `out`.
void writeRecorder(const QString& script, const QString& out)
{
    // The braces send the count and the arguments through one redirection, which empties `out`
    // first, so each run replaces the last. The quoted "$@" keeps an argument with blanks on one
    // line: -x and "two words" give 2, -x, two words.
    writeScript(script, QString("{ echo $#; for a in \"$@\"; do echo \"$a\"; done; } > \"%1\"\n").arg(out).toUtf8());
}

TEST_F(CheckAppTest, ScriptLineIsProgramAndOneArgument)
{
    const QString script = appPath("rec.sh");
    const QString out = appPath("out.txt");
    writeRecorder(script, out);

    // The line is split at the first blank only, so "two words" arrives as one argument. The
    // output is read straight after the call, which therefore has to wait for the script to end.
    UpdateCheckApp::ExecScript(script + " two words");
    EXPECT_EQ(readFile(out), QByteArray("1\ntwo words\n"));
    UpdateCheckApp::ExecScript(script);
    EXPECT_EQ(readFile(out), QByteArray("0\n"));
    // Removed so that the output of the run before cannot be taken for a new one.
    QFile::remove(out);
    UpdateCheckApp::ExecScript(" " + script + " x");
    EXPECT_FALSE(QFile::exists(out)) << "a line that begins with a blank names no program that exists";
}

// Plays an application that declines to close, for instance over unsaved work: the ignored event
// leaves the window visible.
class RefusingWindow : public QMainWindow {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(CheckAppTest, RunExeStartsNothingWhileTheMainWindowStaysOpen)
{
    startApp();
    const QString out = appPath("out.txt");
    writeRecorder(appPath("tool.sh"), out);
    RefusingWindow window;
    window.show();
    AdoptedPrograms started;
    EXPECT_FALSE(UpdateCheckApp::RunExe(appPath("tool.sh"), {"a"}));
    EXPECT_TRUE(window.isVisible());
    // A refused close is not an error, so no message box appears, unlike for a missing program.
    EXPECT_TRUE(ui.messages().isEmpty());
    // Waits for whatever was started before the output file is looked for, so its absence is not a
    // matter of timing.
    EXPECT_TRUE(started.allEnded());
    EXPECT_EQ(started.ended(), 0);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CheckAppTest, RunExeOfAMissingProgramKeepsTheMainWindow)
{
    startApp();
    QMainWindow window;
    window.show();
    // The program has to be looked for before the window is closed; in the other order the user
    // would be left with neither.
    EXPECT_FALSE(UpdateCheckApp::RunExe(appPath("missing-installer.run"), {}));
    EXPECT_TRUE(window.isVisible()) << "the application is not closed for a program that cannot start";
    // Fatal on failure, because the lines below read the first message.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].title, QString("Prompt"));
    EXPECT_EQ(ui.messages()[0].text, QString("Failed to restart application '%1'!").arg(appPath("missing-installer.run")));
}

TEST_F(CheckAppTest, RunExeClosesTheMainWindowAndStartsTheProgram)
{
    startApp();
    const QString out = appPath("out.txt");
    writeRecorder(appPath("tool.sh"), out);
    QMainWindow window;
    window.show();
    AdoptedPrograms started;
    EXPECT_TRUE(UpdateCheckApp::RunExe(appPath("tool.sh"), {"-x", "two words"}));
    EXPECT_FALSE(window.isVisible());
    // Once the program has ended its output is complete and can be compared.
    EXPECT_TRUE(started.allEnded());
    EXPECT_EQ(started.ended(), 1) << "the one program, adopted and waited for";
    EXPECT_EQ(readFile(out), QByteArray("2\n-x\ntwo words\n"));
}

TEST_F(CheckAppTest, RunnerGetsTheProcessAndTheProgramToRestart)
{
    startApp();
    const QString out = appPath("runner-args.txt");
    // The recorder stands in the application folder under the name the library starts, so it
    // receives the real command line.
    writeRecorder(appPath("Runner"), out);
    // The process number in hexadecimal, with the quotation marks as part of the argument itself:
    // process 4660 gives -w"0x1234".
    const QByteArray wait = "-w\"0x" + QByteArray::number(QCoreApplication::applicationPid(), 16) + "\"";

    EXPECT_TRUE(UpdateCheckApp::RunRunner());
    // The program runs on its own, and its file may be seen half written. Two line ends, the count
    // and one argument, mean that it is complete.
    EXPECT_TRUE(waitFor([&] { return readFile(out).endsWith('\n') && readFile(out).count('\n') == 2; }));
    EXPECT_EQ(readFile(out), "1\n" + wait + "\n");

    // Without this the second wait would begin with the first run's output still in place.
    QFile::remove(out);
    EXPECT_TRUE(UpdateCheckApp::RestartApp("/opt/ternvale/ternvaleapp", true));
    // Now three lines: the count, the process to wait for and the program to restart.
    EXPECT_TRUE(waitFor([&] { return readFile(out).count('\n') == 3; }));
    EXPECT_EQ(readFile(out), "2\n" + wait + "\n-r\"/opt/ternvale/ternvaleapp\"\n");
}

}  // namespace
