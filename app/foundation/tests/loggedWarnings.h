// For tests of what the program reports in its log: the warnings the toolkit's message log
// receives while a piece of work runs.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace app_test {

namespace logged_warnings {

struct Kept {
    std::mutex lock;
    QString prefix;
    QStringList warnings;
};

inline Kept& kept()
{
    static Kept k;
    return k;
}

inline void keep(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    if (type == QtWarningMsg && text.startsWith(k.prefix))
        k.warnings << text;
}

}  // namespace logged_warnings

// The warnings (those starting with prefix, when one is given) logged while work ran, from any
// thread, in order. The log's handler is put back afterwards; other messages meanwhile are dropped.
template <class Work>
QStringList warningsDuring(Work work, const QString& prefix = QString())
{
    logged_warnings::Kept& k = logged_warnings::kept();
    {
        std::lock_guard<std::mutex> guard(k.lock);
        k.prefix = prefix;
        k.warnings.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(logged_warnings::keep);
    work();
    qInstallMessageHandler(previous);
    std::lock_guard<std::mutex> guard(k.lock);
    return k.warnings;
}

}  // namespace app_test
