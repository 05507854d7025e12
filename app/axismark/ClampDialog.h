// Clamp (chuck) parameters: the clamp axis and the clamp mode's rotate-and-move record.
#pragma once

#include "AxisTabDialog.h"

class AxisSettingWidget;
class ClampWidget;

class ClampDialog : public AxisTabDialog {
    Q_OBJECT
public:
    explicit ClampDialog(QWidget* parent = nullptr);
    ~ClampDialog() override;

    void present();
    // Reads the pages into the working copy.
    void fetch();

protected:
    void fetchInto(QovParam& set) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AxisSettingWidget* m_axisPage;
    ClampWidget* m_modePage;
};
