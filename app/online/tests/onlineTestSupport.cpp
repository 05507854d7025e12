/*
 * Sets up one shared fixture in a chain: project path, certificates, loopback server, then the
 * hooks for message boxes and log lines. A failed check returns its text before the hooks are
 * installed. The hooks append to two file-level lists under one mutex, and the accessors copy,
 * search or clear them under the same lock. tearDown removes both hooks before it stops the
 * server.
 */
#include "onlineTestSupport.h"

#include "online/onlineSettings.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDirMgr.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
std::mutex g_lock;
QStringList g_boxes;
QStringList g_log;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_log.append(text);
}
}  // namespace

OnlineTestSupport& onlineTestSupport()
{
    static OnlineTestSupport support;
    return support;
}

QString OnlineTestSupport::setUp()
{
    // The server writes to clients that may have gone.
    signal(SIGPIPE, SIG_IGN);
    if (!home.isValid())
        return "no temporary folder";
    QovDirMgr::setProjectPath(utils::path(home.path().toStdString()));
    QovDirMgr::init();
    // Must come before the next two steps, which both use file paths held in certificates.
    const QString failure = certificates.make(home.path());
    if (!failure.isEmpty())
        return failure;
    online::setCaFile(certificates.caFile);
    if (!server.start(certificates.serverCertificateFile, certificates.serverKeyFile))
        return "the loopback server did not start";
    CMessageBox::setAnswerFunction([this](const QString& text, const QString& title, int mask) {
        {
            // The inner scope frees the mutex before answer runs, so a script may itself call
            // boxes() or clearBoxes() without deadlocking.
            std::lock_guard<std::mutex> lock(g_lock);
            g_boxes.append(title + "|" + text);
        }
        return answer ? answer(text, title, mask) : int(CMessageBox::Ok);
    });
    qInstallMessageHandler(captureLog);
    return QString();
}

void OnlineTestSupport::tearDown()
{
    qInstallMessageHandler(nullptr);
    CMessageBox::setAnswerFunction(nullptr);
    server.stop();
}

QStringList OnlineTestSupport::boxes() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_boxes;
}

void OnlineTestSupport::clearBoxes()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_boxes.clear();
}

QStringList OnlineTestSupport::logLines() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_log;
}

void OnlineTestSupport::clearLog()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_log.clear();
}

// Case-sensitive substring search; an empty log gives false.
bool OnlineTestSupport::logHas(const QString& part) const
{
    std::lock_guard<std::mutex> lock(g_lock);
    for (const QString& line : g_log) {
        if (line.contains(part))
            return true;
    }
    return false;
}

quint16 OnlineTestSupport::closedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address asks for port 0, so the kernel picks a free one, which getsockname then
    // reads back.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);  // bound but never listening: connections are refused
    return ntohs(address.sin_port);
}
