// Laser settings of both light sources.
#pragma once

#include "ConfigPageDialog.h"

#include <memory>

namespace Ui {
class ConfigLaserControlDialog;
}

class ConfigLaserControlDialog : public ConfigPageDialog {
    Q_OBJECT
public:
    explicit ConfigLaserControlDialog(QWidget* parent = nullptr);
    ~ConfigLaserControlDialog() override;

private:
    // The form class is incomplete here, so the destructor is declared in this header and
    // defaulted in the source file.
    std::unique_ptr<Ui::ConfigLaserControlDialog> ui;
};
