#include "OutlineDialog.h"

#include "QObjectBlockSignal.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

OutlineDialog::OutlineDialog(bool outer, QWidget* parent) : CDialog(parent), m_outer(outer)
{
    resize(234, 198);
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_3"));
    auto* topRow = new QHBoxLayout(top);
    auto* label = new QLabel(tr("偏移距离(mm)"), top);
    label->setObjectName(QStringLiteral("label"));
    m_spin = new QDoubleSpinBox(top);
    m_spin->setObjectName(QStringLiteral("offsetDistance"));
    m_spin->setDecimals(2);
    m_spin->setSingleStep(0.1);
    topRow->addWidget(label);
    topRow->addWidget(m_spin);
    grid->addWidget(top, 0, 0, 1, 2);
    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("widget_2"));
    auto* middleRow = new QHBoxLayout(middle);
    m_slider = new QSlider(Qt::Horizontal, middle);
    m_slider->setObjectName(QStringLiteral("slider"));
    middleRow->addWidget(m_slider);
    grid->addWidget(middle, 1, 0, 1, 2);
    auto* retainBox = new QWidget(this);
    retainBox->setObjectName(QStringLiteral("widget"));
    auto* retainRow = new QHBoxLayout(retainBox);
    auto* retain = new QRadioButton(tr("保留位图内部轮廓"), retainBox);
    retain->setObjectName(QStringLiteral("IsRetain"));
    retainRow->addWidget(retain);
    grid->addWidget(retainBox, 2, 0, 1, 2);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("pbOk"));
    auto* close = new QPushButton(tr("取消"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    grid->addWidget(ok, 3, 0);
    grid->addWidget(close, 3, 1);

    connect(m_slider, &QSlider::valueChanged, this, &OutlineDialog::on_slider_valueChanged);
    connect(m_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &OutlineDialog::on_offsetDistance_valueChanged);
    connect(ok, &QPushButton::clicked, this, &OutlineDialog::on_pbOk_clicked);
    connect(close, &QPushButton::clicked, this, &OutlineDialog::on_pbClose_clicked);
    retain->hide();
    setWindowTitle(m_outer ? tr("Outer Contour Spacing") : tr("Inner Contour Spacing"));
}

void OutlineDialog::setSliderRange(double min, double max, int steps)
{
    {
        QObjectBlockSignal blockSpin(m_spin);
        QObjectBlockSignal blockSlider(m_slider);
        m_spin->setValue(0);
        m_slider->setValue(0);
        m_offset = 0;
        m_steps = steps;
        const int n = steps > 0 ? steps : 1;
        m_spin->setRange(min, max);
        m_spin->setSingleStep((max - min) / n);
        m_slider->setRange(int(min * 100), int(max * 100));
        m_slider->setSingleStep(int((max * 100 - min * 100) / n));
    }
    m_spin->setValue(0);
    m_slider->setValue(0);
}

void OutlineDialog::on_slider_valueChanged(int v)
{
    QObjectBlockSignal block(m_slider);
    m_offset = float(v / 100.0);
    m_spin->setValue(v / 100.0);
}

void OutlineDialog::on_offsetDistance_valueChanged(double x)
{
    QObjectBlockSignal block(m_spin);
    m_slider->setValue(int(100 * x));
    m_offset = float(x);
}

void OutlineDialog::on_pbOk_clicked() { accept(); }

void OutlineDialog::on_pbClose_clicked() { close(); }
