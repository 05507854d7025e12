// Transform page that slants the selection by two angles about the chosen anchor point.
#pragma once

#include "MatrixBase.h"

#include <memory>

namespace Ui {
class MatrixLean;
}

class MatrixLean : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixLean(QWidget* parent = nullptr);
    ~MatrixLean() override;

    void apply() override;
    void applyToCopy() override;
    void present() override;
    void retranslate() override;

private:
    std::unique_ptr<Ui::MatrixLean> ui;
};
