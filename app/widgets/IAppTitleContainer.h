// What a frameless window offers its title bar: the title bar reports its buttons and drags
// through this interface and never acts on the window itself.
#pragma once

class QPoint;

// Codes of the title-bar buttons, as the host receives them.
enum TITLEBAR_BUTTON {
    TITLEBAR_MIN = 0,
    TITLEBAR_MAX = 1,
    TITLEBAR_RESTORE = 2,
    TITLEBAR_CLOSE = 3,
};

class IAppTitleContainer {
public:
    virtual ~IAppTitleContainer() = default;

    virtual void OnTitleButtonClicked(TITLEBAR_BUTTON button) = 0;
    // `pos` is the new top-left corner of the window frame, in global coordinates.
    virtual void OnTitleMouseDrag(const QPoint& pos) = 0;
};
