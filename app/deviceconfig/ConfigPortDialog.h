// Input and output ports of the red light source's record.
#pragma once

#include "ConfigPageDialog.h"

#include <memory>

namespace Ui {
class ConfigPortDialog;
}

class ConfigPortDialog : public ConfigPageDialog {
    Q_OBJECT
public:
    explicit ConfigPortDialog(QWidget* parent = nullptr);
    ~ConfigPortDialog() override;

private:
    std::unique_ptr<Ui::ConfigPortDialog> ui;
};
