// Starts of the real executable in a home and runtime folder of their own: a second start while
// one runs is answered at once and ends with 1.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The second start must end long before the 30 s a silent running instance would cost it; the
// allowance covers a slow, sanitised start of the process itself.
constexpr qint64 kQuickExitMs = 10000;
// The first start has the SDK to bring up, under the sanitizers.
constexpr int kFirstStartMs = 60000;

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;

    // Environment of a start: home and runtime folder under the test's own folder.
    QProcessEnvironment environment(const QString& runtime) const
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
        return env;
    }

    QString privateRuntime(const QString& name) const
    {
        const QString runtime = m_root.path() + '/' + name;
        if (!QDir().mkpath(runtime) || ::chmod(QFile::encodeName(runtime).constData(), 0700) != 0)
            return QString();
        return runtime;
    }

private slots:
    void initTestCase() { QVERIFY(m_root.isValid()); }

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

        QProcess second;
        second.setProcessEnvironment(environment(runtime));
        QElapsedTimer timer;
        timer.start();
        second.start(TERNVALEAPP, QStringList());
        QVERIFY(second.waitForFinished(30000));
        const qint64 elapsed = timer.elapsed();
        const QByteArray secondLog = second.readAllStandardError();
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(elapsed < kQuickExitMs, qPrintable(QString("%1 ms").arg(elapsed)));
        QVERIFY2(secondLog.contains("The ternvaleapp is running"), secondLog.constData());
        QVERIFY2(secondLog.contains("Received message: \"shown\""), secondLog.constData());

        // The running instance showed its window and keeps running.
        QByteArray firstLog;
        QTRY_VERIFY_WITH_TIMEOUT((firstLog += first.readAllStandardError()).contains("A second start asked for the main window"),
                                 5000);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "startupTest.moc"
