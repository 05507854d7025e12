// Transform page that moves the selection: the chosen anchor point to a position, or by an
// offset in relative mode.
#pragma once

#include "MatrixBase.h"

#include <memory>

namespace Ui {
class MatrixMove;
}

class MatrixMove : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixMove(QWidget* parent = nullptr);
    ~MatrixMove() override;

    // The centre the selection gets.
    void fetchTranslate(float& x, float& y) const;
    void apply() override;
    void applyToCopy() override;
    void present() override;
    void retranslate() override;

public slots:
    void slot_relative_stateChanged(int state);

private:
    std::unique_ptr<Ui::MatrixMove> ui;
};
