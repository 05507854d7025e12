// Transform page that moves the selection: the chosen anchor point to a position, or by an
// offset in relative mode.
#pragma once

#include "MatrixBase.h"

class AnchorWidget;
class QCheckBox;
class QDoubleSpinBox;

class MatrixMove : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixMove(QWidget* parent = nullptr);

    // The centre the selection gets.
    void fetchTranslate(float& x, float& y) const;
    void apply() override;
    void applyToCopy() override;
    void present() override;

public slots:
    void slot_relative_stateChanged(int state);

private:
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QCheckBox* m_relative = nullptr;
    AnchorWidget* m_anchor = nullptr;
};
