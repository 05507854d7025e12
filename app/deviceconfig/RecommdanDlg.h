// Recommended box-correction factors (scale, barrel, parallelogram, trapezoid for X and Y) from
// the measurements of a marked test rectangle.
#pragma once

#include "widgets/CDialog.h"

#include "executor/calibFunc.h"

#include <memory>

namespace Ui {
class RecommdanDlg;
}

// The galvo's box correction and field size, in this order.
struct galvoBox {
    double scaleX = 100, scaleY = 100;
    double bucketX = 1, bucketY = 1;
    double prrlX = 1, prrlY = 1;
    double trapeX = 1, trapeY = 1;
    double galvoSize = 120;
};

class RecommdanDlg : public CDialog {
    Q_OBJECT
public:
    RecommdanDlg(galvoBox box, QWidget* parent = nullptr);
    ~RecommdanDlg() override;

    // false: values to editors; true: editors to values.
    void UpdateData(bool read);
    void InitDialog();
    // The eight factors shown, read back from the editors; galvoSize stays at its default.
    galvoBox getRecommdanValue();

    // A recommendation is adopted only with positive scales and every other factor strictly
    // inside (0.8, 1.2).
    static bool acceptable(const CalibFunc::CalPar& result);

private slots:
    void on_btnProduce_clicked();
    void on_btnOk_clicked();
    void on_btnClose_clicked();

private:
    std::unique_ptr<Ui::RecommdanDlg> ui;
    galvoBox m_box;
    CalibFunc::Lvs m_measured;
    CalibFunc::CalPar m_recommended{{100, 100, 1, 1, 1, 1, 1, 1}};
};
