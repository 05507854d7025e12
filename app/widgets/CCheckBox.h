// The application's own check box: the toolkit's under a class name of its own, which style
// sheets select.
#pragma once

#include <QCheckBox>

class CCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CCheckBox(QWidget* parent = nullptr);
};
