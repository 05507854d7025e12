// A horizontal slider paired with a number box: one value, set from either.
#pragma once

#include "widgets/CWidget.h"

#include <memory>

namespace Ui {
class FinetuneComponent;
}

class FinetuneComponent : public CWidget {
    Q_OBJECT
public:
    explicit FinetuneComponent(QWidget* parent = nullptr);
    ~FinetuneComponent() override;

    // Whole numbers from minimum to maximum; the value moves into the range. The third argument
    // has no effect.
    void setSliderRange(double minimum, double maximum, int = 0);
    int GetValue() const;
    void SetValue(int value);
    void setFinetune_label_text(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // Emitted by each of the two controls when its value changes (so twice per change).
    void valueChanage(int value);

private slots:
    void on_Finetunet_line_valueChanged(double value);
    void on_Finetune_slider_valueChanged(int value);

private:
    // A width cap the form gives the component never cuts its caption.
    void keepCaptionWhole();

    std::unique_ptr<Ui::FinetuneComponent> ui;
    int m_scale = 100;
};
