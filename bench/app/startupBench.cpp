// Start-up of the application as a user meets it: from the start of the process until its main
// window is shown with the SDK started and a new, empty document open (its event loop then
// answers a second start on the single-instance socket, which is what is waited for), beside
// the toolkit's own start-up: a bare main window on the same Qt libraries (startup_bare)
// that answers on a socket the same way. Runs both offscreen in a private home, once each to
// settle the home's files, then the number of rounds asked (9 by default), the application
// and the bare window in turn, first one then the other from round to round. Prints wall and
// processor milliseconds of each (processor time of the started process until it answered)
// and their ratio by round as min/median/max, then the median of each start-up phase the
// program reports at debug level. The program writes those to its log only when the stored
// system settings ask for debug lines, and writing them costs time: the phases come from as
// many further starts of their own, with the private home's log level set to debug, after
// the timed rounds. The started processes inherit the CPU affinity: run it under taskset to
// pin both to one core.
//
//   startup_bench [rounds] [path of ternvaleapp]
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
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
#include <unistd.h>

namespace {

constexpr int kGiveUpMs = 60000;

struct Run {
    qint64 shownMs = -1;
    double cpuMs = -1;  // processor time of the process when it answered
};

// Processor time of a running process. /proc/<pid>/stat counts it in clock ticks (10 ms), which
// is a third of a bare window's start: each live thread's /proc/<pid>/task/<tid>/schedstat
// counts it in nanoseconds. Threads that have already ended are only in the ticks, so the
// larger of the two is taken (both fall short of the true time, never above it by more than
// a tick).
double processCpuMs(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name (field 2) is in parentheses and may hold spaces: count from after it.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    const double tickMs = ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));

    double threadsMs = 0;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + "/" + tid + "/schedstat");
        if (schedstat.open(QIODevice::ReadOnly))
            threadsMs += schedstat.readAll().split(' ').value(0).toDouble() / 1e6;  // first field: ns on a processor
    }
    return std::max(tickMs, threadsMs);
}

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

QString logFolder(const QString& root) { return root + "/home/state/qovlink/logs"; }

// Sets the log level of the private home's stored system settings to debug (0). The file is
// an 8-byte header and the settings as base64 of JSON; only the level's digits change.
bool logDebugLines(const QString& root)
{
    QFile file(root + "/home/config/qovlink/config/qovparam.cfg");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stored = file.readAll();
    file.close();
    constexpr int kHeaderBytes = 8;
    if (stored.size() <= kHeaderBytes)
        return false;
    QString json = QString::fromUtf8(QByteArray::fromBase64(stored.mid(kHeaderBytes)));
    static const QRegularExpression level("\"sysPar\":\\{[^}]*\"logLevel\":(\\d+)");
    const QRegularExpressionMatch found = level.match(json);
    if (!found.hasMatch())
        return false;
    json.replace(found.capturedStart(1), found.capturedLength(1), QStringLiteral("0"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(stored.left(kHeaderBytes) + json.toUtf8().toBase64()) > 0 && file.flush();
}

// The start-up phases (label -> ms) in the program's logs of the private home.
QMap<QString, int> loggedPhases(const QString& root)
{
    QMap<QString, int> phases;
    static const QRegularExpression line("(startup: [^>]+)>>MSecsElapse: (\\d+)ms");
    QDirIterator logs(logFolder(root), {"*.log"}, QDir::Files);
    while (logs.hasNext()) {
        QFile log(logs.next());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        auto matches = line.globalMatch(QString::fromUtf8(log.readAll()));
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            phases[m.captured(1)] = m.captured(2).toInt();
        }
    }
    return phases;
}

// One start: the time until the running program answers on its socket and its processor time
// then. A bare window is told the socket to answer on.
Run startOnce(const QString& program, const QString& root, bool bare)
{
    Run run;
    const QString socketPath = bare ? root + "/run/bare_socket" : root + "/run/ternvaleapp/my_local_socket";
    QProcess process;
    process.setProcessEnvironment(privateEnvironment(root));
    QElapsedTimer timer;
    timer.start();
    process.start(program, bare ? QStringList{socketPath} : QStringList());
    if (!process.waitForStarted())
        return run;
    while (timer.elapsed() < kGiveUpMs && process.state() == QProcess::Running) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(50) && socket.waitForReadyRead(kGiveUpMs)) {
            run.shownMs = timer.elapsed();
            run.cpuMs = processCpuMs(process.processId());
            break;
        }
        QThread::msleep(2);
    }
    process.terminate();
    process.waitForFinished(kGiveUpMs);
    return run;
}

template <class T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.size() % 2 ? values[values.size() / 2] : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
}

void printSpread(const char* what, const std::vector<double>& values, const char* unit)
{
    std::printf("  %-28s min %8.2f%s  median %8.2f%s  max %8.2f%s\n", what, *std::min_element(values.begin(), values.end()),
                unit, median(values), unit, *std::max_element(values.begin(), values.end()), unit);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString program =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath() + "/../app/mainwindow/ternvaleapp";
    const QString bareProgram = QCoreApplication::applicationDirPath() + "/startup_bare";
    for (const QString& p : {program, bareProgram}) {
        if (!QFileInfo(p).isExecutable()) {
            std::fprintf(stderr, "no program at %s\n", qPrintable(p));
            return 2;
        }
    }
    QTemporaryDir root;
    if (!root.isValid() || !QDir().mkpath(root.path() + "/run") ||
        ::chmod(QFile::encodeName(root.path() + "/run").constData(), 0700) != 0)
        return 2;

    // The first starts write the home's settings and parameter files and bring the libraries
    // into the page cache; they are not counted.
    if (startOnce(program, root.path(), false).shownMs < 0 || startOnce(bareProgram, root.path(), true).shownMs < 0) {
        std::fprintf(stderr, "the program or the bare window did not come up\n");
        return 1;
    }
    std::vector<double> appWall, appCpu, bareWall, bareCpu, wallRatio, cpuRatio;
    QMap<QString, std::vector<int>> phases;
    for (int i = 0; i < rounds; ++i) {
        Run run, bare;
        if (i % 2 == 0) {
            run = startOnce(program, root.path(), false);
            bare = startOnce(bareProgram, root.path(), true);
        } else {
            bare = startOnce(bareProgram, root.path(), true);
            run = startOnce(program, root.path(), false);
        }
        if (run.shownMs < 0 || bare.shownMs < 0 || run.cpuMs <= 0 || bare.cpuMs <= 0) {
            std::fprintf(stderr, "round %d: a program did not come up\n", i + 1);
            return 1;
        }
        appWall.push_back(double(run.shownMs));
        appCpu.push_back(run.cpuMs);
        bareWall.push_back(double(bare.shownMs));
        bareCpu.push_back(bare.cpuMs);
        wallRatio.push_back(double(run.shownMs) / double(std::max<qint64>(1, bare.shownMs)));
        cpuRatio.push_back(run.cpuMs / bare.cpuMs);
    }
    // The phases, from starts of their own with debug lines in the log.
    if (!logDebugLines(root.path()))
        std::fprintf(stderr, "the stored settings could not be set to log debug lines: no phases\n");
    else
        for (int i = 0; i < rounds; ++i) {
            QDir(logFolder(root.path())).removeRecursively();
            if (startOnce(program, root.path(), false).shownMs < 0)
                continue;
            const QMap<QString, int> logged = loggedPhases(root.path());
            for (auto it = logged.cbegin(); it != logged.cend(); ++it)
                phases[it.key()].push_back(it.value());
        }
    std::printf("start-up to the shown main window, %d rounds, application and bare window in turn:\n", rounds);
    printSpread("application wall", appWall, " ms");
    printSpread("application processor", appCpu, " ms");
    printSpread("bare window wall", bareWall, " ms");
    printSpread("bare window processor", bareCpu, " ms");
    printSpread("ratio wall", wallRatio, "x ");
    printSpread("ratio processor", cpuRatio, "x ");
    if (!phases.isEmpty())
        std::printf("phases, wall time, from %d further starts with debug lines in the log:\n", rounds);
    for (auto it = phases.cbegin(); it != phases.cend(); ++it)
        std::printf("  %-34s median %4d ms\n", qPrintable(it.key()), median(it.value()));
    return 0;
}
