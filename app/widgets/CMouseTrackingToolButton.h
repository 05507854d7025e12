// Tool button that reports the pointer entering (true) and leaving (false) it.
#pragma once

#include "CToolButton.h"

class CMouseTrackingToolButton : public CToolButton {
    Q_OBJECT
public:
    explicit CMouseTrackingToolButton(QWidget* parent = nullptr);

signals:
    void signal_mouseTracking(bool inside);

protected:
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
};
