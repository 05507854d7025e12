// Menu with the theme and language mix-in: it takes its own style sheet by class name.
#pragma once

#include "foundation/CUiPropertyObj.h"

#include <QMenu>

class CMenu : public QMenu, public CUiPropertyObj {
    Q_OBJECT
public:
    explicit CMenu(QWidget* parent = nullptr);

    // Names the mix-in's property after the most derived class and applies the main and the
    // class's own style sheet. The constructor leaves this to the owner.
    void setupStyleSheet();
};
