#include "ConvertDotlineDialog.h"

#include "CNumberDoubleEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConvertDotlineDialog::ConvertDotlineDialog(QWidget* parent) : CDialog(parent)
{
    resize(270, 134);
    setWindowTitle(tr("转为虚线"));
    auto* outer = new QVBoxLayout(this);
    auto* fields = new QGridLayout();
    m_line = new CNumberDoubleEdit(this);
    m_line->setObjectName(QStringLiteral("edit_line"));
    m_space = new CNumberDoubleEdit(this);
    m_space->setObjectName(QStringLiteral("edit_space"));
    auto* label = new QLabel(tr("线长"), this);
    label->setObjectName(QStringLiteral("label"));
    auto* label2 = new QLabel(tr("间隔"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    fields->setColumnStretch(0, 1);
    fields->addWidget(label, 0, 1);
    fields->addWidget(m_line, 0, 2);
    fields->addWidget(label2, 1, 1);
    fields->addWidget(m_space, 1, 2);
    fields->setColumnStretch(3, 1);
    outer->addLayout(fields);
    outer->addStretch();
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget_3"));
    auto* row = new QHBoxLayout(buttons);
    row->addStretch();
    auto* ok = new QPushButton(tr("确认"), buttons);
    ok->setObjectName(QStringLiteral("btn_ok"));
    auto* cancel = new QPushButton(tr("取消"), buttons);
    cancel->setObjectName(QStringLiteral("btn_cancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    outer->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &ConvertDotlineDialog::on_btn_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &ConvertDotlineDialog::on_btn_cancel_clicked);
    setupStyleSheet();
    m_line->setRange(0.01, 99999999, 2);
    m_space->setRange(0, 99999999, 2);
}

void ConvertDotlineDialog::set(float line, float space)
{
    m_line->setValue(line);
    m_space->setValue(space);
}

float ConvertDotlineDialog::getLine() const { return float(m_line->value()); }

float ConvertDotlineDialog::getSpace() const { return float(m_space->value()); }

void ConvertDotlineDialog::on_btn_ok_clicked() { accept(); }

void ConvertDotlineDialog::on_btn_cancel_clicked() { reject(); }
