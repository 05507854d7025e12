// The application's own radio button: the toolkit's under a class name of its own, which
// style sheets and the property and device forms use.
#pragma once

#include <QRadioButton>

class CRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit CRadioButton(QWidget* parent = nullptr);
};
