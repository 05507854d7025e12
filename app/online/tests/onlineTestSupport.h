// What the online tests share: a temporary project folder, the test certificates and the loopback
// server, message boxes answered by a script, and the log lines the code under test wrote.
#pragma once

#include "loopbackHttpsServer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <mutex>

class OnlineTestSupport {
public:
    // Empty on success, else what failed. Moves the SDK's folders into a temporary one, trusts
    // only the test authority and starts the server.
    QString setUp();
    void tearDown();

    QTemporaryDir home;
    TestCertificates certificates;
    LoopbackHttpsServer server;

    // Every message box, as "title|text"; the answer comes from `answer` (OK when empty).
    QStringList boxes() const;
    void clearBoxes();
    std::function<int(const QString& text, const QString& title, int mask)> answer;

    QStringList logLines() const;
    void clearLog();
    bool logHas(const QString& part) const;

    // A loopback port nobody listens on.
    static quint16 closedPort();
};

OnlineTestSupport& onlineTestSupport();
