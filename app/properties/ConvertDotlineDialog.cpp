/*
 * Holds a dash length and a gap in two number edits and keeps no record of its own. The caller
 * fills them with set, runs the dialog and reads them back with the getters.
 */
#include "ConvertDotlineDialog.h"

#include "ui_ConvertDotlineDialog.h"
#include "widgets/CNumberDoubleEdit.h"

ConvertDotlineDialog::ConvertDotlineDialog(QWidget* parent)
    : CDialog(parent), ui(std::make_unique<Ui::ConvertDotlineDialog>())
{
    ui->setupUi(this);
    connect(ui->btn_ok, &QPushButton::clicked, this, &ConvertDotlineDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &ConvertDotlineDialog::on_btn_cancel_clicked);
    setupStyleSheet();
    // A dash must be at least 0.01 long, while the gap may be 0.
    ui->edit_line->setRange(0.01, 99999999, 2);
    ui->edit_space->setRange(0, 99999999, 2);
}

ConvertDotlineDialog::~ConvertDotlineDialog() = default;

void ConvertDotlineDialog::set(float line, float space)
{
    ui->edit_line->setValue(line);
    ui->edit_space->setValue(space);
}

// Reads the edit directly, so after Cancel it still returns what was typed; check the dialog
// result first.
float ConvertDotlineDialog::getLine() const { return float(ui->edit_line->value()); }

float ConvertDotlineDialog::getSpace() const { return float(ui->edit_space->value()); }

void ConvertDotlineDialog::on_btn_ok_clicked() { accept(); }

void ConvertDotlineDialog::on_btn_cancel_clicked() { reject(); }
