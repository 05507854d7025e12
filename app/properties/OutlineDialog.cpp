/*
 * Lets the user set a contour offset with a slider or a spin box that follow each other, the
 * slider counting in hundredths. Both paths end in m_offset, and OK just accepts the dialog,
 * leaving the last value there. setSliderRange gives both controls their range and step.
 */
#include "OutlineDialog.h"

#include "ui_OutlineDialog.h"
#include "widgets/QObjectBlockSignal.h"

OutlineDialog::OutlineDialog(bool outer, QWidget* parent)
    : CDialog(parent), ui(std::make_unique<Ui::OutlineDialog>()), m_outer(outer)
{
    ui->setupUi(this);
    connect(ui->slider, &QSlider::valueChanged, this, &OutlineDialog::on_slider_valueChanged);
    connect(ui->offsetDistance, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &OutlineDialog::on_offsetDistance_valueChanged);
    connect(ui->pbOk, &QPushButton::clicked, this, &OutlineDialog::on_pbOk_clicked);
    connect(ui->pbClose, &QPushButton::clicked, this, &OutlineDialog::on_pbClose_clicked);
    ui->IsRetain->hide();
    setWindowTitle(m_outer ? tr("Outer Contour Spacing") : tr("Inner Contour Spacing"));
}

OutlineDialog::~OutlineDialog() = default;

void OutlineDialog::setSliderRange(double min, double max, int steps)
{
    {
        QObjectBlockSignal blockSpin(ui->offsetDistance);
        QObjectBlockSignal blockSlider(ui->slider);
        ui->offsetDistance->setValue(0);
        ui->slider->setValue(0);
        m_offset = 0;
        m_steps = steps;
        // Zero or fewer steps count as one, which avoids a division by zero. From 0 to 10 in 20
        // steps, the spin box steps by 0.5 and the slider, running to 1000, by 50.
        const int n = steps > 0 ? steps : 1;
        ui->offsetDistance->setRange(min, max);
        ui->offsetDistance->setSingleStep((max - min) / n);
        ui->slider->setRange(int(min * 100), int(max * 100));
        ui->slider->setSingleStep(int((max * 100 - min * 100) / n));
    }
    ui->offsetDistance->setValue(0);
    ui->slider->setValue(0);
}

void OutlineDialog::on_slider_valueChanged(int v)
{
    // The spin box's slot writes back to the slider; the block stops that write from calling this
    // slot again.
    QObjectBlockSignal block(ui->slider);
    m_offset = float(v / 100.0);
    ui->offsetDistance->setValue(v / 100.0);
}

void OutlineDialog::on_offsetDistance_valueChanged(double x)
{
    QObjectBlockSignal block(ui->offsetDistance);
    ui->slider->setValue(int(100 * x));
    m_offset = float(x);
}

void OutlineDialog::on_pbOk_clicked() { accept(); }

void OutlineDialog::on_pbClose_clicked() { close(); }
