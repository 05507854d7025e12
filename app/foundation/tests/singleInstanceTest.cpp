// The single-instance guard inside one process: lock and socket in the user's private runtime
// folder only, one lock holder, a running instance that answers a second one at once, and a
// server that answers nobody but its own user.
#include "appTestMain.h"

#include "foundation/SingleInstance.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList s_messages;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    s_messages << text;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Runs wakeRunningInstance on a thread of its own, as a second process would, while this
// thread's event loop serves the server; its result and how long it took.
// A silent or stuck server costs the second instance its whole wait; one that answers or refuses
// ends it in a fraction of that, even on a loaded machine.
constexpr qint64 kAnsweredWithinMs = SingleInstance::kWakeWaitMs / 3;

int wakeFromAnotherThread(qint64& elapsedMs, int waitMs = SingleInstance::kWakeWaitMs)
{
    std::atomic<bool> done{false};
    int result = 0;
    QElapsedTimer timer;
    timer.start();
    std::thread second([&] {
        result = SingleInstance::wakeRunningInstance(waitMs);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    second.join();
    elapsedMs = timer.elapsed();
    QCoreApplication::processEvents();
    return result;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    QString m_temp;
    QString m_runtime;

    // A fresh runtime folder of this user with mode 0700 for every test.
    void freshRuntime()
    {
        static int n = 0;
        m_runtime = m_root.path() + QString("/run%1").arg(++n);
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(::chmod(QFile::encodeName(m_runtime).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    }

private slots:
    void initTestCase()
    {
        // The toolkit's fallback runtime folder is made in the temporary folder: this test's own.
        QVERIFY(m_root.isValid());
        m_temp = m_root.path() + "/tmp";
        QVERIFY(QDir().mkpath(m_temp));
        qputenv("TMPDIR", QFile::encodeName(m_temp));
    }

    void init()
    {
        freshRuntime();
        s_messages.clear();
    }

    void lockAndSocketLiveInAPrivateSubfolderOfTheRuntimeFolder()
    {
        const QString folder = m_runtime + "/ternvaleapp";
        QCOMPARE(SingleInstance::lockFilePath(), folder + "/ternvaleapp");
        QCOMPARE(SingleInstance::socketPath(), folder + "/my_local_socket");
        QCOMPARE(modeOf(folder), mode_t(0700));
    }

    void foldersOthersCouldReachAreRefused()
    {
        const struct {
            const char* name;
            // Spoils the runtime folder; false when this user cannot (only root may give a
            // folder away).
            std::function<bool(const QString& runtime)> spoil;
        } cases[] = {
            {"runtime folder of another user",
             [](const QString& runtime) {
                 return ::geteuid() == 0 && ::chown(QFile::encodeName(runtime).constData(), 65534, 65534) == 0;
             }},
            {"runtime folder others may enter",
             [](const QString& runtime) { return ::chmod(QFile::encodeName(runtime).constData(), 0777) == 0; }},
            {"subfolder others may enter",
             [](const QString& runtime) {
                 return QDir().mkdir(runtime + "/ternvaleapp") &&
                        ::chmod(QFile::encodeName(runtime + "/ternvaleapp").constData(), 0755) == 0;
             }},
            {"subfolder is a link elsewhere",
             [this](const QString& runtime) {
                 const QString elsewhere = m_root.path() + "/elsewhere" + QFileInfo(runtime).fileName();
                 return QDir().mkdir(elsewhere) && QFile::link(elsewhere, runtime + "/ternvaleapp");
             }},
        };
        for (const auto& c : cases) {
            freshRuntime();
            if (!c.spoil(m_runtime)) {
                qInfo("%s: cannot be set up by this user", c.name);
                continue;
            }
            // Either no folder at all or the toolkit's private fallback in the temporary folder,
            // never the spoiled one.
            const QString folder = SingleInstance::folder();
            QVERIFY2(!folder.startsWith(m_runtime), qPrintable(QString(c.name) + ": " + folder));
            if (folder.isEmpty()) {
                QVERIFY2(SingleInstance::lockFilePath().isEmpty(), c.name);
                QVERIFY2(!SingleInstance(nullptr).listen(), c.name);
            } else {
                QVERIFY2(folder.startsWith(m_temp), qPrintable(QString(c.name) + ": " + folder));
                QCOMPARE(modeOf(folder), mode_t(0700));
            }
        }
    }

    void onlyOneHolderOfTheLock()
    {
        QLockFile first(SingleInstance::lockFilePath());
        QVERIFY(first.tryLock(SingleInstance::kLockWaitMs));
        QLockFile second(SingleInstance::lockFilePath());
        QVERIFY(!second.tryLock(SingleInstance::kLockWaitMs));
        first.unlock();
        QVERIFY(second.tryLock(SingleInstance::kLockWaitMs));
    }

    void theRunningInstanceAnswersAtOnce()
    {
        SingleInstance running;
        QSignalSpy activated(&running, &SingleInstance::activated);
        QVERIFY(running.listen());
        qInstallMessageHandler(captureMessage);
        qint64 elapsed = 0;
        const int status = wakeFromAnotherThread(elapsed);
        qInstallMessageHandler(nullptr);
        QCOMPARE(status, 1);
        QCOMPARE(activated.count(), 1);
        QVERIFY2(elapsed < kAnsweredWithinMs, qPrintable(QString::number(elapsed)));
        QVERIFY2(s_messages.join('\n').contains("Received message: \"shown\""), qPrintable(s_messages.join('\n')));
    }

    void anotherUsersConnectionGetsNothing()
    {
        SingleInstance running(nullptr, ::geteuid() + 1);
        QSignalSpy activated(&running, &SingleInstance::activated);
        QVERIFY(running.listen());
        qint64 elapsed = 0;
        QCOMPARE(wakeFromAnotherThread(elapsed), 1);
        QCOMPARE(activated.count(), 0);
        QVERIFY2(elapsed < kAnsweredWithinMs, qPrintable(QString::number(elapsed)));
    }

    void theServerIsOnlyForItsUser()
    {
        SingleInstance running;
        QVERIFY(running.listen());
        QCOMPARE(modeOf(SingleInstance::socketPath()) & 0077, mode_t(0));
    }

    void aSocketFileLeftByACrashIsReplaced()
    {
        QFile stale(SingleInstance::socketPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance running;
        QSignalSpy activated(&running, &SingleInstance::activated);
        QVERIFY(running.listen());
        qint64 elapsed = 0;
        QCOMPARE(wakeFromAnotherThread(elapsed), 1);
        QCOMPARE(activated.count(), 1);
    }

    void withNobodyListeningTheSecondInstanceEndsAtOnce()
    {
        qint64 elapsed = 0;
        QCOMPARE(wakeFromAnotherThread(elapsed), 1);
        QVERIFY2(elapsed < kAnsweredWithinMs, qPrintable(QString::number(elapsed)));
    }
};

APP_TEST_MAIN(SingleInstanceTest)
#include "singleInstanceTest.moc"
