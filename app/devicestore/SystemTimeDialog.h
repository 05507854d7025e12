// Shows the host's date and time, sets the host clock in manual mode and switches between manual
// time and clock synchronisation; the manual switch is kept in parameter set 0. Ready for a host
// that offers these services; nothing in the application opens it.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class SystemTimeDialog;
}

class SystemTimeDialog : public CDialog {
    Q_OBJECT
public:
    explicit SystemTimeDialog(QWidget* parent = nullptr);
    ~SystemTimeDialog() override;

private slots:
    void on_btn_set_clicked();
    void on_gbox_manualSetTime_clicked(bool checked);
    void on_btn_syncTime_clicked();

private:
    std::unique_ptr<Ui::SystemTimeDialog> ui;
};
