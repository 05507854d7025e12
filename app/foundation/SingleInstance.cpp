// The single-instance guard's folder, its server and the second instance's wake-up call.
#include "SingleInstance.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kFolderName = "ternvaleapp";

// The user id of the process at the other end of a connected local socket; false when the
// system does not tell.
bool peerUid(qintptr descriptor, uid_t& uid)
{
    struct ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    uid = credentials.uid;
    return true;
}

// True when `path` is a folder (not a link) of this user that nobody else may enter.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 0077) == 0;
}

}  // namespace

QString SingleInstance::folder()
{
    // The toolkit checks the runtime folder's owner and mode, and makes the per-user fallback.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || !isPrivateFolder(runtime))
        return QString();
    const QString path = runtime + '/' + kFolderName;
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return isPrivateFolder(path) ? path : QString();
}

QString SingleInstance::lockFilePath()
{
    const QString dir = folder();
    return dir.isEmpty() ? QString() : dir + '/' + kLockName;
}

QString SingleInstance::socketPath()
{
    const QString dir = folder();
    return dir.isEmpty() ? QString() : dir + '/' + kSocketName;
}

int SingleInstance::wakeRunningInstance(int waitMs)
{
    qDebug() << "The ternvaleapp is running";
    const QString path = socketPath();
    if (path.isEmpty())
        return 1;
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::ReadWrite);
    if (socket.waitForConnected(waitMs)) {
        socket.waitForReadyRead(waitMs);
        qDebug() << "Received message:" << socket.readAll();
        socket.disconnectFromServer();
    }
    return 1;
}

SingleInstance::SingleInstance(QObject* parent, uid_t expectedUid)
    : QObject(parent)
    , m_expectedUid(expectedUid)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen()
{
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (m_server->listen(path))
        return true;
    // The lock is ours, so a socket file still there was left by an instance that crashed.
    QLocalServer::removeServer(path);
    if (m_server->listen(path))
        return true;
    qDebug() << "The single-instance server cannot listen:" << m_server->errorString();
    return false;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        uid_t uid = 0;
        if (!peerUid(socket->socketDescriptor(), uid) || uid != m_expectedUid) {
            qDebug() << "The single-instance server refused a connection of another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Answered at once, so the second instance ends without waiting out its timeout.
        socket->write(kWakeAnswer);
        socket->flush();
        socket->disconnectFromServer();
        emit activated();
    }
}
