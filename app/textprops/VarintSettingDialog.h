// The dialog "Variable elements": one radio button per offered data-source kind and that kind's
// settings page. One dialog serves one Increase or one Revise; only getParam leaves it.
#pragma once

#include "widgets/CDialog.h"

#include "datafeed/datafeedEntity.h"

#include <map>
#include <memory>
#include <utility>

class VariantBaseWidget;
class QRadioButton;
class QVBoxLayout;

namespace Ui {
class VarintSettingDialog;
}

class VarintSettingDialog : public CDialog {
    Q_OBJECT
public:
    explicit VarintSettingDialog(QWidget* parent = nullptr);
    ~VarintSettingDialog() override;

    // A kind registered already keeps its first page; the second is neither added nor owned.
    void pushWidget(DatafeedType type, VariantBaseWidget* page);
    // An unregistered kind changes nothing.
    void setCurrentWidgetType(DatafeedType type);
    // Whether this dialog offers a page for the kind.
    bool hasPage(DatafeedType type) const;
    // Copies the element's settings into its kind's page; the element itself is not touched.
    void setParam(std::shared_ptr<DatafeedEntity> element);
    // A new initialised element (uuid of its own) from the page shown; null when none is shown.
    std::shared_ptr<DatafeedEntity> getParam();
    VariantBaseWidget* currentWidget() const;

    void notifyLanguage() override;

public slots:
    void on_type_changed(bool checked);
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void onNotifyLanguage() { notifyLanguage(); }

private:
    std::map<DatafeedType, std::pair<VariantBaseWidget*, QRadioButton*>> m_pages;
    QVBoxLayout* m_typeLayout;
    std::unique_ptr<Ui::VarintSettingDialog> ui;
};
