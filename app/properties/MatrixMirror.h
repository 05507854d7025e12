// Transform page that scales the selection by percentages, with optional mirroring, about the
// chosen anchor point.
#pragma once

#include "MatrixBase.h"

#include <memory>

namespace Ui {
class MatrixMirror;
}

class MatrixMirror : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixMirror(QWidget* parent = nullptr);
    ~MatrixMirror() override;

    void fetchSize(float& sx, float& sy) const;
    bool isHorMirror() const;
    bool isVerMirror() const;
    void apply() override;
    void applyToCopy() override;
    void present() override;
    void retranslate() override;

public slots:
    void slot_x_valueChanged(int v);
    void slot_y_valueChanged(int v);

private:
    std::unique_ptr<Ui::MatrixMirror> ui;
};
