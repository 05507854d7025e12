// Closes the modal dialogs that open while the watcher lives, recording the class of each, so a
// test can tell which dialogs a command opened without any of them blocking.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

// Closes every modal dialog that opens while it lives, recording its class; a handler may
// answer a dialog instead (it must close it).
class ModalWatcher {
public:
    using Handler = std::function<void(QDialog*)>;
    explicit ModalWatcher(Handler handler = {}) : m_handler(std::move(handler))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == m_last)
                return;
            m_last = dialog;
            m_seen << dialog->metaObject()->className();
            if (m_handler)
                m_handler(dialog);
            else
                dialog->reject();
        });
        m_timer.start();
    }
    QStringList seen() const { return m_seen; }
    void clear()
    {
        m_seen.clear();
        m_last = nullptr;
    }

private:
    Handler m_handler;
    QTimer m_timer;
    QPointer<QDialog> m_last;
    QStringList m_seen;
};


// Turns a modal window that nobody answers into a failure that names it, where the test would
// otherwise wait in the window's loop until the test runner's time-out ends the program without a
// word. A window still the active modal one after `patience` is recorded (class, title, the texts
// of its labels and buttons) and closed; take() hands the record to the test.
class StuckModalGuard {
public:
    explicit StuckModalGuard(int patienceMs) : m_patienceMs(patienceMs)
    {
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_current) {
                m_current = modal;
                m_since.start();
                return;
            }
            if (modal == nullptr || m_since.elapsed() < m_patienceMs)
                return;
            QStringList texts;
            for (const QLabel* label : modal->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    texts << label->text();
            for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                if (button->isVisible() && !button->text().isEmpty())
                    texts << button->text();
            m_stuck << QStringLiteral("%1 \"%2\" unanswered for %3 s: %4")
                           .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle())
                           .arg(m_since.elapsed() / 1000)
                           .arg(texts.join(QStringLiteral(" | ")));
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            m_since.start();
        });
        m_timer.start();
    }
    QStringList take() { return std::exchange(m_stuck, {}); }

private:
    int m_patienceMs;
    QTimer m_timer;
    QPointer<QWidget> m_current;
    QElapsedTimer m_since;
    QStringList m_stuck;
};
