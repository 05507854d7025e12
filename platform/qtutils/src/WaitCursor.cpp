// Scope guard that shows the busy cursor during a long operation on the GUI thread.
#include "qtutils/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace ternvale {

WaitCursor::WaitCursor(int delay, bool enabled)
    : enabled(enabled), delay(delay)
{
    if (enabled)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (!enabled)
        return;
    if (delay != 0)
        QThread::msleep(static_cast<unsigned long>(delay));
    QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::wait()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitCursor::restore()
{
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace ternvale
