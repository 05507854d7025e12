// Asks for the distance of an inner or outer contour, with a spin box and a slider in step.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class OutlineDialog;
}

class OutlineDialog : public CDialog {
    Q_OBJECT
public:
    explicit OutlineDialog(bool outer, QWidget* parent = nullptr);
    ~OutlineDialog() override;

    // Both controls and the offset to 0; the slider counts hundredths of a millimetre.
    void setSliderRange(double min, double max, int steps);
    float getOffset() const { return m_offset; }

public slots:
    void on_slider_valueChanged(int v);
    void on_offsetDistance_valueChanged(double x);
    void on_pbOk_clicked();
    void on_pbClose_clicked();

private:
    std::unique_ptr<Ui::OutlineDialog> ui;
    bool m_outer = false;
    float m_offset = 0;
    int m_steps = 0;
};
