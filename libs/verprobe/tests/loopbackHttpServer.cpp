// A small HTTP/1.1 server on 127.0.0.1 in its own thread.
#include "loopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// Lives on the server thread, and its slots run there, so m_pending needs no lock. What it shares
// with the test's thread it reaches only through the owner's route(), which locks.
class LoopbackHttpServer::Listener : public QTcpServer {
public:
    explicit Listener(LoopbackHttpServer& owner) : m_owner(owner)
    {
        connect(this, &QTcpServer::newConnection, this, &Listener::accept);
    }

private:
    void accept()
    {
        // Takes all the connections that are waiting, until none is left.
        while (QTcpSocket* socket = nextPendingConnection()) {
            // Deleted later, because the signal comes from the socket itself, which is still in
            // use at that moment.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket* socket)
    {
        // A request may arrive in pieces. They are collected for each socket until the empty line
        // that ends the headers; until then the function returns and waits for more.
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /versions.txt HTTP/1.1" gives "/versions.txt" as its second part. The method is not
        // looked at.
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        // `pending` refers into the map and is gone after this, so the request line is cut out
        // before.
        m_pending.remove(socket);
        const QString path = requestLine.size() >= 2 ? QUrl::fromPercentEncoding(requestLine[1]) : QString();
        Route route;
        if (!m_owner.route(path, route)) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            socket->disconnectFromHost();
            return;
        }
        // The length announced is that of the whole body even when only a part will be sent, which
        // keeps the client waiting for the rest.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n");
        if (route.sentBytes < 0) {
            socket->write(route.body);
            // The socket closes only after the bytes already written have gone out.
            socket->disconnectFromHost();
        } else {
            socket->write(route.body.left(route.sentBytes));
            trickle(socket, route.body, route.sentBytes);
        }
    }

    // A little more every so often (a client reports progress only now and then), never all.
    void trickle(QTcpSocket* socket, const QByteArray& body, int sent)
    {
        // The timer is the socket's child, so it ends when the client goes away.
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, body, sent]() mutable {
            // Holds back the last byte. For 2500 bytes with 1000 sent, the ticks send 1000, then
            // 499, then nothing more.
            const int next = qMin(kTrickleBytes, body.size() - 1 - sent);
            if (next > 0) {
                socket->write(body.mid(sent, next));
                sent += next;
            }
        });
        timer->start(kTrickleMs);
    }

    static constexpr int kTrickleBytes = 1000;
    static constexpr int kTrickleMs = 100;

    LoopbackHttpServer& m_owner;
    QMap<QTcpSocket*, QByteArray> m_pending;
};

LoopbackHttpServer::LoopbackHttpServer()
{
    // The thread must be running before the blocking call below, which waits for its event loop to
    // carry out the work.
    m_thread.start();
    m_listener = new Listener(*this);
    m_listener->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        m_listener, [this] {
            // Port 0 lets the system choose a free one. Listening starts on the thread that owns
            // the listener, and because the call blocks, m_port is set before the constructor
            // returns.
            m_listener->listen(QHostAddress::LocalHost, 0);
            m_port = m_listener->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The listener must be deleted on its own thread and while that thread's event loop still
    // runs, so this comes before quit(). A QThread must not be destroyed while running, hence the
    // wait().
    QMetaObject::invokeMethod(m_listener, [this] { delete m_listener; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString LoopbackHttpServer::baseUrl() const
{
    return QString("http://127.0.0.1:%1").arg(m_port);
}

void LoopbackHttpServer::setFile(const QString& path, const QByteArray& body)
{
    QMutexLocker lock(&m_mutex);
    m_routes[path] = Route{body, -1};
}

void LoopbackHttpServer::setStalledFile(const QString& path, const QByteArray& body, int sentBytes)
{
    QMutexLocker lock(&m_mutex);
    m_routes[path] = Route{body, sentBytes};
}

QStringList LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    // A copy made under the lock, as the server thread may be appending.
    return m_requests;
}

bool LoopbackHttpServer::route(const QString& path, Route& route)
{
    QMutexLocker lock(&m_mutex);
    // Recorded before the look-up, so requests answered with 404 show up in requests() too.
    m_requests.append(path);
    const auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd())
        return false;
    // The caller gets a copy and can send it without the lock, even if the test replaces the file
    // meanwhile.
    route = *it;
    return true;
}
