// Transform page that turns the selection by an angle about a centre: a typed point, or an
// offset from the chosen anchor point in relative mode.
#pragma once

#include "MatrixBase.h"
#include "widgets/uiHelpers.h"

#include <memory>

namespace Ui {
class MatrixRotate;
}

class MatrixRotate : public MatrixBase {
    Q_OBJECT
public:
    explicit MatrixRotate(QWidget* parent = nullptr);
    ~MatrixRotate() override;

    void fetchCenter(float& cx, float& cy) const;
    void apply() override;
    void applyToCopy() override;
    void present() override;
    void retranslate() override;

public slots:
    void slot_anchorChanged(AnchorType type);
    void slot_relative_stateChanged(int state);

private:
    std::unique_ptr<Ui::MatrixRotate> ui;
};
