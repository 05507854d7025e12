// Start-up of the application as a user meets it: from the start of the process until its main
// window is shown with the SDK started and a new, empty document open (its event loop then
// answers a second start on the single-instance socket, which is what is waited for). Runs the
// program offscreen in a private home, once to settle the home's files, then the number of
// times asked (9 by default), and prints min, median and max, then the median of each start-up
// phase the program reports at debug level.
//
//   startup_bench [runs] [path of ternvaleapp]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int kGiveUpMs = 60000;

struct Run {
    qint64 shownMs = -1;
    QMap<QString, int> phases;  // label -> ms
};

QProcessEnvironment privateEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root + "/home");
    env.insert("XDG_DATA_HOME", root + "/home/data");
    env.insert("XDG_CONFIG_HOME", root + "/home/config");
    env.insert("XDG_STATE_HOME", root + "/home/state");
    env.insert("XDG_RUNTIME_DIR", root + "/run");
    env.insert("TMPDIR", root);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// One start: the time until the running program answers on its socket, and its phase lines.
Run startOnce(const QString& program, const QString& root)
{
    Run run;
    const QString socketPath = root + "/run/ternvaleapp/my_local_socket";
    QProcess process;
    process.setProcessEnvironment(privateEnvironment(root));
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    if (!process.waitForStarted())
        return run;
    while (timer.elapsed() < kGiveUpMs && process.state() == QProcess::Running) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(50) && socket.waitForReadyRead(kGiveUpMs)) {
            run.shownMs = timer.elapsed();
            break;
        }
        QThread::msleep(2);
    }
    process.terminate();
    process.waitForFinished(kGiveUpMs);
    static const QRegularExpression line("(startup: [^>]+)>>MSecsElapse: (\\d+)ms");
    auto matches = line.globalMatch(QString::fromUtf8(process.readAllStandardError()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        run.phases[m.captured(1)] = m.captured(2).toInt();
    }
    return run;
}

template <class T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString program =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath() + "/../app/mainwindow/ternvaleapp";
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(program));
        return 2;
    }
    QTemporaryDir root;
    if (!root.isValid() || !QDir().mkpath(root.path() + "/run") ||
        ::chmod(QFile::encodeName(root.path() + "/run").constData(), 0700) != 0)
        return 2;

    // The first start writes the home's settings and parameter files; it is not counted.
    if (startOnce(program, root.path()).shownMs < 0) {
        std::fprintf(stderr, "the program did not come up\n");
        return 1;
    }
    std::vector<qint64> shown;
    QMap<QString, std::vector<int>> phases;
    for (int i = 0; i < runs; ++i) {
        const Run run = startOnce(program, root.path());
        if (run.shownMs < 0) {
            std::fprintf(stderr, "run %d: the program did not come up\n", i + 1);
            return 1;
        }
        shown.push_back(run.shownMs);
        for (auto it = run.phases.cbegin(); it != run.phases.cend(); ++it)
            phases[it.key()].push_back(it.value());
    }
    std::printf("start-up to the shown main window, %d runs: min %lld ms, median %lld ms, max %lld ms\n", runs,
                static_cast<long long>(*std::min_element(shown.begin(), shown.end())),
                static_cast<long long>(median(shown)),
                static_cast<long long>(*std::max_element(shown.begin(), shown.end())));
    for (auto it = phases.cbegin(); it != phases.cend(); ++it)
        std::printf("  %-32s median %4d ms\n", qPrintable(it.key()), median(it.value()));
    return 0;
}
