/*
 * Shows one axis entry of a follow-up marking record and reads the form back into an entry the
 * caller passes. The constructor fills the controls from a private copy of the record, and fetch()
 * leaves that copy alone. Input that cannot be read keeps the target's value, so the target should
 * already hold the former settings. setZeroState() keeps the controls that depend on the limit
 * switches enabled or disabled to match.
 */
#include "JMAxisParam.h"

#include "ui_JMAxisParam.h"
#include "widgets/uiHelpers.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace {

// The text is what fetch() parses later, so the decimals also set the stored precision: 1.237 with
// 2 decimals comes back as 1.24.
QString jmNumber(double value, int decimals) { return QString::number(value, 'f', decimals); }

void readJmNumber(const QLineEdit* edit, double& field)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    if (ok)
        field = value;
}

}  // namespace

// axisIndex is used unchecked and must be a valid index into arPar.
JMAxisParam::JMAxisParam(const M2JPar& record, int axisIndex, CDialog* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(new Ui::JMAxisParam), m_record(record),
      m_index(axisIndex)
{
    ui->setupUi(this);
    // The letters repeat, so the index and not the text identifies the axis: 6 is the second Y.
    for (const char* name : {"X", "Y", "Z", "A", "U", "X", "Y", "Z", "A", "U"})
        ui->cmb_MoAxNo->addItem(QString::fromLatin1(name));
    const MOAXPAR& axis = m_record.arPar[m_index];
    // A number outside 0 to 9 shows an empty selection, which fetch() takes as "leave it as it
    // is".
    ui->cmb_MoAxNo->setCurrentIndex(axis.nLogicNo >= 0 && axis.nLogicNo <= 9 ? axis.nLogicNo : -1);
    ui->chk_Enable->setChecked(axis.bEnable);
    ui->chk_Reverse->setChecked(axis.bReverse);
    ui->chk_PartFollow->setChecked(axis.bPartFollow);
    ui->edt_StrokeMax->setText(jmNumber(axis.fMaxDist, 2));
    ui->edt_VelMax->setText(jmNumber(axis.fMaxVel, 0));
    ui->edt_MaxAcc->setText(jmNumber(axis.fMaxAcc, 0));
    ui->edt_MaxJac->setText(jmNumber(axis.fMaxJac, 0));
    ui->edt_VelStop->setText(jmNumber(axis.fMinVel, 0));
    ui->edt_RunVel->setText(jmNumber(axis.fVelRun, 0));
    ui->edt_RunAcc->setText(jmNumber(axis.fAccRun, 0));
    ui->edt_GalMarkLen->setText(jmNumber(axis.fGalMarkLen, 2));
    ui->edt_AxiMoveLen->setText(jmNumber(axis.fAxiMoveLen, 2));
    ui->edt_GalAxiDist->setText(jmNumber(axis.fGalAxiDist, 2));
    ui->chk_LimZero->setChecked(axis.bLimZero);
    ui->chk_LimLeft->setChecked(axis.bLimLeft);
    ui->chk_LimRight->setChecked(axis.bLimRight);
    // Levels other than 1 all look unticked here. A stored 2 left alone stays 2 in fetch(), while
    // a 1 that is unticked becomes 0.
    ui->chk_LimSignal->setChecked(axis.nLimSignal == 1);
    ui->edt_MoveDist->setText(jmNumber(axis.fMovDist, 2));
    ui->edtPPMM->setText(jmNumber(axis.fPPMM, 2));

    QTableWidget* table = ui->tbl_UnifPara;
    table->setRowCount(static_cast<int>(MOAXPAR::kCorrectionPoints));
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({tr("NO"), tr("enable"), tr("P(p)"), tr("P+(mm)")});
    const int widths[] = {40, 40, 100, 80};
    for (int c = 0; c < 4; ++c)
        table->setColumnWidth(c, widths[c]);
    // A column is never narrower than its title in the language shown.
    fitSectionsToTitles(table->horizontalHeader());
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int k = 0; k < static_cast<int>(MOAXPAR::kCorrectionPoints); ++k) {
        // Each row gets all its items here, which lets fetch() use them without a null check.
        table->setItem(k, 0, new QTableWidgetItem(QString::number(k)));
        auto* flag = new QTableWidgetItem;
        flag->setCheckState(Qt::Unchecked);
        table->setItem(k, 1, flag);
        table->setItem(k, 2, new QTableWidgetItem(QString::number(axis.vUniPulse[k], 10)));
        table->setItem(k, 3, new QTableWidgetItem(jmNumber(axis.vUniDist[k], 2)));
    }
    // Connected only after the boxes are filled. setZeroState() writes all three boxes into
    // m_record, which axis refers to, so ticking the first one earlier would overwrite the other
    // two flags before they were shown.
    connect(ui->chk_LimZero, &QCheckBox::toggled, this, &JMAxisParam::setZeroState);
    connect(ui->chk_LimLeft, &QCheckBox::toggled, this, &JMAxisParam::setZeroState);
    connect(ui->chk_LimRight, &QCheckBox::toggled, this, &JMAxisParam::setZeroState);
    setZeroState();
}

JMAxisParam::~JMAxisParam() { delete ui; }

void JMAxisParam::setZeroState()
{
    MOAXPAR& axis = m_record.arPar[m_index];
    axis.bLimZero = ui->chk_LimZero->isChecked();
    axis.bLimLeft = ui->chk_LimLeft->isChecked();
    axis.bLimRight = ui->chk_LimRight->isChecked();
    // One end switch alone is not enough: with only the left box ticked the manual move stays
    // enabled, and ticking the right or the zero box as well turns it off and the level box on.
    const bool limited = axis.bLimZero || (axis.bLimLeft && axis.bLimRight);
    ui->chk_LimSignal->setEnabled(limited);
    ui->edt_MoveDist->setEnabled(!limited);
    ui->btn_movLeft->setEnabled(!limited);
    ui->btn_movRight->setEnabled(!limited);
}

void JMAxisParam::fetch(MOAXPAR& axis) const
{
    if (ui->cmb_MoAxNo->currentIndex() >= 0)
        axis.nLogicNo = static_cast<int8_t>(ui->cmb_MoAxNo->currentIndex());
    axis.bEnable = ui->chk_Enable->isChecked();
    axis.bReverse = ui->chk_Reverse->isChecked();
    axis.bPartFollow = ui->chk_PartFollow->isChecked();
    readJmNumber(ui->edt_StrokeMax, axis.fMaxDist);
    readJmNumber(ui->edt_VelMax, axis.fMaxVel);
    readJmNumber(ui->edt_MaxAcc, axis.fMaxAcc);
    readJmNumber(ui->edt_MaxJac, axis.fMaxJac);
    readJmNumber(ui->edt_VelStop, axis.fMinVel);
    readJmNumber(ui->edt_RunVel, axis.fVelRun);
    readJmNumber(ui->edt_RunAcc, axis.fAccRun);
    readJmNumber(ui->edt_GalMarkLen, axis.fGalMarkLen);
    readJmNumber(ui->edt_AxiMoveLen, axis.fAxiMoveLen);
    readJmNumber(ui->edt_GalAxiDist, axis.fGalAxiDist);
    axis.bLimZero = ui->chk_LimZero->isChecked();
    axis.bLimLeft = ui->chk_LimLeft->isChecked();
    axis.bLimRight = ui->chk_LimRight->isChecked();
    // A level other than 0 or 1 stays unless the operator changes the box.
    if (ui->chk_LimSignal->isChecked())
        axis.nLimSignal = 1;
    else if (axis.nLimSignal == 1)
        axis.nLimSignal = 0;
    readJmNumber(ui->edt_MoveDist, axis.fMovDist);
    readJmNumber(ui->edtPPMM, axis.fPPMM);
    for (int k = 0; k < static_cast<int>(MOAXPAR::kCorrectionPoints); ++k) {
        bool ok = false;
        // Pulses must be whole numbers, so "12.5" keeps the old count. The two cells are judged
        // separately: a bad one does not stop the other from being stored.
        const int pulses = ui->tbl_UnifPara->item(k, 2)->text().toInt(&ok, 10);
        if (ok)
            axis.vUniPulse[k] = pulses;
        const double dist = ui->tbl_UnifPara->item(k, 3)->text().toDouble(&ok);
        if (ok)
            axis.vUniDist[k] = dist;
    }
}
