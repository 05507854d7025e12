// Settings page of a sequence-number element: numbers, markings per number, cycling, number
// system and zero padding. The filter, reset-time and custom-digit widgets are built but hidden;
// their fields still pass through present and fetch.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/sequenceData.h"

#include <utility>
#include <vector>

class CCheckBox;
class CComboBox;
class CGroupBox;
class CNumberDoubleEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

class VariantSerialNumberWidget : public VariantEntityPage<SequenceDataEntity> {
    Q_OBJECT
public:
    explicit VariantSerialNumberWidget(QWidget* parent = nullptr);

    void present() override;
    void fetch() override;
    void notifyLanguage() override;

    // Every "*digits" match of the text, in order; anything else is ignored.
    static std::vector<std::wstring> parseFilter(const QString& text);

public slots:
    void on_radix_clicked(bool checked);

private:
    void fillRadix();

    CNumberDoubleEdit* edit_startIndex;
    CNumberDoubleEdit* edit_currentIndex;
    CNumberDoubleEdit* edit_endIndex;
    CNumberDoubleEdit* edit_increment;
    CNumberDoubleEdit* edit_markCount;
    CNumberDoubleEdit* edit_markIndex;
    CNumberDoubleEdit* edit_length;
    CCheckBox* check_loop;
    CComboBox* combo_radix;
    QPushButton* btn_radixSetting;
    CGroupBox* group_filter;
    QPlainTextEdit* edit_filter;
    CGroupBox* groupBox;
    CGroupBox* group_leadZero;
    CCheckBox* check_hourReset;
    std::vector<QLabel*> m_labels;
    std::vector<std::pair<CCheckBox*, QTimeEdit*>> m_resetRows;
};
