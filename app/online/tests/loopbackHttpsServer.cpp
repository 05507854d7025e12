/*
 * Serves prepared HTTPS answers from a thread of its own, and makes the certificates for that by
 * running the openssl tool. Starting loads the certificate, takes a free port and launches a loop
 * that polls for connections and answers them one after another. The test's thread shares the
 * prepared responses and the recorded request heads with that loop under one mutex, while the
 * stop, release and count values are atomic. The certificates have to exist before the start, and
 * stopping joins the thread before it frees the socket and the context the thread uses.
 */
#include "loopbackHttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A status not listed, such as 302, gets the filler "Status"; the number is what tells the client
// the result.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Goes on until all bytes are written, since one SSL_write() may take only a part. Empty input
// succeeds without a call.
bool writeAll(SSL* ssl, const QByteArray& bytes)
{
    int offset = 0;
    while (offset < bytes.size()) {
        const int sent = SSL_write(ssl, bytes.constData() + offset, bytes.size() - offset);
        if (sent <= 0)
            return false;
        offset += sent;
    }
    return true;
}

// Empty on success, else the command and its error output. A tool that cannot be started ends here
// as well, as waitForFinished() then returns false.
QString runOpenssl(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start("openssl", arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return "openssl " + arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

}  // namespace

// Destroying a std::thread that is still joinable would terminate the program, so the thread has
// to be joined here. A stop() called earlier does no harm: the handles are reset and freeing a
// null context does nothing.
LoopbackHttpsServer::~LoopbackHttpsServer() { stop(); }

bool LoopbackHttpsServer::start(const QString& certificateFile, const QString& keyFile)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return false;
    // Stored before anything else can fail, so that stop() frees it after an early return too.
    m_context = context;
    if (SSL_CTX_use_certificate_chain_file(context, certificateFile.toLocal8Bit().constData()) != 1
        || SSL_CTX_use_PrivateKey_file(context, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
        return false;

    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname() below tells which.
    address.sin_port = 0;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_listener, 8) != 0)
        return false;
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Has to be cleared before the thread starts: after an earlier stop() it is still true, and
    // serve() would return at once.
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void LoopbackHttpsServer::stop()
{
    // The flag comes first and the join second, as serve() goes on using the listener and the
    // context until it returns.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
    m_listener = -1;
    SSL_CTX_free(static_cast<SSL_CTX*>(m_context));
    m_context = nullptr;
}

QString LoopbackHttpsServer::baseUrl() const
{
    return QString("https://127.0.0.1:%1").arg(m_port);
}

void LoopbackHttpsServer::setResponse(const QByteArray& target, const LoopbackResponse& response)
{
    // Setting the same target again replaces its response.
    std::lock_guard<std::mutex> lock(m_lock);
    m_responses.insert(target, response);
}

QList<QByteArray> LoopbackHttpsServer::requestHeads() const
{
    // The caller gets a copy, which later requests do not change.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_heads;
}

void LoopbackHttpsServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_heads.clear();
}

void LoopbackHttpsServer::releaseHeld() { m_release = true; }

void LoopbackHttpsServer::serve()
{
    while (!m_stop) {
        pollfd listener{m_listener, POLLIN, 0};
        // The timeout of 50 ms lets the loop look at m_stop again while no client comes.
        if (poll(&listener, 1, 50) <= 0)
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        // Freeing the SSL object leaves the descriptor open, so it is closed here for each way out
        // of answer().
        close(connection);
    }
}

void LoopbackHttpsServer::answer(int socket)
{
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_context));
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) {  // a client that does not trust us ends here
        SSL_free(ssl);
        // OpenSSL keeps its errors per thread, and one thread serves every connection: an entry
        // left behind could be taken for an error of the next one.
        ERR_clear_error();
        return;
    }
    QByteArray head;
    char buffer[4096];
    // Reads up to the blank line that ends the head. A request body is not waited for; what
    // arrives in the same read is recorded with the head.
    while (!head.contains("\r\n\r\n")) {
        const int received = SSL_read(ssl, buffer, sizeof buffer);
        if (received <= 0)
            break;
        head.append(buffer, received);
    }
    // A client that gave up after the handshake (it did not trust the certificate) sent no
    // request: there is nothing to record or answer.
    if (head.isEmpty()) {
        SSL_free(ssl);
        ERR_clear_error();
        return;
    }
    // "GET /hello HTTP/1.1" gives three parts and the target "/hello". With fewer than two parts
    // the target is empty.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray target = requestLine.size() >= 2 ? requestLine.at(1) : QByteArray();
    LoopbackResponse response;
    {
        // The response is copied so that the lock is free again before the sending, which can
        // stall; otherwise setResponse() and requestHeads() would wait for it.
        std::lock_guard<std::mutex> lock(m_lock);
        m_heads.append(head);
        if (m_responses.contains(target)) {
            response = m_responses.value(target);
        } else {
            response.status = 404;
            response.contentType = "text/html";
            response.body = "<html><body>not found</body></html>";
        }
    }
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " "
                       + reasonPhrase(response.status) + "\r\nContent-Type: " + response.contentType
                       + "\r\n";
    // The length of the whole body, also for a stalled response, so the client knows that bytes
    // are still to come.
    if (response.sendLength)
        reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    bool sent = writeAll(ssl, reply);
    if (sent && response.stallAfterBytes >= 0) {
        writeAll(ssl, response.body.left(response.stallAfterBytes));
        // Hold until the client gives up or the test ends.
        while (!m_stop && !m_release) {
            pollfd client{socket, POLLIN, 0};
            // The socket turns readable when the client closes it, which is what gets counted.
            if (poll(&client, 1, 50) > 0) {
                ++m_heldClosedByClient;
                break;
            }
        }
    } else if (sent) {
        const int block = response.blockSize > 0 ? response.blockSize : response.body.size();
        // A body of 20 bytes in blocks of 9 goes out as 9, 9 and 2. An empty body never enters the
        // loop, so a block of 0 cannot keep it running.
        for (int offset = 0; sent && offset < response.body.size(); offset += block)
            sent = writeAll(ssl, response.body.mid(offset, block));
        // Tells the client that the data ends here on purpose, which matters when no
        // Content-Length was sent.
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ERR_clear_error();
}

QString TestCertificates::make(const QString& folder)
{
    // With "-nodes" the keys are stored without a passphrase, so nothing asks for one when the
    // server loads its key.
    const QStringList ecKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    // Both authorities are made alike, so a refusal under the foreign one comes from the signature
    // and not from the kind of certificate.
    for (const QString& ca : {QString("ca"), QString("foreign")}) {
        QString failure = runOpenssl(QStringList{"req", "-x509"} + ecKey
                                         + QStringList{"-keyout", ca + ".key", "-out", ca + ".pem",
                                                       "-days", "2", "-subj", "/CN=Loopback " + ca,
                                                       "-addext", "basicConstraints=critical,CA:TRUE",
                                                       "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                                     folder);
        if (!failure.isEmpty())
            return failure;
    }
    QString failure = runOpenssl(QStringList{"req"} + ecKey
                                     + QStringList{"-keyout", "server.key", "-out", "server.csr",
                                                   "-subj", "/CN=127.0.0.1"},
                                 folder);
    if (!failure.isEmpty())
        return failure;
    QFile extensions(folder + "/server.ext");
    if (!extensions.open(QIODevice::WriteOnly))
        return "cannot write server.ext";
    // Clients check the address against this entry. It names only the IP address, so "localhost"
    // does not match.
    extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                     "extendedKeyUsage=serverAuth\n");
    // Closed first, so that the text is on disk when openssl reads it.
    extensions.close();
    failure = runOpenssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                          "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile",
                          "server.ext"},
                         folder);
    if (!failure.isEmpty())
        return failure;
    // Set only once every step has worked; after a failure they keep their former values.
    caFile = folder + "/ca.pem";
    foreignCaFile = folder + "/foreign.pem";
    serverCertificateFile = folder + "/server.pem";
    serverKeyFile = folder + "/server.key";
    return QString();
}
