// The About box: the OEM logo and product label, and the build date. Its version lines, its
// comment and its two update buttons are built but stay hidden, so no update starts from it.
#pragma once

#include "widgets/CDialog.h"

#include "fpgaflash/fpgaflashTypes.h"
#include "utils/sdkError.h"

#include <memory>

class QovDev;
namespace Ui {
class AboutDialog;
}

// The firmware job of the update button, run on a worker thread: writes the firmware file to
// the device's board after the board has confirmed that the file is meant for it.
SdkError update_fpag(QString path, std::shared_ptr<QovDev> device, FpgaflashError* error);

class AboutDialog : public CDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // Build date, software version and the current device's firmware version.
    void present();

    // Opens a new About box without parent, modally, and destroys it when it closes.
    static void run();

    // Whether an application upgrade archive matches its checksum file "<archive>.sha256" (the
    // SHA-256 in hexadecimal, as sha256sum writes it). An archive without one is refused.
    static bool verifyUpgradeArchive(const QString& archive);
    // The application's build date as "Mmm d yyyy".
    static QString buildDate();

private slots:
    void on_buttonClose_clicked();
    void on_btn_app_update_clicked();
    void on_btn_fpga_update_clicked();

private:
    std::unique_ptr<Ui::AboutDialog> ui;
};
