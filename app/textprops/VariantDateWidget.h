// Settings page of a date element: which one date part the source gives (number or name), the
// name tables, leading zeros and the date offset.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/dateData.h"

#include <QDate>

#include <map>
#include <memory>
#include <utility>

class QModelIndex;
class QRadioButton;

namespace Ui {
class VariantDateWidget;
}

class VariantDateWidget : public VariantEntityPage<DateDataEntity> {
    Q_OBJECT
public:
    // today: the date the choice labels show; an invalid date takes the local date now.
    explicit VariantDateWidget(QWidget* parent = nullptr, const QDate& today = QDate());
    ~VariantDateWidget() override;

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
    // Puts the three offsets back to 0; the record changes on the next fetch.
    void on_btn_reset_clicked();

private:
    QString choiceLabel(int type) const;

    QDate m_today;
    std::map<int, std::pair<QRadioButton*, QWidget*>> m_choices;
    std::unique_ptr<Ui::VariantDateWidget> ui;
};
