// Answers the next modal dialog that code under test runs, as the operator would: a timer on
// the GUI thread, run inside the dialog's own event loop, hands the dialog to a scripted action
// (click a button, press Escape, close it). runOnWorker() calls code on a thread of its own
// while the GUI thread keeps handling events, so boxes raised there can be answered.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

class ModalAnswer {
public:
    using Action = std::function<void(QDialog*)>;

    explicit ModalAnswer(Action action)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this, action] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            m_poll.stop();
            answered = dialog;
            action(dialog);
        });
        m_poll.start();
    }

    // Clicks the child button with this object name.
    static Action click(const char* buttonName)
    {
        return [buttonName](QDialog* dialog) {
            auto* button = dialog->findChild<QAbstractButton*>(buttonName);
            QVERIFY2(button != nullptr, buttonName);
            QVERIFY2(button->isVisible(), buttonName);
            QTest::mouseClick(button, Qt::LeftButton);
        };
    }
    static Action escape()
    {
        return [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
    }
    // The window's close control.
    static Action closeWindow()
    {
        return [](QDialog* dialog) { dialog->close(); };
    }

    QPointer<QDialog> answered;  // the dialog answered, while it exists

private:
    QTimer m_poll;
};

// Runs `work` on a new thread and keeps the GUI thread's events going until it has returned.
inline bool runOnWorker(const std::function<void()>& work, int timeoutMs = 10000)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    return QTest::qWaitFor([&] { return thread->isFinished(); }, timeoutMs) && thread->wait(1000);
}
