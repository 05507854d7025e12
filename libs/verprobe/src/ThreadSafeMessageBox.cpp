// Message boxes that the update thread can show through the GUI thread.
#include "ThreadSafeMessageBox.h"

#include "UpdateCheckApp.h"
#include "UpdateFrontEnd.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>

namespace ternvale {
inline namespace verprobe {

namespace {

// Outlives the box, which is already deleted when `show` reads the answer. It is atomic because
// the GUI thread writes it and the waiting thread reads it.
std::atomic<int> lastAnswer{0};

}  // namespace

ThreadSafeMessageBox::ThreadSafeMessageBox(QWidget* parent, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
    : m_parent(parent), m_title(title), m_text(text), m_buttons(buttons), m_defaultButton(defaultButton)
{
}

int ThreadSafeMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                      QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showDirectOrWait(UpdateFrontEnd::Information, parent, title, text, buttons, defaultButton);
}

int ThreadSafeMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showDirectOrWait(UpdateFrontEnd::Question, parent, title, text, buttons, defaultButton);
}

int ThreadSafeMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showDirectOrWait(UpdateFrontEnd::Warning, parent, title, text, buttons, defaultButton);
}

int ThreadSafeMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showDirectOrWait(UpdateFrontEnd::Critical, parent, title, text, buttons, defaultButton);
}

int ThreadSafeMessageBox::showDirectOrWait(int kind, QWidget* parent, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    // Needs a live `UpdateCheckApp`, whose recorded main thread decides the path. Both paths end
    // in `UpdateFrontEnd::showMessage`, so a replaced front end sees the boxes of every thread.
    if (QThread::currentThreadId() == UpdateCheckApp::instance().GetMainThreadId())
        return UpdateFrontEnd::current().showMessage(kind, parent, title, text, buttons, defaultButton);
    return show(kind, parent, title, text, buttons, defaultButton);
}

int ThreadSafeMessageBox::show(int kind, QWidget* parent, const QString& title, const QString& text,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Clears the previous box's answer; 0 equals `QMessageBox::NoButton`.
    lastAnswer = 0;
    // Created without a QObject parent, because an object with a parent cannot be moved to another
    // thread. `onShow` disposes of it, so `box` must not be used once `readyShow` has returned.
    auto* box = new ThreadSafeMessageBox(parent, title, text, buttons, defaultButton);
    box->m_kind = kind;
    box->readyShow();
    return lastAnswer;
}

void ThreadSafeMessageBox::readyShow()
{
    QEventLoop loop;
    // Has to be called from the thread that owns the object, which is still the caller. After it,
    // queued calls to this object run on the GUI thread.
    moveToThread(QCoreApplication::instance()->thread());
    // Connected before `onShow` is queued, so the end of the box cannot be missed. `loop` lives in
    // the calling thread, so `quit` arrives there as a queued event and still takes effect if the
    // box is gone before `exec` starts.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(this, &ThreadSafeMessageBox::onShow, Qt::QueuedConnection);
    loop.exec();
}

void ThreadSafeMessageBox::onShow()
{
    // The answer is stored before the deletion is requested; `destroyed` is what wakes the waiting
    // thread, so it finds the answer in place.
    lastAnswer = UpdateFrontEnd::current().showMessage(m_kind, m_parent, m_title, m_text, m_buttons, m_defaultButton);
    deleteLater();
}

}  // namespace verprobe
}  // namespace ternvale
