// A small HTTP/1.1 server on 127.0.0.1, running in its own thread so that it answers while the
// code under test waits on the GUI thread. Answers GET requests from a table of paths and
// records what was asked; an answer can be held half-sent to test cancelling.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // `path` as requested, e.g. "/versions.txt"; other paths get 404.
    void setFile(const QString& path, const QByteArray& body);
    // Sends the headers and the first `sentBytes` bytes of `body`, then a trickle that never
    // completes it, holding the connection.
    void setStalledFile(const QString& path, const QByteArray& body, int sentBytes);
    // The decoded paths of the requests so far, in order.
    QStringList requests() const;

    struct Route {
        QByteArray body;
        int sentBytes = -1; // all
    };
    // Called on the server thread.
    bool route(const QString& path, Route& route);

private:
    class Listener;
    QThread m_thread;
    Listener* m_listener = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QMap<QString, Route> m_routes;
    QStringList m_requests;
};
