// Frequency-to-ratio table form of the laser settings: eleven rows of plain text fields. It
// carries no data of its own.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class FreqAnalogMapDlg;
}

class FreqAnalogMapDlg : public CDialog {
    Q_OBJECT
public:
    explicit FreqAnalogMapDlg(QWidget* parent = nullptr);
    ~FreqAnalogMapDlg() override;

private slots:
    void on_btnOk_clicked();

private:
    std::unique_ptr<Ui::FreqAnalogMapDlg> ui;
};
