// Starts of the real executable in a home and runtime folder of their own: a second start while
// one runs is answered at once and ends with 1, the running one having loaded none of the
// libraries only some features need; a document named on the command line is opened, and a stop
// signal ends the program with 0, recording the open document for the next start.
#include "foundation/SingleInstance.h"
#include "foundation/UiParamMgr.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"
#include "shape/rectangleEntity.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A running instance that keeps silent costs the second start the whole wait for its answer;
// one that answers ends that wait sooner. Measured from the second start's own lines, its start
// (many seconds, sanitized on a loaded machine) is not part of it.
constexpr qint64 kQuickExitMs = SingleInstance::kWakeWaitMs;
// The first start has the SDK to bring up, under the sanitizers, and a stop has the leak check
// to run: on a machine running a build and three tests a core besides either took over a minute.
// These are guards against a start or a stop that hangs, not bounds under test; the test's own
// limit under ctest is 600 s.
constexpr int kFirstStartMs = 240000;

// Libraries behind features a start does not use: the picture file codecs (and the format
// libraries beneath them), OpenCV's core and image processing of the picture effects, the web
// engine of the online pages, libcurl of the online requests (and the protocol libraries only it
// needs) and the chart library of the node charts.
constexpr const char* kLoadedOnFirstUse[] = {"libopencv_imgcodecs", "libgdal", "libpoppler", "libgdcm",
                                             "libopencv_core", "libopencv_imgproc",
                                             "libQt5WebEngineCore", "libQt5WebEngineWidgets", "libQt5WebChannel",
                                             "libcurl", "libnghttp2", "librtmp", "libssh2", "libpsl",
                                             "libQt5Charts"};

// The SDK's own libraries behind features a start does not use: libcrypto of the file
// envelope's encryption, the password hashes and the firmware digests.
constexpr const char* kSdkLoadedOnFirstUse[] = {"libcrypto.so"};

// The time since its start (QT_MESSAGE_PATTERN "%{time process} ...") of the first line of a
// program's output that holds text; -1 when none does.
double secondsAtLine(const QByteArray& output, const char* text)
{
    for (const QByteArray& line : output.split('\n')) {
        if (!line.contains(text))
            continue;
        bool ok = false;
        const double seconds = line.trimmed().split(' ').value(0).toDouble(&ok);
        return ok ? seconds : -1;
    }
    return -1;
}

// Everything the program's log files hold so far.
QByteArray programLogs()
{
    QByteArray logs;
    const QDir logFolder(QString::fromStdString(QovDirMgr::logPath().getPathA()));
    for (const QFileInfo& file : logFolder.entryInfoList({"*.log"}, QDir::Files)) {
        QFile read(file.filePath());
        if (read.open(QIODevice::ReadOnly))
            logs += read.readAll();
    }
    return logs;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;

    // Environment of a start: home and runtime folder under the test's own folder.
    // fullStacks: the exit status counts, so the sanitizers' leak suppressions must match (full
    // allocation stacks, which make the sanitised program much slower).
    QProcessEnvironment environment(const QString& runtime, bool fullStacks = false) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_root.path() + "/home";
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_STATE_HOME", home + "/state");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("TMPDIR", m_root.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The toolkit's offscreen screen is left at exit; its suppression needs the full stack
        // (ignored without the sanitizers).
        if (fullStacks)
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
        return env;
    }

    QString privateRuntime(const QString& name) const
    {
        const QString runtime = m_root.path() + '/' + name;
        if (!QDir().mkpath(runtime) || ::chmod(QFile::encodeName(runtime).constData(), 0700) != 0)
            return QString();
        return runtime;
    }

    // Starts the program and returns once its event loop runs: a second start is answered
    // only then, after the main window was built, shown and had opened its documents.
    bool startAndWaitForEventLoop(QProcess& first, const QString& runtime, const QStringList& arguments)
    {
        first.setProcessEnvironment(environment(runtime, true));
        first.start(TERNVALEAPP, arguments);
        if (!first.waitForStarted())
            return false;
        const QString socket = runtime + "/ternvaleapp/my_local_socket";
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(socket) && first.state() == QProcess::Running && timer.elapsed() < kFirstStartMs)
            first.waitForFinished(50);
        if (first.state() != QProcess::Running)
            return false;
        QProcess second;
        second.setProcessEnvironment(environment(runtime));
        second.start(TERNVALEAPP, QStringList());
        return second.waitForFinished(kFirstStartMs) && second.exitCode() == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // This process reads and writes the program's settings in the same private home.
        const QProcessEnvironment env = environment(QString());
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, env.value(var).toUtf8());
    }

    void aDocumentOnTheCommandLineIsOpenedAndAStopRecordsIt()
    {
        // A document with one rectangle, saved by the SDK as the program saves documents; the
        // suffix in capitals is still the document extension.
        const QString path = m_root.path() + "/Plate.QAZT";
        {
            const std::shared_ptr<QovClientProcess> client = QovClientProcess::createClient(nullptr, ExtInfo{});
            QVERIFY(client != nullptr);
            std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(nullptr);
            QVERIFY(doc != nullptr);
            auto plate = std::make_shared<RectangleEntity>("plate");
            plate->setRect(RectF2d(-20, -10, 40, 20));
            plate->generateLogicPath();
            doc->addShape(ShapeList{plate});
            QCOMPARE(QovDocMgr::instance()->saveAs(doc, path.toStdWString().c_str(), SeriOption()), SdkError(0));
            QovDocMgr::instance()->closeDoc(doc);
            QovClientProcess::destroyAll();
        }

        const QString runtime = privateRuntime("run-doc");
        QVERIFY(!runtime.isEmpty());
        QProcess first;
        QVERIFY2(startAndWaitForEventLoop(first, runtime, {path}), first.readAllStandardError().constData());

        first.terminate();
        QVERIFY(first.waitForFinished(kFirstStartMs));
        const QByteArray log = first.readAllStandardError();
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QVERIFY2(first.exitCode() == 0, log.right(6000).constData());
        // Start, opening and stop tell the user nothing: the toolkit's messages and the SDK's
        // information are in the log, not on standard error.
        // (The sanitizers' own report of the suppressions they used is theirs, not the program's.)
        QByteArray own = log;
        const int report = own.indexOf("Suppressions used:");
        if (report >= 0)
            own.truncate(own.lastIndexOf("-----", report) < 0 ? report : own.lastIndexOf("-----", report));
        own = own.trimmed();
        while (own.endsWith('-'))
            own.chop(1);
        QVERIFY2(own.trimmed().isEmpty(), log.left(6000).constData());

        // The stop recorded the documents open at that moment: the one named, with its path.
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        const std::vector<std::string> last = UiParamMgr::instance()->get().lastDocuments;
        QCOMPARE(last.size(), size_t(1));
        QCOMPARE(QFileInfo(QString::fromStdString(last[0])).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    }

    void aSecondStartIsAnsweredAtOnceAndEndsWithOne()
    {
        const QString runtime = privateRuntime("run");
        QVERIFY(!runtime.isEmpty());
        const QString socket = runtime + "/ternvaleapp/my_local_socket";

        QProcess first;
        first.setProcessEnvironment(environment(runtime));
        first.start(TERNVALEAPP, QStringList());
        QVERIFY(first.waitForStarted());
        // The running instance is ready for a second start once its main window listens.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || first.state() == QProcess::NotRunning, kFirstStartMs);
        QVERIFY2(first.state() == QProcess::Running, first.readAllStandardError().constData());

        // The second start's lines carry their time since it started, so the wait for the answer
        // is measured by the second start itself: the start of a sanitized program on a busy
        // machine takes seconds more, none of which is the wait under test.
        QProcess second;
        QProcessEnvironment secondEnv = environment(runtime);
        secondEnv.insert("QT_MESSAGE_PATTERN", "%{time process} %{message}");
        second.setProcessEnvironment(secondEnv);
        second.start(TERNVALEAPP, QStringList());
        QVERIFY(second.waitForFinished(3 * SingleInstance::kWakeWaitMs));
        const QByteArray secondLog = second.readAllStandardError();
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(secondLog.contains("The ternvaleapp is running"), secondLog.constData());
        QVERIFY2(secondLog.contains("Received message: \"shown\""), secondLog.constData());
        // Answered at once: the answer came well within one wake wait, which is what the second
        // start would spend on an instance that does not answer.
        const double asked = secondsAtLine(secondLog, "The ternvaleapp is running");
        const double answered = secondsAtLine(secondLog, "Received message:");
        QVERIFY2(asked >= 0 && answered >= asked, secondLog.constData());
        const qint64 waited = qint64((answered - asked) * 1000);
        QVERIFY2(waited < kQuickExitMs, qPrintable(QString("%1 ms").arg(waited)));

        // The running instance showed its window and says so in its log; having handled the
        // second start, it keeps running.
        QTRY_VERIFY_WITH_TIMEOUT(programLogs().contains("A second start asked for the main window") ||
                                     first.state() != QProcess::Running,
                                 kFirstStartMs);
        QVERIFY2(programLogs().contains("A second start asked for the main window"),
                 qPrintable(QString::fromStdString(QovDirMgr::logPath().getPathA())));
        QCOMPARE(first.state(), QProcess::Running);

        // The libraries only some features need are loaded when the feature is first used, not
        // at start-up: none of them is mapped into the running program.
        QFile maps(QString("/proc/%1/maps").arg(first.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt5Widgets"));
        for (const char* library : kLoadedOnFirstUse)
            QVERIFY2(!mapped.contains(library), library);

        for (const char* library : kSdkLoadedOnFirstUse)
            QVERIFY2(!mapped.contains(library), library);

        first.terminate();
        QVERIFY(first.waitForFinished(kFirstStartMs));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "startupTest.moc"
