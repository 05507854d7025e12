// Closes the modal dialogs that open while the watcher lives, recording the class of each, so a
// test can tell which dialogs a command opened without any of them blocking.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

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

