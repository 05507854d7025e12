// Roller parameters: the roller axis and the roller mode's rotate-and-move record.
#pragma once

#include "AxisTabDialog.h"

class AxisSettingWidget;
class RollerWidget;

class RollerDialog : public AxisTabDialog {
    Q_OBJECT
public:
    explicit RollerDialog(QWidget* parent = nullptr);
    ~RollerDialog() override;

    void present();
    // Reads the pages into the working copy.
    void fetch();

protected:
    void fetchInto(QovParam& set) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AxisSettingWidget* m_axisPage;
    RollerWidget* m_modePage;
};
