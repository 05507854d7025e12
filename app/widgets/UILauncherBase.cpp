// Hand-over of a dialog run to the GUI thread.
#include "UILauncherBase.h"

#include "VrexEvent.h"

#include <QCoreApplication>
#include <QThread>

#include <climits>

namespace {
constexpr unsigned long kPollMs = 10;
}  // namespace

UILauncherBase::UILauncherBase() : QObject(nullptr) {}

bool UILauncherBase::event(QEvent* e)
{
    if (e->type() == DialogRunEvent::kType) {
        setResult(runDialog());
        return true;
    }
    return QObject::event(e);
}

int UILauncherBase::waitForResult()
{
    while (!m_done)
        QThread::msleep(kPollMs);
    return m_result;
}

void UILauncherBase::setResult(int r)
{
    m_result = r;
    m_done = true;
}

int UILauncherBase::launch()
{
    m_done = false;
    QThread* guiThread = qApp->thread();
    if (QThread::currentThread() == guiThread) {
        const int r = runDialog();
        m_done = true;
        return r;
    }
    // A launcher kept across calls (the shared notice box) already lives on the GUI thread.
    if (thread() != guiThread)
        moveToThread(guiThread);
    // Ahead of every other posted event, so the box opens before queued work of the caller.
    QCoreApplication::postEvent(this, new DialogRunEvent, INT_MAX);
    return waitForResult();
}
