// The application's own push button: the toolkit's under a class name of its own, which style
// sheets select; the base of the library's push buttons.
#pragma once

#include <QPushButton>

class CPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CPushButton(QWidget* parent = nullptr);
};
