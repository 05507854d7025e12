// Indicator light of the red light source's record.
#pragma once

#include "ConfigPageDialog.h"

#include <memory>

namespace Ui {
class ConfigRedLightDialog;
}

class ConfigRedLightDialog : public ConfigPageDialog {
    Q_OBJECT
public:
    explicit ConfigRedLightDialog(QWidget* parent = nullptr);
    ~ConfigRedLightDialog() override;

private:
    std::unique_ptr<Ui::ConfigRedLightDialog> ui;
};
