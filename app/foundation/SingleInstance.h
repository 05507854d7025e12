// One running application per user. The running instance holds a lock file and listens on a
// local socket; a second start finds the lock taken, tells the running instance to show itself
// through the socket and ends. Both live in the user's own runtime folder (never the shared
// temporary folder), and the server answers only peers of the same user, so another user can
// neither block the start nor receive the wake-up.
#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kLockName = "ternvaleapp";
    static constexpr const char* kSocketName = "my_local_socket";
    // How long the start waits for the lock.
    static constexpr int kLockWaitMs = 100;
    // How long a second instance waits for the connection and, once connected, for the answer.
    static constexpr int kWakeWaitMs = 30000;
    // What the running instance answers a second one.
    static constexpr const char* kWakeAnswer = "shown";

    // "<runtime folder>/ternvaleapp": the runtime folder is XDG_RUNTIME_DIR or, without it, a
    // folder of this user's own in the temporary folder; either must belong to the user with
    // mode 0700. The subfolder is made with mode 0700 when missing. Empty when no such folder
    // can be had.
    static QString folder();
    static QString lockFilePath();
    static QString socketPath();

    // The second-instance path: asks the running instance to show itself and waits for its
    // answer (each wait at most waitMs). Always 1, the exit status of a second instance.
    static int wakeRunningInstance(int waitMs = kWakeWaitMs);

    // expectedUid: the only user whose connections are answered (tests pass another).
    explicit SingleInstance(QObject* parent = nullptr, uid_t expectedUid = geteuid());
    ~SingleInstance() override;

    // Listens on the socket; call only while holding the lock, since a socket file left there
    // by a crashed instance is removed first. False when the server cannot listen.
    bool listen();

signals:
    // A second instance of the same user asked to be shown (it has been answered already).
    void activated();

private:
    void acceptConnections();

    QLocalServer* m_server = nullptr;
    uid_t m_expectedUid;
};
