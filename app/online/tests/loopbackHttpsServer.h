// A small HTTPS server on 127.0.0.1 for the online services' tests: it answers each request with
// the response set for its path (404 otherwise), one connection at a time on its own thread, and
// keeps the request heads it received. Certificates come from TestCertificates.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

struct LoopbackResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    // When >= 0: send the head (with the full length) and this many body bytes, then hold the
    // connection until the client closes it or the server stops.
    int stallAfterBytes = -1;
    // The body in blocks of this size, each flushed on its own (0: all at once).
    int blockSize = 0;
    // False: no Content-Length; the body ends when the connection closes.
    bool sendLength = true;
};

class LoopbackHttpsServer {
public:
    ~LoopbackHttpsServer();

    // Listens on 127.0.0.1 (a free port) with the PEM certificate chain and key.
    bool start(const QString& certificateFile, const QString& keyFile);
    void stop();

    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    QString baseUrl() const;

    // `target` is the request target: path and query as sent.
    void setResponse(const QByteArray& target, const LoopbackResponse& response);
    QList<QByteArray> requestHeads() const;
    void clearRequests();
    // Ends the held responses from the server's side (their body then looks complete).
    void releaseHeld();
    // How many held responses the client closed first.
    int heldClosedByClient() const { return m_heldClosedByClient; }

private:
    void serve();
    void answer(int socket);

    void* m_context = nullptr;  // SSL_CTX
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_release{false};
    std::atomic<int> m_heldClosedByClient{0};
    std::thread m_thread;
    mutable std::mutex m_lock;
    QMap<QByteArray, LoopbackResponse> m_responses;
    QList<QByteArray> m_heads;
};

// A certificate authority and a server certificate for 127.0.0.1 that it signed, plus a second
// authority that signed nothing; made with the openssl tool in a temporary folder, keys included,
// for one test run.
class TestCertificates {
public:
    // Empty string on success, else what failed.
    QString make(const QString& folder);

    QString caFile;
    QString foreignCaFile;
    QString serverCertificateFile;
    QString serverKeyFile;
};
