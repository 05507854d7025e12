// Marking-size scale calculator: the size a job should have and the size it came out; the field
// page scales its correction by their ratio.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class CalSpectDlg;
}

class CalSpectDlg : public CDialog {
    Q_OBJECT
public:
    CalSpectDlg(float wantSize, float realSize, QWidget* parent = nullptr);
    ~CalSpectDlg() override;

    void getSizeData(float& wantSize, float& realSize);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    float m_wantSize;
    float m_realSize;
    std::unique_ptr<Ui::CalSpectDlg> ui;
};
