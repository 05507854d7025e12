/*
 * Edits the circular part of an ArrayParam that the dialog owns: present() copies the record to
 * the form and fetch() copies the form back. OK runs fetch() before accepting, while Cancel
 * rejects without it and so leaves the record as it was. The constructor shows the default record.
 */
#include "ArrayCircularDialog.h"

#include "foundation/CApp.h"
#include "ui_ArrayCircularDialog.h"

#include <QPushButton>
#include <QRadioButton>

ArrayCircularDialog::ArrayCircularDialog(QWidget* parent)
    : CDialog(parent), ui(std::make_unique<Ui::ArrayCircularDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    connect(ui->btn_ok, &QPushButton::clicked, this, &ArrayCircularDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &ArrayCircularDialog::on_btn_cancel_clicked);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ArrayCircularDialog::onNotifyLanguage);
    present();
}

ArrayCircularDialog::~ArrayCircularDialog() = default;

void ArrayCircularDialog::present()
{
    ui->edit_circle_count->setValue(m_param.circular.count);
    ui->edit_circle_radius->setValue(m_param.circular.radius);
    ui->edit_circle_startAngle->setValue(m_param.circular.startAngle);
    ui->edit_circle_angleSpace->setValue(m_param.circular.angleIncrease);
    // The record's direction is shown, so OK without changes keeps it.
    ui->Clockwise->setChecked(m_param.circular.clockwise);
    ui->Counterclockwise->setChecked(!m_param.circular.clockwise);
}

void ArrayCircularDialog::fetch()
{
    // Marks the record as circular whatever type it held; the rectangular fields stay untouched.
    m_param.type = kArrayCircular;
    m_param.circular.count = uint16_t(ui->edit_circle_count->value());
    m_param.circular.radius = ui->edit_circle_radius->value();
    m_param.circular.startAngle = ui->edit_circle_startAngle->value();
    m_param.circular.angleIncrease = ui->edit_circle_angleSpace->value();
    m_param.circular.clockwise = ui->Clockwise->isChecked();
    // A count of 0 switches the array off: 0 stores false here, 6 stores true.
    m_param.enabled = m_param.circular.count != 0;
}

void ArrayCircularDialog::on_btn_ok_clicked()
{
    // The fetch comes first, because a caller may read getParam() as soon as accept() ends the
    // dialog.
    fetch();
    accept();
}

void ArrayCircularDialog::on_btn_cancel_clicked() { reject(); }

void ArrayCircularDialog::notifyLanguage() { ui->retranslateUi(this); }

void ArrayCircularDialog::onNotifyLanguage() { notifyLanguage(); }
