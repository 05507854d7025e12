// One accessory card of the device settings: picture, caption, on/off button and, for the
// accessories that have parameters, a settings button.
#pragma once

#include "widgets/CWidget.h"

namespace Ui {
class AxisShowWidget;
}

class AxisShowWidget : public CWidget {
    Q_OBJECT
public:
    explicit AxisShowWidget(QWidget* parent = nullptr);
    ~AxisShowWidget() override;

    // Picture (theme image name; shown only for the OEM that ships the pictures), caption,
    // checked state (no signal) and whether the settings button shows.
    void init(const QString& picture, const QString& caption, bool checked, bool settingsShown);

signals:
    void signal_CheckedChange(bool checked);
    void signal_setting_clicked();

public slots:
    void on_isChecked_clicked(bool checked);
    void on_setting_clicked();

private:
    Ui::AxisShowWidget* ui;
};
