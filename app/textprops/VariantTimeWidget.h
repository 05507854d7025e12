// Settings page of a time element: which one time part the source gives, the 24 period names
// and leading zeros. The time offset is kept as it is; the page has no controls for it.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/timeData.h"

#include <map>
#include <memory>
#include <utility>

class QModelIndex;
class QRadioButton;

namespace Ui {
class VariantTimeWidget;
}

class VariantTimeWidget : public VariantEntityPage<TimeDataEntity> {
    Q_OBJECT
public:
    explicit VariantTimeWidget(QWidget* parent = nullptr);
    ~VariantTimeWidget() override;

    // Replaces a choice of the same type; the label stays the form's.
    void pushTimeItem(int type, QRadioButton* radio, QWidget* companion);
    void setCurrentElementType(int type);
    // "HH:mm==>HH:mm" from the start of the hour to the start of the next one.
    static QString periodString(int hour);
    void present() override;
    void fetch() override;
    void notifyLanguage() override;

public slots:
    void on_type_clicked(bool checked);
    void on_list_clicked(const QModelIndex& index);

private:
    std::map<int, std::pair<QRadioButton*, QWidget*>> m_choices;
    std::unique_ptr<Ui::VariantTimeWidget> ui;
};
