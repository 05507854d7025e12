// The slider and number box of one value.
#include "FinetuneComponent.h"

#include "ui_FinetuneComponent.h"

FinetuneComponent::FinetuneComponent(QWidget* parent) : CWidget(parent), ui(new Ui::FinetuneComponent)
{
    ui->setupUi(this);
}

FinetuneComponent::~FinetuneComponent() = default;

void FinetuneComponent::setSliderRange(double minimum, double maximum, int)
{
    ui->Finetunet_line->setValue(0);
    ui->Finetune_slider->setValue(0);
    m_scale = 1;
    ui->Finetunet_line->setDecimals(0);
    ui->Finetunet_line->setRange(minimum, maximum);
    ui->Finetunet_line->setSingleStep(1);
    ui->Finetune_slider->setRange(int(m_scale * minimum), int(m_scale * maximum));
    ui->Finetune_slider->setSingleStep(1);
    ui->Finetune_slider->setPageStep(1);
}

int FinetuneComponent::GetValue() const { return int(ui->Finetunet_line->value()); }

void FinetuneComponent::SetValue(int value)
{
    ui->Finetunet_line->setValue(value);
    ui->Finetune_slider->setValue(value * m_scale);
}

void FinetuneComponent::setFinetune_label_text(const QString& text)
{
    ui->Finetune_label->setText(text);
    keepCaptionWhole();
}

void FinetuneComponent::showEvent(QShowEvent* event)
{
    CWidget::showEvent(event);
    // The theme's font is known once the component is polished for showing.
    keepCaptionWhole();
}

void FinetuneComponent::keepCaptionWhole()
{
    // The caption sits above the slider, beside the number box: the component is at least as
    // wide as the caption and the box need ("Chromatic aberration" is wider than the room the
    // editor's form allows the magic wand's tolerance).
    const int least = minimumSizeHint().width();
    if (maximumWidth() < least)
        setMaximumWidth(least);
}

void FinetuneComponent::on_Finetunet_line_valueChanged(double value)
{
    ui->Finetune_slider->setValue(int(m_scale * value));
    emit valueChanage(int(value));
}

void FinetuneComponent::on_Finetune_slider_valueChanged(int value)
{
    ui->Finetunet_line->setValue(double(value) / m_scale);
    emit valueChanage(value / m_scale);
}
