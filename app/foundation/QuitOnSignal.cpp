// Signal to event loop through a pipe: the handler may only write a byte, the loop does the rest.
#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGINT};
int g_pipe[2] = {-1, -1};

void onSignalHandler(int signal)
{
    // The write may change errno, and the interrupted code could be about to read its own value.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a wake-up; losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

QuitOnSignal::QuitOnSignal(QObject* parent)
    : QObject(parent)
{
    // Non-blocking, so a full pipe fails the write instead of hanging the handler; close-on-exec
    // keeps both ends out of programs started later.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "no stop-signal pipe:" << std::strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignal::onSignal);
    // Handlers go in last, once the pipe they write to and its notifier exist.
    struct sigaction action {};
    action.sa_handler = onSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal()
{
    // No notifier means the pipe failed and no handler was installed, so nothing needs undoing.
    if (m_notifier == nullptr)
        return;
    // Before the pipe closes, or a late signal would write to a closed or reused descriptor.
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void QuitOnSignal::onSignal()
{
    // One read takes up to 16 waiting signals, and only the first is logged: SIGTERM then SIGINT
    // logs 15.
    char bytes[16];
    ssize_t n = ::read(g_pipe[0], bytes, sizeof bytes);
    if (n <= 0)
        return;
    qInfo() << "Stop signal" << int(bytes[0]) << "received: quitting";
    m_requested = true;
    QCoreApplication::quit();
}

void QuitOnSignal::quitIfRequested() const
{
    if (m_requested)
        QCoreApplication::quit();
}
