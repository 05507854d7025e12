// Settings page of a keyboard-input element: the prompt the operator sees at marking time, an
// optional fixed character count and optional limits of the typed value.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/keyboardData.h"

class CGroupBox;
class CLineEdit;
class CNumberDoubleEdit;
class QLabel;

class VariantKeyboardWidget : public VariantEntityPage<KeyboardDataEntity> {
    Q_OBJECT
public:
    explicit VariantKeyboardWidget(QWidget* parent = nullptr);

    void present() override;
    void fetch() override;
    void notifyLanguage() override;

private:
    QLabel* label;
    CLineEdit* edit_tip;
    CGroupBox* check_fixedCharCount;
    QLabel* label_2;
    CNumberDoubleEdit* edit_fixedCharCount;
    CGroupBox* check_min;
    QLabel* label_3;
    CNumberDoubleEdit* edit_min;
    CGroupBox* check_max;
    QLabel* label_4;
    CNumberDoubleEdit* edit_max;
};
