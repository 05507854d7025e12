// Galvo field of both light sources.
#pragma once

#include "ConfigPageDialog.h"

#include <memory>

namespace Ui {
class ConfigFieldDialog;
}

class ConfigFieldDialog : public ConfigPageDialog {
    Q_OBJECT
public:
    explicit ConfigFieldDialog(QWidget* parent = nullptr);
    ~ConfigFieldDialog() override;

private:
    // Ui::ConfigFieldDialog is only declared here, so the destructor that deletes it is defined in
    // the .cpp.
    std::unique_ptr<Ui::ConfigFieldDialog> ui;
};
