// Transform page that turns the selection by an angle about a centre: a typed point, or an
// offset from the chosen anchor point in relative mode.
#pragma once

#include "MatrixBase.h"
#include "uiHelpers.h"

class AnchorWidget;
class QCheckBox;
class QDoubleSpinBox;

class MatrixRotate : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixRotate(QWidget* parent = nullptr);

    void fetchCenter(float& cx, float& cy) const;
    void apply() override;
    void applyToCopy() override;
    void present() override;

public slots:
    void slot_anchorChanged(AnchorType type);
    void slot_relative_stateChanged(int state);

private:
    QDoubleSpinBox* m_angle = nullptr;
    QDoubleSpinBox* m_cx = nullptr;
    QDoubleSpinBox* m_cy = nullptr;
    QCheckBox* m_relative = nullptr;
    AnchorWidget* m_anchor = nullptr;
};
