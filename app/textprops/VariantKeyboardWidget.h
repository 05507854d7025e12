// Settings page of a keyboard-input element: the prompt the operator sees at marking time, an
// optional fixed character count and optional limits of the typed value.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/keyboardData.h"

#include <memory>

namespace Ui {
class VariantKeyboardWidget;
}

class VariantKeyboardWidget : public VariantEntityPage<KeyboardDataEntity> {
    Q_OBJECT
public:
    explicit VariantKeyboardWidget(QWidget* parent = nullptr);
    ~VariantKeyboardWidget() override;

    void present() override;
    void fetch() override;
    void notifyLanguage() override;

private:
    std::unique_ptr<Ui::VariantKeyboardWidget> ui;
};
