// Settings page of a sequence-number element: numbers, markings per number, cycling, number
// system and zero padding. The filter, reset-time and custom-digit widgets are built but hidden;
// their fields still pass through present and fetch.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/sequenceData.h"

#include <memory>
#include <utility>
#include <vector>

class CCheckBox;
class QTimeEdit;

namespace Ui {
class VariantSerialNumberWidget;
}

class VariantSerialNumberWidget : public VariantEntityPage<SequenceDataEntity> {
    Q_OBJECT
public:
    explicit VariantSerialNumberWidget(QWidget* parent = nullptr);
    ~VariantSerialNumberWidget() override;

    void present() override;
    void fetch() override;
    void notifyLanguage() override;

    // Every "*digits" match of the text, in order; anything else is ignored.
    static std::vector<std::wstring> parseFilter(const QString& text);

public slots:
    void on_radix_clicked(bool checked);

private:
    void fillRadix();

    std::unique_ptr<Ui::VariantSerialNumberWidget> ui;
    std::vector<std::pair<CCheckBox*, QTimeEdit*>> m_resetRows;
};
