// The small modal window that accompanies automatic focusing: it switches the focus output of
// the current controller on while open and off on every way out, and ends when the device
// reports focusing done (accepted) or failed (rejected), or when the operator stops it.
#pragma once

#include "widgets/CDialog.h"

#include "transfer/devPar.h"

#include <memory>

namespace Ui {
class FcousStatusDlg;
}

class FcousStatusDlg : public CDialog {
    Q_OBJECT
public:
    explicit FcousStatusDlg(QWidget* parent = nullptr);
    ~FcousStatusDlg() override;

    // Sets an output of the current device; false without a device or when the controller refused.
    static bool setGpoValue(int port, bool on);

public slots:
    void slot_devFocusStatus(DevPar devPar, bool status);
    void slot_devFcousFailStatus(DevPar devPar, bool status);

private slots:
    void on_btn_stop_clicked();

private:
    static void switchFocusOutput(bool on);

    std::unique_ptr<Ui::FcousStatusDlg> ui;
};
