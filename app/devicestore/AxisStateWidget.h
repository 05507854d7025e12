// One-line status of a motion axis: its name, its position with two decimals and three
// indicators for the left limit, home and right limit switches. Setters only.
#pragma once

#include "widgets/CWidget.h"

#include <memory>

namespace Ui {
class AxisStateWidget;
}

class AxisStateWidget : public CWidget {
    Q_OBJECT
public:
    explicit AxisStateWidget(QWidget* parent = nullptr);
    ~AxisStateWidget() override;

    void setIdName(const QString& name);
    void setValue(float position);
    void setLeftLimitState(bool on);
    void setHomeState(bool on);
    void setRightLimitState(bool on);

private:
    std::unique_ptr<Ui::AxisStateWidget> ui;
};
