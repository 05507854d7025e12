// Cart width-extension parameters: the axis of the rotary-move machine and its rotary-move record.
#pragma once

#include "AxisTabDialog.h"

class AxisSettingWidget;
class WhirlHitWidget;

class WhirlHitDialog : public AxisTabDialog {
    Q_OBJECT
public:
    explicit WhirlHitDialog(QWidget* parent = nullptr);
    ~WhirlHitDialog() override;

    void present();
    // Reads the pages into the working copy.
    void fetch();

protected:
    void fetchInto(QovParam& set) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AxisSettingWidget* m_axisPage;
    WhirlHitWidget* m_modePage;
};
