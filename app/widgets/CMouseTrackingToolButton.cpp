// Tool button that reports the pointer entering and leaving it.
#include "CMouseTrackingToolButton.h"

CMouseTrackingToolButton::CMouseTrackingToolButton(QWidget* parent) : CToolButton(parent) {}

// Neither handler calls the base: the owner's signal replaces the toolkit's hover handling.
void CMouseTrackingToolButton::enterEvent(QEvent*)
{
    emit signal_mouseTracking(true);
}

void CMouseTrackingToolButton::leaveEvent(QEvent*)
{
    emit signal_mouseTracking(false);
}
