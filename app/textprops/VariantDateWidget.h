// Settings page of a date element: which one date part the source gives (number or name), the
// name tables, leading zeros and the date offset.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/dateData.h"

#include <QDate>

#include <map>
#include <utility>

class CCheckBox;
class CGroupBox;
class QLabel;
class QListWidget;
class QModelIndex;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

class VariantDateWidget : public VariantEntityPage<DateDataEntity> {
    Q_OBJECT
public:
    // today: the date the choice labels show; an invalid date takes the local date now.
    explicit VariantDateWidget(QWidget* parent = nullptr, const QDate& today = QDate());

    // Replaces a choice of the same type; sign is null for the numeric choices.
    void pushDateItem(int type, QRadioButton* radio, QWidget* sign);
    void setCurrentElementType(int type);
    void present() override;
    void fetch() override;
    void notifyLanguage() override;
    void initializeSignList();

    // The weekday list shows Monday first, keyed by the ISO weekday number that the numeric
    // weekday choice gives: row r is weekday r + 1, stored in weekdayStr[(r + 1) % 7].
    static int weekdayEntryOfRow(int row) { return (row + 1) % 7; }

public slots:
    void on_type_clicked(bool checked);
    void on_list_clicked(const QModelIndex& index);

private:
    QString choiceLabel(int type) const;

    QDate m_today;
    std::map<int, std::pair<QRadioButton*, QWidget*>> m_choices;
    CGroupBox* groupBox;
    QStackedWidget* stackedWidget;
    QWidget* page_none;
    QListWidget* list_signYear;
    QListWidget* list_signMonth;
    QListWidget* list_signWeekday;
    QListWidget* list_signDay;
    QListWidget* list_signWeekOfYear;
    CCheckBox* check_enableLeadingZero;
    CGroupBox* group_offsetEnable;
    QLabel* label;
    QLabel* label_2;
    QLabel* label_3;
    QSpinBox* spin_offset_year;
    QSpinBox* spin_offset_month;
    QSpinBox* spin_offset_day;
    QToolButton* btn_reset;
};
