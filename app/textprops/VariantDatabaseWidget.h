// The page of the database kind: no settings yet, and no element of its own.
#pragma once

#include "VariantBaseWidget.h"

class VariantDatabaseWidget : public VariantBaseWidget {
    Q_OBJECT
public:
    explicit VariantDatabaseWidget(QWidget* parent = nullptr);

    std::shared_ptr<DatafeedEntity> getEntity() override { return nullptr; }
};
