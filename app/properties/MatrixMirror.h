// Transform page that scales the selection by percentages, with optional mirroring, about the
// chosen anchor point.
#pragma once

#include "MatrixBase.h"

class AnchorWidget;
class CImageButton;
class QSpinBox;
class QToolButton;

class MatrixMirror : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixMirror(QWidget* parent = nullptr);

    void fetchSize(float& sx, float& sy) const;
    bool isHorMirror() const;
    bool isVerMirror() const;
    void apply() override;
    void applyToCopy() override;
    void present() override;

public slots:
    void slot_x_valueChanged(int v);
    void slot_y_valueChanged(int v);

private:
    QSpinBox* m_sx = nullptr;
    QSpinBox* m_sy = nullptr;
    QToolButton* m_lock = nullptr;
    CImageButton* m_hor = nullptr;
    CImageButton* m_ver = nullptr;
    AnchorWidget* m_anchor = nullptr;
};
