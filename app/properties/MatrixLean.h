// Transform page that slants the selection by two angles about the chosen anchor point.
#pragma once

#include "MatrixBase.h"

class AnchorWidget;
class QDoubleSpinBox;

class MatrixLean : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixLean(QWidget* parent = nullptr);

    void apply() override;
    void applyToCopy() override;
    void present() override;

private:
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    AnchorWidget* m_anchor = nullptr;
};
