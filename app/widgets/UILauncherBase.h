// Runs a dialog on the GUI thread for a caller on any thread: directly when the caller is the
// GUI thread, otherwise through a posted event while the caller polls for the result.
#pragma once

#include <QObject>

#include <atomic>

class UILauncherBase : public QObject {
public:
    UILauncherBase();

    bool event(QEvent* e) override;

    // Blocks the calling thread, polling every 10 ms, until the GUI thread has stored a result.
    int waitForResult();
    void setResult(int r);
    // Creates and runs the dialog; always called on the GUI thread.
    virtual int runDialog() = 0;
    // Runs runDialog() on the GUI thread and returns its result; blocks until the dialog closed.
    int launch();

    bool isDone() const { return m_done; }

private:
    // Written by the GUI thread, polled by the calling thread.
    std::atomic<bool> m_done{false};
    std::atomic<int> m_result{-1};
};
