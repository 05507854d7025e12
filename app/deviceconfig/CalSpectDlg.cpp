/*
 * Asks for a wanted and a measured size and returns both; the numbers live in the edits, and the
 * dialog itself does no scaling, which is left to the caller.
 */
#include "CalSpectDlg.h"

#include "ui_CalSpectDlg.h"

CalSpectDlg::CalSpectDlg(float wantSize, float realSize, QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), m_wantSize(wantSize), m_realSize(realSize),
      ui(std::make_unique<Ui::CalSpectDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // A measured size of 0 cannot be entered: it would divide by zero.
    ui->leWantSize->setRange(1, 9999, 2);
    ui->leRealSize->setRange(1, 9999, 2);
    ui->leWantSize->setValue(double(m_wantSize));
    ui->leRealSize->setValue(double(m_realSize));
}

CalSpectDlg::~CalSpectDlg() = default;

void CalSpectDlg::getSizeData(float& wantSize, float& realSize)
{
    // Reads the edits whether the dialog was accepted or not, so check the result of exec first.
    m_wantSize = float(ui->leWantSize->value());
    m_realSize = float(ui->leRealSize->value());
    wantSize = m_wantSize;
    realSize = m_realSize;
}

void CalSpectDlg::on_btnOk_clicked() { accept(); }

void CalSpectDlg::on_btnCancel_clicked() { reject(); }
