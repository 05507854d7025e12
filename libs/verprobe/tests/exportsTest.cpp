// The built library as the application meets it: loaded by file name from the application's
// folder into another program, three C functions and nothing else visible.
#include "updateTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace testsupport;

namespace {

// Runs the library in a separate process, so what the host prints and the requests the server
// records are all a test can see of it.
class ExportsTest : public UpdateAppTest {
protected:
    // Copies the host program and the library into the application folder and runs the commands.
    QStringList runHost(const QStringList& commands)
    {
        const QString host = appPath("host");
        // The two files are copied together, so a host already in place means the library is there
        // too and a second call in one test copies nothing.
        if (!QFile::exists(host)) {
            EXPECT_TRUE(QFile::copy(VERPROBE_HOST_FILE, host));
            EXPECT_TRUE(QFile::copy(VERPROBE_LIBRARY_FILE, appPath("libverprobe.so.1.0.0")));
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A folder set with setConfigFolder exists only in this process; the host learns of the
        // test's folder through its environment.
        environment.insert("XDG_CONFIG_HOME", configFolder.path());
        process.setProcessEnvironment(environment);
        process.start(host, commands);
        // This blocks the calling thread without an event loop. The server can still answer the
        // host because it has its own thread.
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(ExportsTest, NotConfiguredChecksReturnTwoAndTheBufferStaysUntouched)
{
    writeIni({{"LocalVer", "2.1.0"}});
    EXPECT_EQ(runHost({"check:0:en_US", "tover:2.2", "latest:16"}),
              (QStringList{"check 2", "tover 2", "latest 0 1 "}));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ExportsTest, LatestVersionAfterACheckIsCutToTheBuffer)
{
    // 200 characters, more than the buffer of 128 holds: 127 and the terminating zero remain.
    const QString longName = "3." + QString(198, '1');
    configure("2.1.0", {{"AutoCheck", 0}});
    server.setFile("/versions.txt", ("[3]\n3.0 =\n" + longName + " =\n").toUtf8());
    // All three commands go to one host process, since the second "latest" depends on the check
    // made before it in the same process.
    const QStringList output = runHost({"latest:128", "check:2:zh_CN", "latest:128"});
    EXPECT_EQ(output, (QStringList{"latest 0 1 ", "check 0", "latest 1 0 " + longName.left(127)}));
    EXPECT_EQ(server.requests(), QStringList{"/versions.txt"}) << "only the latest-version query reached the server";
}

TEST_F(ExportsTest, OnlyTheThreeEntryPointsAreVisible)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", VERPROBE_LIBRARY_FILE});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    // The symbol's name is the last column of each line that nm prints.
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names.append(line.section(' ', -1));
    names.sort();
    // Comparing the whole list catches a symbol too many as well as a missing one.
    EXPECT_EQ(names, (QStringList{"DrelCheckUpdate", "DrelGetLatestVer", "DrelUpdateToVer"}));
}

}  // namespace
