// The wait cursor while a long editing command runs; after the command a short pause, so a
// quick command does not flicker the cursor.
#pragma once

#include <QApplication>
#include <QThread>

class BusyCursor {
public:
    BusyCursor(unsigned long delayMs, bool enable) : m_delay(delayMs), m_enable(enable)
    {
        if (m_enable)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (!m_enable)
            return;
        if (m_delay != 0)
            QThread::msleep(m_delay);
        QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    unsigned long m_delay;
    bool m_enable;
};
