// Line edit for a decimal number, 3 decimals unless the owner sets another count.
#pragma once

#include "CNumberEdit.h"

class CNumberDoubleEdit : public CNumberEdit<double> {
    Q_OBJECT
public:
    explicit CNumberDoubleEdit(QWidget* parent = nullptr);

    void setRange(double min, double max, int decimals) override;
};
