// The library's small services: tokens, paths, folders and files, the blocking GET, the message
// boxes a worker thread can show, the busy cursor, and the guard's addresses, paths and hashes.
#include "HttpUtils.h"
#include "OSHelp.h"
#include "ThreadSafeMessageBox.h"
#include "UpdateGuard.h"
#include "UtilsApi.h"
#include "qtutils/WaitCursor.h"
#include "updateTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include <thread>

using namespace testsupport;
using ternvale::HttpUtils;
using ternvale::ThreadSafeMessageBox;
using ternvale::UtilsApi;

namespace {

// Exercises the library's helper services one after another, mostly with static calls whose
// results are compared with fixed values. The first tests need no more than a temporary folder or
// a widget. Those on ServicesTest create the application object first, then let the loopback
// server answer requests and the recording front end answer message boxes. Two of them call a
// service from a second thread, and there it matters whether the test thread runs events while it
// waits.
TEST(NextString, CutsTokensInPlaceAndKeepsEmptyOnes)
{
    wchar_t text[] = L"a||b";
    wchar_t* cursor = text;
    QStringList tokens;
    // Only the end of the text may give null. The empty token between the two bars has to be a
    // non-null pointer to an empty string, or the loop would stop after "a".
    while (wchar_t* token = UtilsApi::getNextString(cursor, L'|'))
        tokens.append(QString::fromWCharArray(token));
    EXPECT_EQ(tokens, (QStringList{"a", "", "b"}));
    // A used-up cursor keeps giving null, so asking again after the end is allowed.
    EXPECT_EQ(UtilsApi::getNextString(cursor, L'|'), nullptr);
}

TEST(AbsolutePath, DotPathsResolveBelowTheBase)
{
    const QString app = UtilsApi::getAppFolder();
    EXPECT_EQ(UtilsApi::getAbsoluteFilePath("./res/icon.png"), QDir::cleanPath(app + "/res/icon.png"));
    // A base passed in takes the place of the application folder. Only paths starting with "./"
    // are resolved in these cases: an absolute path, a bare name and an empty one come back as
    // they were.
    EXPECT_EQ(UtilsApi::getAbsoluteFilePath("./a.png", "/opt/base/"), QString("/opt/base/a.png"));
    EXPECT_EQ(UtilsApi::getAbsoluteFilePath("/etc/icon.png"), QString("/etc/icon.png"));
    EXPECT_EQ(UtilsApi::getAbsoluteFilePath("icon.png"), QString("icon.png"));
    EXPECT_EQ(UtilsApi::getAbsoluteFilePath(""), QString());
}

TEST(Folders, TruncateEmptiesKeepsOrRemovesTheFolderAndNeverFollowsLinks)
{
    QTemporaryDir root;
    const QString folder = root.filePath("work");
    // The second argument says whether the folder itself goes too. With false it is kept and only
    // its content removed.
    EXPECT_TRUE(UtilsApi::truncateDir(folder, false)) << "a missing folder is already empty";

    writeFile(folder + "/a.txt", "a");
    writeFile(folder + "/.hidden", "h");
    writeFile(folder + "/sub/deeper/b.txt", "b");
    writeFile(root.filePath("outside/keep.txt"), "keep");
    // The link sits inside the folder but leads to its sibling "outside". Deleting through it
    // would take keep.txt along, so only the link itself may go.
    ASSERT_TRUE(QFile::link(root.filePath("outside"), folder + "/link"));
    EXPECT_TRUE(UtilsApi::truncateDir(folder, false));
    EXPECT_TRUE(QDir(folder).exists());
    // The filter is spelled out because the default one passes over hidden entries, and a leftover
    // .hidden would go unnoticed.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(root.filePath("outside/keep.txt"))) << "the linked folder is not emptied";

    writeFile(folder + "/c.txt", "c");
    EXPECT_TRUE(UtilsApi::truncateDir(folder, true));
    EXPECT_FALSE(QDir(folder).exists());
    // The folder was removed just above, so three levels have to be created here: work, x and y.
    EXPECT_TRUE(UtilsApi::ensurePathExist(folder + "/x/y"));
    EXPECT_TRUE(QDir(folder + "/x/y").exists());
}

TEST(Files, CopyReplacesTheTargetAndRemoveCountsMissingFilesAsRemoved)
{
    QTemporaryDir root;
    writeFile(root.filePath("new.bin"), "new");
    writeFile(root.filePath("old.bin"), "old");
    QFile::setPermissions(root.filePath("old.bin"), QFileDevice::ReadOwner);
    EXPECT_TRUE(UtilsApi::removeFileReadOnly(root.filePath("old.bin")));
    // For a file owned by the running user Qt reports the User bits along with the Owner bits, so
    // both pairs are expected once writing is allowed again.
    EXPECT_EQ(QFile::permissions(root.filePath("old.bin")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    QString error;
    // The target exists already. QFile::copy() refuses to overwrite, so the service has to clear
    // the way before copying.
    EXPECT_TRUE(UtilsApi::copyFile(root.filePath("new.bin"), root.filePath("old.bin"), &error));
    EXPECT_EQ(readFile(root.filePath("old.bin")), QByteArray("new"));

    // A folder in the target's place cannot be removed as a file.
    QDir(root.path()).mkpath("blocked/inner");
    EXPECT_FALSE(UtilsApi::copyFile(root.filePath("new.bin"), root.filePath("blocked"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A missing file is a success because the wanted state, no such file, is already reached.
    EXPECT_TRUE(UtilsApi::RemoveFile(root.filePath("missing.bin"), &error));
    EXPECT_TRUE(UtilsApi::RemoveFile(root.filePath("new.bin"), &error));
    EXPECT_FALSE(QFile::exists(root.filePath("new.bin")));
}

TEST(SystemQueries, IconSuffixFollowsTheSystem)
{
    EXPECT_EQ(ternvale::OSHelp::isWindowsOS(), QSysInfo::productType() == "windows");
    EXPECT_EQ(ternvale::OSHelp::getIconExtension(), ternvale::OSHelp::isWindowsOS() ? QString("ico") : QString("icns"));
#ifdef Q_OS_LINUX
    // The checks above compare the answers with one another; on Linux they are also held to fixed
    // values.
    EXPECT_FALSE(ternvale::OSHelp::isWindowsOS());
    EXPECT_EQ(ternvale::OSHelp::getIconExtension(), QString("icns"));
#endif
}

TEST(StyleSheetFile, AppliesWhatCanBeReadAndNothingElse)
{
    QTemporaryDir root;
    writeFile(root.filePath("a.qss"), "QLabel { color: red; }");
    QLabel label;
    // The blue sheet is a marker: after the empty name and after the missing file it must still be
    // there, although the first call reports success and the second failure.
    label.setStyleSheet("QLabel { color: blue; }");
    EXPECT_TRUE(UtilsApi::setStyleSheet(&label, "")) << "no file: nothing to apply";
    EXPECT_EQ(label.styleSheet(), QString("QLabel { color: blue; }"));
    EXPECT_FALSE(UtilsApi::setStyleSheet(&label, root.filePath("missing.qss")));
    EXPECT_EQ(label.styleSheet(), QString("QLabel { color: blue; }"));
    EXPECT_TRUE(UtilsApi::setStyleSheet(&label, root.filePath("a.qss")));
    EXPECT_EQ(label.styleSheet(), QString("QLabel { color: red; }"));
    EXPECT_FALSE(UtilsApi::setStyleSheet(nullptr, root.filePath("a.qss")));
}

TEST(StyleClasses, AddRemoveAndQueryTheQtclassText)
{
    struct Case {
        const char* name;
        QString before;
        const char* className;
        bool on;
        QString after;
    };
    // Adding looks for the name anywhere in the text, so "font" counts as present in "fontlarge"
    // and is not added. Removing takes out each occurrence and trims the blanks: "warn big warn"
    // becomes "big". Case matters, so "Warn" does not stop "warn" from being added.
    const Case cases[] = {
        {"add to nothing", "", "warn", true, "warn"},
        {"add behind a blank", "big", "warn", true, "big warn"},
        {"add what is there", "big warn", "warn", true, "big warn"},
        {"remove what is absent", "big", "warn", false, "big"},
        {"remove and trim", "warn big", "warn", false, "big"},
        {"remove every occurrence", "warn big warn", "warn", false, "big"},
        {"a name inside another counts as present", "fontlarge", "font", true, "fontlarge"},
        {"names compare case-sensitively", "Warn", "warn", true, "Warn warn"},
        {"an empty name changes nothing", "big", "", true, "big"},
    };
    for (const Case& c : cases) {
        // A new label for each case keeps the classes of one row out of the next.
        QLabel label;
        label.setProperty("qtclass", c.before);
        UtilsApi::setQtClass(&label, c.className, c.on);
        EXPECT_EQ(label.property("qtclass").toString(), c.after) << c.name;
    }

    QLabel label;
    // This label has never had the property, so an unset one must work like an empty text.
    UtilsApi::addQtClass(&label, "warn");
    EXPECT_TRUE(UtilsApi::existQtClass(&label, "warn"));
    EXPECT_FALSE(UtilsApi::existQtClass(&label, "big"));
    EXPECT_FALSE(UtilsApi::existQtClass(&label, ""));
    UtilsApi::removeQtClass(&label, "warn");
    EXPECT_FALSE(UtilsApi::existQtClass(&label, "warn"));
    EXPECT_FALSE(UtilsApi::existQtClass(nullptr, "warn"));
    // There is no result to compare; the call only has to return on a null widget.
    UtilsApi::setQtClass(nullptr, "warn", true);
}

// Rules that select on the property apply as soon as the class changes, without another call.
TEST(StyleClasses, AChangedClassRestylesTheWidget)
{
    QLabel label;
    // The operator ~= matches one whole word of a blank-separated list. The rule with the property
    // is the more specific one, so red wins over blue while "warn" is set.
    label.setStyleSheet("QLabel { color: rgb(0, 0, 255); } QLabel[qtclass~=\"warn\"] { color: rgb(255, 0, 0); }");
    // The label is never shown, so the sheet has to be applied by hand before its palette can be
    // read.
    label.ensurePolished();
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    UtilsApi::addQtClass(&label, "warn");
    // Qt does not look at property selectors again when a dynamic property changes. The new colour
    // therefore shows that the service had the style applied anew.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    UtilsApi::removeQtClass(&label, "warn");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST(WaitCursorQuiet, ChangesNothingAndDoesNotSleep)
{
    QElapsedTimer clock;
    clock.start();
    {
        ternvale::WaitCursor quiet(500, false);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // The clock is read after the object is gone, so its destructor is timed too. The limit lies
    // below the 500 passed in, so a full sleep of 500 ms would fail the test.
    EXPECT_LT(clock.elapsed(), 400);
}

TEST(Guard, AcceptsHttpsAndLoopbackHttpOnly)
{
    EXPECT_TRUE(UpdateGuard::isAllowedAddress(QUrl("https://updates.example.com/ternvale/versions.txt")));
    EXPECT_TRUE(UpdateGuard::isAllowedAddress(QUrl("http://127.0.0.1:8080/versions.txt")));
    EXPECT_TRUE(UpdateGuard::isAllowedAddress(QUrl("http://localhost/versions.txt")));
    EXPECT_TRUE(UpdateGuard::isAllowedAddress(QUrl("http://[::1]:80/versions.txt")));
    EXPECT_FALSE(UpdateGuard::isAllowedAddress(QUrl("http://updates.example.com/versions.txt")));
    // This host merely begins with the loopback address. Comparing only the start of the host name
    // would let it through.
    EXPECT_FALSE(UpdateGuard::isAllowedAddress(QUrl("http://127.0.0.1.example.com/versions.txt")));
    EXPECT_FALSE(UpdateGuard::isAllowedAddress(QUrl("ftp://updates.example.com/versions.txt")));
    EXPECT_FALSE(UpdateGuard::isAllowedAddress(QUrl("file:///tmp/versions.txt")));
    EXPECT_FALSE(UpdateGuard::isAllowedAddress(QUrl("versions.txt")));
}

TEST(Guard, ResolvesOnlyRelativePathsInsideTheFolder)
{
    const QString base = "/opt/ternvale";
    EXPECT_EQ(UpdateGuard::resolveInside(base, "plugins/old.so"), QString("/opt/ternvale/plugins/old.so"));
    // Dot parts are allowed as long as the result stays inside: "./res/../res/a.qss" comes down to
    // "res/a.qss".
    EXPECT_EQ(UpdateGuard::resolveInside(base, "./res/../res/a.qss"), QString("/opt/ternvale/res/a.qss"));
    EXPECT_EQ(UpdateGuard::resolveInside(base, "plugins\\old\\"), QString("/opt/ternvale/plugins/old"));
    EXPECT_EQ(UpdateGuard::resolveInside(base, "../etc/passwd"), QString());
    // This resolves to /opt/ternvale2/x, which starts with the same characters as the base. The
    // check must therefore compare whole folder names, not just the leading text.
    EXPECT_EQ(UpdateGuard::resolveInside(base, "a/../../ternvale2/x"), QString());
    EXPECT_EQ(UpdateGuard::resolveInside(base, "/etc/passwd"), QString());
    // Backslashes count as separators, which makes this an absolute path just like the one above.
    EXPECT_EQ(UpdateGuard::resolveInside(base, "\\etc\\passwd"), QString());
    // A drive letter is refused on each system, also where such a path would pass as relative.
    EXPECT_EQ(UpdateGuard::resolveInside(base, "C:/Windows/x.dll"), QString());
    EXPECT_EQ(UpdateGuard::resolveInside(base, "."), QString()) << "the folder itself is not a file in it";
    EXPECT_EQ(UpdateGuard::resolveInside(base, ""), QString());
}

TEST(Guard, ChecksTheSha256OfAFile)
{
    QTemporaryDir root;
    writeFile(root.filePath("p.zip"), "package bytes");
    const QString digest = sha256Hex("package bytes");
    EXPECT_TRUE(UpdateGuard::matchesSha256(root.filePath("p.zip"), digest));
    // Hex digits compare without regard to case, so a digest written in capitals is accepted.
    EXPECT_TRUE(UpdateGuard::matchesSha256(root.filePath("p.zip"), digest.toUpper()));
    EXPECT_FALSE(UpdateGuard::matchesSha256(root.filePath("p.zip"), sha256Hex("other bytes")));
    // A file that cannot be read counts as a mismatch, so callers need no separate check for it.
    EXPECT_FALSE(UpdateGuard::matchesSha256(root.filePath("missing.zip"), digest));
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ServicesTest : public UpdateAppTest {};

TEST_F(ServicesTest, GetDeliversTheBodyAndTheErrorOfTheServer)
{
    startApp();
    server.setFile("/versions.txt", "[1]\n1.1 =\n");
    QByteArray body;
    QString error;
    EXPECT_TRUE(HttpUtils::get(server.baseUrl() + "/versions.txt", &body, &error));
    EXPECT_EQ(body, QByteArray("[1]\n1.1 =\n"));

    body.clear();
    EXPECT_FALSE(HttpUtils::get(server.baseUrl() + "/missing.txt", &body, &error));
    EXPECT_EQ(body, QByteArray("not found")) << "the body of an error answer is delivered too";
    EXPECT_FALSE(error.isEmpty());

    const int asked = server.requests().size();
    EXPECT_FALSE(HttpUtils::get("http://updates.example.com/versions.txt", &body, &error));
    // The wording tells a refusal by the address rule from an ordinary network failure, which
    // would return false as well.
    EXPECT_TRUE(error.contains("Insecure address refused")) << error.toStdString();
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(ServicesTest, GetWorksOnAnyThread)
{
    startApp();
    server.setFile("/versions.txt", "list");
    QByteArray body;
    bool ok = false;
    // A plain std::thread brings no Qt event loop of its own, and the null error pointer shows
    // that the message is optional.
    std::thread worker([&] { ok = HttpUtils::get(server.baseUrl() + "/versions.txt", &body, nullptr); });
    // The test thread blocks here without running events, so neither the request nor the server's
    // answer may depend on its event loop. After join() the results can be read without a lock.
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(body, QByteArray("list"));
}

TEST_F(ServicesTest, MessageBoxOnTheGuiThreadIsShownDirectly)
{
    startApp();
    // The answer is laid ready beforehand because question() returns only once it has one.
    ui.answerNext(QMessageBox::Retry);
    EXPECT_EQ(ThreadSafeMessageBox::question(nullptr, "Prompt", "Again?", QMessageBox::Retry | QMessageBox::Cancel),
              int(QMessageBox::Retry));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].kind, int(UpdateFrontEnd::Question));
}

TEST_F(ServicesTest, MessageBoxFromAWorkerBlocksItUntilTheGuiThreadAnswers)
{
    startApp();
    ui.answerNext(QMessageBox::Retry);
    QThread* guiThread = QThread::currentThread();
    int answer = 0;
    // Set after `answer` is written, so a thread that sees true here also sees the finished
    // answer.
    std::atomic<bool> done{false};
    QThread* worker = QThread::create([&] {
        answer = ThreadSafeMessageBox::question(nullptr, "Prompt", "From the worker",
                                                QMessageBox::Retry | QMessageBox::Cancel);
        done = true;
    });
    worker->start();
    // The worker's question is answered on this thread, which must keep running events. A bare
    // worker->wait() here would leave the two threads waiting for each other.
    EXPECT_TRUE(waitFor([&] { return done.load(); }));
    // `done` turns true shortly before the thread itself ends, and deleting a QThread that still
    // runs aborts the program.
    worker->wait();
    delete worker;
    EXPECT_EQ(answer, int(QMessageBox::Retry));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QString("From the worker"));
    EXPECT_EQ(QThread::currentThread(), guiThread);
}

}  // namespace
