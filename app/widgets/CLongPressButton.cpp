// Push button that tells a click from a long press.
#include "CLongPressButton.h"

#include <QMouseEvent>

// A left press starts a single-shot timer, and whether it fires before the release decides between
// the long-press signals and signal_leftClicked.
CLongPressButton::CLongPressButton(QWidget* parent) : CPushButton(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CLongPressButton::timer_triggered);
}

void CLongPressButton::setHoldTime(int ms)
{
    m_holdTime = ms;
}

void CLongPressButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        m_longPressed = false;
        m_timer.start(m_holdTime);
    }
    CPushButton::mousePressEvent(e);
}

void CLongPressButton::timer_triggered()
{
    if (!m_pressed)
        return;
    m_longPressed = true;
    emit signal_leftLongPressed();
}

void CLongPressButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Stopped before the decision: a hold of 200 ms against the 300 ms hold time counts as a
        // click, and no long press may be reported after it.
        m_timer.stop();
        if (m_longPressed)
            emit signal_leftLongRelease();
        else
            emit signal_leftClicked();
        m_pressed = false;
        m_longPressed = false;
    }
    CPushButton::mouseReleaseEvent(e);
}
