// Other controller values of the red light source's record; stored in the parameter file only.
#pragma once

#include "ConfigPageDialog.h"

#include <memory>

namespace Ui {
class ConfigOtherDialog;
}

class ConfigOtherDialog : public ConfigPageDialog {
    Q_OBJECT
public:
    explicit ConfigOtherDialog(QWidget* parent = nullptr);
    ~ConfigOtherDialog() override;

signals:
    void signals_borderWidth_show(bool checked);

protected:
    void afterCommit() override;

private:
    std::unique_ptr<Ui::ConfigOtherDialog> ui;
};
