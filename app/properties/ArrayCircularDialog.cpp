#include "ArrayCircularDialog.h"

#include "CApp.h"
#include "arrayForm.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

using namespace array_form;

ArrayCircularDialog::ArrayCircularDialog(QWidget* parent) : CDialog(parent)
{
    resize(416, 163);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(15, 15, 15, 15);
    m_labels[0] = label(this, "label");
    m_labels[1] = label(this, "label_2");
    m_labels[2] = label(this, "label_5");
    m_labels[3] = label(this, "label_3");
    m_labels[4] = label(this, "label_4");
    m_clockwise = new QRadioButton(this);
    m_clockwise->setObjectName(QStringLiteral("Clockwise"));
    m_counterclockwise = new QRadioButton(this);
    m_counterclockwise->setObjectName(QStringLiteral("Counterclockwise"));
    m_clockwise->setChecked(true);
    grid->addWidget(m_labels[0], 0, 0);
    grid->addWidget(noBorderBox(this, m_clockwise, m_counterclockwise), 0, 1, 1, 3);
    m_count = countSpin(this, "edit_circle_count", 1000);
    // The array window's ranges, not the toolkit's default of 0 to 99.99.
    m_radius = valueSpin(this, "edit_circle_radius", 0, 1000);
    m_startAngle = valueSpin(this, "edit_circle_startAngle", 0, 360);
    m_angleSpace = valueSpin(this, "edit_circle_angleSpace", 0, 360);
    grid->addWidget(m_labels[1], 1, 0);
    grid->addWidget(m_count, 1, 1);
    grid->addWidget(m_labels[2], 1, 2);
    grid->addWidget(m_radius, 1, 3);
    grid->addWidget(m_labels[3], 2, 0);
    grid->addWidget(m_startAngle, 2, 1);
    grid->addWidget(m_labels[4], 2, 2);
    grid->addWidget(m_angleSpace, 2, 3);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget_2"));
    auto* row = new QHBoxLayout(buttons);
    row->addStretch();
    m_ok = new QPushButton(buttons);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_cancel = new QPushButton(buttons);
    m_cancel->setObjectName(QStringLiteral("btn_cancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    grid->addWidget(buttons, 3, 0, 1, 4);

    setupStyleSheet();
    connect(m_ok, &QPushButton::clicked, this, &ArrayCircularDialog::on_btn_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &ArrayCircularDialog::on_btn_cancel_clicked);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ArrayCircularDialog::onNotifyLanguage);
    notifyLanguage();
    present();
}

void ArrayCircularDialog::present()
{
    m_count->setValue(m_param.circular.count);
    m_radius->setValue(m_param.circular.radius);
    m_startAngle->setValue(m_param.circular.startAngle);
    m_angleSpace->setValue(m_param.circular.angleIncrease);
    // The record's direction is shown, so OK without changes keeps it.
    m_clockwise->setChecked(m_param.circular.clockwise);
    m_counterclockwise->setChecked(!m_param.circular.clockwise);
}

void ArrayCircularDialog::fetch()
{
    m_param.type = kArrayCircular;
    m_param.circular.count = uint16_t(m_count->value());
    m_param.circular.radius = m_radius->value();
    m_param.circular.startAngle = m_startAngle->value();
    m_param.circular.angleIncrease = m_angleSpace->value();
    m_param.circular.clockwise = m_clockwise->isChecked();
    m_param.enabled = m_param.circular.count != 0;
}

void ArrayCircularDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void ArrayCircularDialog::on_btn_cancel_clicked() { reject(); }

void ArrayCircularDialog::notifyLanguage()
{
    setWindowTitle(tr("圆形阵列"));
    m_labels[0]->setText(tr("方向"));
    m_labels[1]->setText(tr("阵列数目"));
    m_labels[2]->setText(tr("圆形半径"));
    m_labels[3]->setText(tr("开始角度"));
    m_labels[4]->setText(tr("角度间距"));
    m_clockwise->setText(tr("顺时针"));
    m_counterclockwise->setText(tr("逆时针"));
    m_ok->setText(tr("确定"));
    m_cancel->setText(tr("取消"));
}

void ArrayCircularDialog::onNotifyLanguage() { notifyLanguage(); }
