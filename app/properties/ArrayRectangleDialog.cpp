#include "ArrayRectangleDialog.h"

#include "CApp.h"
#include "arrayForm.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

using namespace array_form;

ArrayRectangleDialog::ArrayRectangleDialog(QWidget* parent) : CDialog(parent)
{
    resize(371, 163);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(15, 15, 15, 15);
    m_labels[0] = label(this, "label_2");
    m_labels[1] = label(this, "label_4");
    m_labels[2] = label(this, "label");
    m_labels[3] = label(this, "label_5");
    m_labels[4] = label(this, "label_3");
    m_horCount = countSpin(this, "edit_rect_horCount", 100);
    m_verCount = countSpin(this, "edit_rect_verCount", 100);
    // The distances get the array window's range, not the toolkit's default of 0 to 99.99.
    m_horSpace = valueSpin(this, "edit_rect_horSpace", 0, 1000);
    m_verSpace = valueSpin(this, "edit_rect_verSpace", 0, 1000);
    grid->addWidget(m_labels[0], 0, 0);
    grid->addWidget(m_horCount, 0, 1);
    grid->addWidget(m_labels[1], 0, 2);
    grid->addWidget(m_verCount, 0, 3);
    grid->addWidget(m_labels[2], 1, 0);
    grid->addWidget(m_horSpace, 1, 1);
    grid->addWidget(m_labels[3], 1, 2);
    grid->addWidget(m_verSpace, 1, 3);
    m_radioCenter = new QRadioButton(this);
    m_radioCenter->setObjectName(QStringLiteral("radio_rect_center"));
    m_radioSpace = new QRadioButton(this);
    m_radioSpace->setObjectName(QStringLiteral("radio_rect_space"));
    m_radioCenter->setChecked(true);
    grid->addWidget(m_labels[4], 2, 0);
    grid->addWidget(noBorderBox(this, m_radioCenter, m_radioSpace), 2, 1, 1, 3);
    auto* row = new QHBoxLayout();
    row->addStretch();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btn_cancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    grid->addLayout(row, 3, 0, 1, 4);

    setupStyleSheet();
    connect(m_ok, &QPushButton::clicked, this, &ArrayRectangleDialog::on_btn_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &ArrayRectangleDialog::on_btn_cancel_clicked);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ArrayRectangleDialog::onNotifyLanguage);
    notifyLanguage();
    present();
}

void ArrayRectangleDialog::present()
{
    m_horCount->setValue(m_param.rect.rowCount);
    m_horSpace->setValue(m_param.rect.rowDistIncrease);
    m_verCount->setValue(m_param.rect.colCount);
    m_verSpace->setValue(m_param.rect.colDistIncrease);
    const bool centre = (m_param.rect.flags & RectArrayParam::kCenterDistanceBit) != 0;
    m_radioCenter->setChecked(centre);
    m_radioSpace->setChecked(!centre);
}

void ArrayRectangleDialog::fetch()
{
    m_param.type = kArrayRect;
    m_param.rect.rowCount = uint8_t(m_horCount->value());
    m_param.rect.colCount = uint8_t(m_verCount->value());
    m_param.rect.rowDistIncrease = m_horSpace->value();
    m_param.rect.colDistIncrease = m_verSpace->value();
    if (m_radioCenter->isChecked())
        m_param.rect.flags |= RectArrayParam::kCenterDistanceBit;
    else
        m_param.rect.flags &= uint8_t(~RectArrayParam::kCenterDistanceBit);
    m_param.enabled = m_param.rect.rowCount != 0 && m_param.rect.colCount != 0;
}

void ArrayRectangleDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void ArrayRectangleDialog::on_btn_cancel_clicked() { reject(); }

void ArrayRectangleDialog::notifyLanguage()
{
    setWindowTitle(tr("矩形阵列"));
    m_labels[0]->setText(tr("横向数目"));
    m_labels[1]->setText(tr("纵向数目"));
    m_labels[2]->setText(tr("横向距离"));
    m_labels[3]->setText(tr("纵向距离"));
    m_labels[4]->setText(tr("间距模式"));
    m_radioCenter->setText(tr("按中心点距离偏移"));
    m_radioSpace->setText(tr("按间隔距离偏移"));
    m_ok->setText(tr("确定"));
    m_cancel->setText(tr("取消"));
}

void ArrayRectangleDialog::onNotifyLanguage() { notifyLanguage(); }
