// Ends the event loop when the process is asked to stop (SIGTERM from a session's logout or a
// service manager, SIGINT from a terminal), so that the program leaves through its ordinary exit
// path with status 0 instead of dying where it stood.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for SIGTERM and SIGINT; the application object must exist. One
    // instance per process.
    explicit QuitOnSignal(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~QuitOnSignal() override;

    // Whether a stop was asked for. A stop that arrives while the start-up still runs its own
    // event processing, before the main loop, cannot end a loop that is not running yet:
    // quitIfRequested(), run by the main loop's first turn, ends it then.
    bool requested() const { return m_requested; }
    void quitIfRequested() const;

private:
    void onSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_requested = false;
};
