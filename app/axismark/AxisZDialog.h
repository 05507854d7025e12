// Z-axis parameters: the Z axis record and the axis test settings of the controller entry "default".
#pragma once

#include "AxisTabDialog.h"

class AxisSettingWidget;

class AxisZDialog : public AxisTabDialog {
    Q_OBJECT
public:
    explicit AxisZDialog(QWidget* parent = nullptr);
    ~AxisZDialog() override;

    void present();
    // Reads the pages into the working copy.
    void fetch();

protected:
    void fetchInto(QovParam& set) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AxisSettingWidget* m_axisPage;

};
