/*
 * Edits the record of a rectangular array in a small form. The constructor wires the buttons and
 * shows the default record; present copies the record into the controls and fetch copies the
 * controls back. Of the two buttons only OK runs fetch, so after Cancel getParam still returns the
 * record as it was.
 */
#include "ArrayRectangleDialog.h"

#include "foundation/CApp.h"
#include "ui_ArrayRectangleDialog.h"

#include <QPushButton>
#include <QRadioButton>

ArrayRectangleDialog::ArrayRectangleDialog(QWidget* parent)
    : CDialog(parent), ui(std::make_unique<Ui::ArrayRectangleDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    connect(ui->btn_ok, &QPushButton::clicked, this, &ArrayRectangleDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &ArrayRectangleDialog::on_btn_cancel_clicked);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ArrayRectangleDialog::onNotifyLanguage);
    present();
}

ArrayRectangleDialog::~ArrayRectangleDialog() = default;

void ArrayRectangleDialog::present()
{
    ui->edit_rect_horCount->setValue(m_param.rect.rowCount);
    ui->edit_rect_horSpace->setValue(m_param.rect.rowDistIncrease);
    ui->edit_rect_verCount->setValue(m_param.rect.colCount);
    ui->edit_rect_verSpace->setValue(m_param.rect.colDistIncrease);
    const bool centre = (m_param.rect.flags & RectArrayParam::kCenterDistanceBit) != 0;
    ui->radio_rect_center->setChecked(centre);
    ui->radio_rect_space->setChecked(!centre);
}

void ArrayRectangleDialog::fetch()
{
    m_param.type = kArrayRect;
    // The horizontal count is stored as rowCount and the vertical one as colCount, the same
    // pairing as in present; change both together. Each count must fit in one byte, 0 to 255.
    m_param.rect.rowCount = uint8_t(ui->edit_rect_horCount->value());
    m_param.rect.colCount = uint8_t(ui->edit_rect_verCount->value());
    m_param.rect.rowDistIncrease = ui->edit_rect_horSpace->value();
    m_param.rect.colDistIncrease = ui->edit_rect_verSpace->value();
    // Only the spacing-mode bit is set or cleared, so the other flags in the record survive.
    if (ui->radio_rect_center->isChecked())
        m_param.rect.flags |= RectArrayParam::kCenterDistanceBit;
    else
        m_param.rect.flags &= uint8_t(~RectArrayParam::kCenterDistanceBit);
    // A zero count switches the array off: 4 by 0 gives false, while 1 by 1 still counts as
    // enabled.
    m_param.enabled = m_param.rect.rowCount != 0 && m_param.rect.colCount != 0;
}

void ArrayRectangleDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void ArrayRectangleDialog::on_btn_cancel_clicked() { reject(); }

void ArrayRectangleDialog::notifyLanguage() { ui->retranslateUi(this); }

void ArrayRectangleDialog::onNotifyLanguage() { notifyLanguage(); }
