// Transform page that gives the selection a width and height, about the chosen anchor point.
#pragma once

#include "MatrixBase.h"

#include <memory>

namespace Ui {
class MatrixSize;
}

class MatrixSize : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixSize(QWidget* parent = nullptr);
    ~MatrixSize() override;

    // Factors from the current size to the typed one; 1 along a side of zero length.
    void fetchSize(float& sx, float& sy) const;
    void apply() override;
    void applyToCopy() override;
    void present() override;
    void retranslate() override;

public slots:
    void slot_x_valueChanged(double w);
    void slot_y_valueChanged(double h);

private:
    std::unique_ptr<Ui::MatrixSize> ui;
};
