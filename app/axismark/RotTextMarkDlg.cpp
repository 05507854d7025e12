/*
 * Adds the workpiece diameter and two return-to-zero options to the shared rotary dialog. The base
 * class calls the read, show and connect hooks, and the document checks keep their base versions.
 */
#include "RotTextMarkDlg.h"

#include "ui_RotTextMarkDlg.h"

RotTextMarkDlg::RotTextMarkDlg(QWidget* parent)
    : RotaryMarkDialog(parent, kMarkAxRotText, "MT_AXIS_TEXT"), ui(new Ui::RotTextMarkDlg)
{
    ui->setupUi(this);
    setupStyleSheet();
    ui->edit_MoveStep->setRange(0, 99999, 2);
    setControls(angleAndTextFormControls(ui, ui->chk_continuousMark));
}

RotTextMarkDlg::~RotTextMarkDlg()
{
    // The move worker must have ended before the form and the record go away.
    stopAndWaitMove();
    delete ui;
}

void RotTextMarkDlg::setExtAxiToZeroVisible(bool visible) { ui->btn_extAxiToZero->setVisible(visible); }

void RotTextMarkDlg::readOwnControls()
{
    m_ctrl.diameter = static_cast<float>(ui->edit_Diameter->value());
    m_ctrl.bToZero = ui->chk_autoZero->isChecked();
    m_ctrl.bRedMarkToZero = ui->chk_redlightEndAutoZero->isChecked();
}

void RotTextMarkDlg::showOwnControls()
{
    // Without the blockers, the first setValue() would trigger slot_updateData(), which would read
    // the two boxes not yet set and overwrite the loaded values.
    const QSignalBlocker b1(ui->edit_Diameter), b2(ui->chk_autoZero), b3(ui->chk_redlightEndAutoZero);
    ui->edit_Diameter->setValue(m_ctrl.diameter);
    ui->chk_autoZero->setChecked(m_ctrl.bToZero);
    ui->chk_redlightEndAutoZero->setChecked(m_ctrl.bRedMarkToZero);
}

void RotTextMarkDlg::connectOwnEditors()
{
    connect(ui->edit_Diameter, &QLineEdit::textChanged, this, &RotTextMarkDlg::slot_updateData);
    connect(ui->chk_autoZero, &QCheckBox::stateChanged, this, &RotTextMarkDlg::slot_updateData);
    connect(ui->chk_redlightEndAutoZero, &QCheckBox::stateChanged, this, &RotTextMarkDlg::slot_updateData);
}

void RotTextMarkDlg::on_chk_inportMark_stateChanged(int) { ui->cmb_inport->setVisible(ui->chk_inportMark->isChecked()); }
