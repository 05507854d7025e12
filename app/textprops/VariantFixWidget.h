// Settings page of a fixed-text element: a text, or a line break.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/fixedData.h"

#include <memory>

namespace Ui {
class VariantFixWidget;
}

class VariantFixWidget : public VariantEntityPage<FixedDataEntity> {
    Q_OBJECT
public:
    explicit VariantFixWidget(QWidget* parent = nullptr);
    ~VariantFixWidget() override;

    void present() override;
    // Starts from a fresh record, so the substring settings return to their defaults.
    void fetch() override;
    void notifyLanguage() override;

private:
    std::unique_ptr<Ui::VariantFixWidget> ui;
};
