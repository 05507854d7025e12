// The application's own tool button: the toolkit's under a class name of its own, which style
// sheets select; the base of the library's tool buttons.
#pragma once

#include <QToolButton>

class CToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit CToolButton(QWidget* parent = nullptr);
};
