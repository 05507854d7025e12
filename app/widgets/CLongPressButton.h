// Push button that tells a click of the left button from a long press (held for the hold time,
// 300 ms unless the owner sets another).
#pragma once

#include "CPushButton.h"

#include <QTimer>

class CLongPressButton : public CPushButton {
    Q_OBJECT
public:
    explicit CLongPressButton(QWidget* parent = nullptr);

    // Applies from the next press.
    void setHoldTime(int ms);
    int holdTime() const { return m_holdTime; }

signals:
    void signal_leftLongPressed();
    void signal_leftLongRelease();
    void signal_leftClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    // The toolkit's clicked() follows every release, a long press included.
    void mouseReleaseEvent(QMouseEvent* e) override;

private slots:
    void timer_triggered();

private:
    bool m_pressed = false;
    bool m_longPressed = false;
    int m_holdTime = 300;
    QTimer m_timer;
};
