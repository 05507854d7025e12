// The page of the database kind: no settings yet, and no element of its own.
#pragma once

#include "VariantBaseWidget.h"

#include <memory>

namespace Ui {
class VariantDatabaseWidget;
}

class VariantDatabaseWidget : public VariantBaseWidget {
    Q_OBJECT
public:
    explicit VariantDatabaseWidget(QWidget* parent = nullptr);
    ~VariantDatabaseWidget() override;

    std::shared_ptr<DatafeedEntity> getEntity() override { return nullptr; }

private:
    std::unique_ptr<Ui::VariantDatabaseWidget> ui;
};
