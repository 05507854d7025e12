// Waits of the application's tests for a positive sign instead of for a time: where a test
// checks that nothing happened, these show that what could have happened had its turn.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace app_test {

// Returns once the events posted to this thread before the call have been delivered (and the
// window system's events queued before them): events of one thread are delivered in the order
// they were posted, so a call posted now runs after all of them. False after a minute, a hang
// guard.
inline bool postedEventsDelivered()
{
    auto reached = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([reached] { return *reached; }, 60000);
}

// Started right after something that starts a timer of `ms` or less on this thread (a delayed
// restore, a hold time): once it has fired, that timer has fired too, however late the thread
// runs them, because timers of one thread fire in the order they fall due. A precise timer, so
// that it is never moved ahead of its time.
class TimerTurn {
public:
    explicit TimerTurn(int ms)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_fired = true; });
        m_timer.start(ms);
    }
    // The timer has fired and what it and the timers before it posted has been delivered.
    bool passed()
    {
        return QTest::qWaitFor([this] { return m_fired; }, 60000) && postedEventsDelivered();
    }

private:
    QTimer m_timer;
    bool m_fired = false;
};

}  // namespace app_test
