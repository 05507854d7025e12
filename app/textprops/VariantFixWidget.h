// Settings page of a fixed-text element: a text, or a line break.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/fixedData.h"

class CGroupBox;
class CLineEdit;
class CRadioButton;
class QLabel;

class VariantFixWidget : public VariantEntityPage<FixedDataEntity> {
    Q_OBJECT
public:
    explicit VariantFixWidget(QWidget* parent = nullptr);

    void present() override;
    // Starts from a fresh record, so the substring settings return to their defaults.
    void fetch() override;
    void notifyLanguage() override;

private:
    CGroupBox* groupBox;
    CRadioButton* radio_text;
    CRadioButton* radio_breakLine;
    QLabel* label;
    CLineEdit* edit_content;
};
