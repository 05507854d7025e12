#include "CustomValueDialog.h"

#include "ui_CustomValueDialog.h"

CustomValueDialog::CustomValueDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::CustomValueDialog>())
{
    // The two buttons reach their slots by name. The form has no title: the caller sets it.
    ui->setupUi(this);
    setupStyleSheet();
}

CustomValueDialog::~CustomValueDialog() = default;

void CustomValueDialog::notifyLanguage()
{
    // The form has no title of its own, so the caller's stays.
    ui->retranslateUi(this);
}

void CustomValueDialog::setInputMask(int which, const QString& mask)
{
    if (which & 1)
        ui->edit_src->setInputMask(mask);
    if (which & 2)
        ui->edit_des->setInputMask(mask);
}

void CustomValueDialog::setInputReadonly(int which, bool readOnly)
{
    if (which & 1)
        ui->edit_src->setReadOnly(readOnly);
    if (which & 2)
        ui->edit_des->setReadOnly(readOnly);
}

void CustomValueDialog::setParam(const QString& source, const QString& destination)
{
    ui->edit_src->setText(source);
    ui->edit_des->setText(destination);
}

QString CustomValueDialog::getSource() const
{
    return ui->edit_src->text();
}

QString CustomValueDialog::getDestination() const
{
    return ui->edit_des->text();
}

void CustomValueDialog::on_btn_ok_clicked()
{
    accept();
}

void CustomValueDialog::on_btn_cancel_clicked()
{
    reject();
}
