// Line edit for a whole number: no decimal point can be typed.
#pragma once

#include "CNumberEdit.h"

class CNumberIntEdit : public CNumberEdit<int> {
    Q_OBJECT
public:
    explicit CNumberIntEdit(QWidget* parent = nullptr);

    // Whole-number edits always use 0 decimals; `decimals` is ignored.
    void setRange(int min, int max, int decimals = 0) override;
};
