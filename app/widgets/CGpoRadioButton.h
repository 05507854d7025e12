// Output-port indicator: clicks never toggle it (the owner switches it in code); a right click
// offers "Open" and "Close" for the output numbered by the dynamic property "index".
#pragma once

#include "CRadioButton.h"

class CGpoRadioButton : public CRadioButton {
    Q_OBJECT
public:
    explicit CGpoRadioButton(QWidget* parent = nullptr);

signals:
    // open is 1 for "Open", 0 for "Close".
    void signal_action(int index, int open);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
