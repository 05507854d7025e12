/*
 * Turns nine measurements of a marked rectangle into eight correction factors. Produce reads the
 * editors, passes them to CalibFunc::getRecManParas together with the box given at construction,
 * and shows the result when one is found and it lies within bounds. The caller gets what the
 * editors show, so factors typed by hand count too; acceptable() is applied to computed values,
 * not to typed ones.
 */
#include "RecommdanDlg.h"

#include "foundation/themeResources.h"
#include "ui_RecommdanDlg.h"
#include "widgets/CMessageBox.h"
#include "widgets/CNumberDoubleEdit.h"

#include <QPixmap>

namespace {

void showPicture(QLabel* label, const char* name)
{
    label->setPixmap(QPixmap(ternvale::Theme_ImageFilePath(QString::fromLatin1(name))));
}

}  // namespace

RecommdanDlg::RecommdanDlg(galvoBox box, QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QStringLiteral("RecommdanDlg")), ui(std::make_unique<Ui::RecommdanDlg>()),
      m_box(box)
{
    ui->setupUi(this);
    setupStyleSheet();
    showPicture(ui->label_3, "plain/recommdan.bmp");
    showPicture(ui->lblDistor1, "plain/barrel_distortion.bmp");
    showPicture(ui->lblHover1, "plain/parallelogram_distortion.bmp");
    showPicture(ui->lblTrapeDistor1, "plain/trapezoida_distortion.bmp");
    showPicture(ui->label_16, "plain/barrel_distortion.bmp");
    showPicture(ui->label_17, "plain/parallelogram_distortion.bmp");
    showPicture(ui->label_18, "plain/trapezoida_distortion.bmp");
    UpdateData(false);
}

RecommdanDlg::~RecommdanDlg() = default;

void RecommdanDlg::UpdateData(bool read)
{
    // The position in each array is the index into v. The second array runs scale, barrel,
    // parallelogram, trapezoid, X before Y, the order getRecommdanValue and the call in
    // on_btnProduce_clicked rely on.
    CNumberDoubleEdit* measured[9] = {ui->leX, ui->leY, ui->leA, ui->leX1, ui->leX2, ui->leX3, ui->leY1, ui->leY2, ui->leY3};
    CNumberDoubleEdit* recommended[8] = {ui->leScale1, ui->leScale2, ui->leDistor1,      ui->leDistor2,
                                         ui->leHover1, ui->leHover2, ui->leTrapeDistor1, ui->leTrapeDistor2};
    for (int i = 0; i < 9; ++i) {
        if (read)
            m_measured.v[i] = measured[i]->value();
        else
            measured[i]->setValue(m_measured.v[i]);
    }
    for (int i = 0; i < 8; ++i) {
        if (read)
            m_recommended.v[i] = recommended[i]->value();
        else
            recommended[i]->setValue(m_recommended.v[i]);
    }
}

void RecommdanDlg::InitDialog() { UpdateData(false); }

galvoBox RecommdanDlg::getRecommdanValue()
{
    UpdateData(true);
    galvoBox out;
    const double* v = m_recommended.v;
    out.scaleX = v[0];
    out.scaleY = v[1];
    out.bucketX = v[2];
    out.bucketY = v[3];
    out.prrlX = v[4];
    out.prrlY = v[5];
    out.trapeX = v[6];
    out.trapeY = v[7];
    return out;
}

bool RecommdanDlg::acceptable(const CalibFunc::CalPar& result)
{
    // The negated comparisons also refuse NaN, which compares false with everything.
    if (!(result.v[0] > 0) || !(result.v[1] > 0))
        return false;
    for (int i = 2; i < 8; ++i) {
        if (!(result.v[i] > 0.8 && result.v[i] < 1.2))
            return false;
    }
    return true;
}

void RecommdanDlg::on_btnProduce_clicked()
{
    UpdateData(true);
    // The calculation starts from the box in force, not from the recommendation shown, so a second
    // press begins from the same factors.
    const CalibFunc::CalPar current{{m_box.scaleX, m_box.scaleY, m_box.bucketX, m_box.bucketY, m_box.prrlX, m_box.prrlY, m_box.trapeX,
                                     m_box.trapeY}};
    CalibFunc::CalPar result;
    if (!CalibFunc::getRecManParas(m_measured, m_box.galvoSize, current, result)) {
        CMessageBox::showMes(this, tr("Failed to find recommended values, please check!"), CMessageBox::MSG_STRING_FAIL(), 1);
        return;
    }
    if (!acceptable(result)) {
        CMessageBox::showMes(this, tr("The recommended value parameter is out of range, please check!"), CMessageBox::MSG_STRING_FAIL(), 1);
        return;
    }
    // Reached after both checks; on a failure the editors go on showing the earlier
    // recommendation.
    m_recommended = result;
    UpdateData(false);
}

void RecommdanDlg::on_btnOk_clicked() { accept(); }

void RecommdanDlg::on_btnClose_clicked() { reject(); }
