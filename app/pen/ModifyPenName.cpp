#include "ModifyPenName.h"

#include "ui_ModifyPenName.h"

ModifyPenName::ModifyPenName(QWidget* parent, QString name)
    : CDialog(parent), m_penName(std::move(name)), ui(std::make_unique<Ui::ModifyPenName>())
{
    ui->setupUi(this);
    setupStyleSheet();
    ui->lineEdit_penName->setText(m_penName);
}

ModifyPenName::~ModifyPenName() = default;

// A name typed and confirmed by Return or by leaving the line (clicking OK does) is taken.
void ModifyPenName::on_lineEdit_penName_editingFinished() { m_penName = ui->lineEdit_penName->text(); }

void ModifyPenName::on_btn_ok_clicked()
{
    on_lineEdit_penName_editingFinished();
    accept();
}

void ModifyPenName::on_btn_close_clicked() { reject(); }
