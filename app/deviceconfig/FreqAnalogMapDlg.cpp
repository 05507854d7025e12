/*
 * Wraps the generated form in a dialog: the constructor builds, titles and styles it and wires
 * Cancel to reject, while OK accepts without reading a field.
 */
#include "FreqAnalogMapDlg.h"

#include "ui_FreqAnalogMapDlg.h"

FreqAnalogMapDlg::FreqAnalogMapDlg(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QStringLiteral("FreqAnalogMapDlg")), ui(std::make_unique<Ui::FreqAnalogMapDlg>())
{
    ui->setupUi(this);
    // The window names the table it holds.
    setWindowTitle(tr("Frequency ratio table"));
    setupStyleSheet();
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FreqAnalogMapDlg::~FreqAnalogMapDlg() = default;

void FreqAnalogMapDlg::on_btnOk_clicked() { accept(); }
