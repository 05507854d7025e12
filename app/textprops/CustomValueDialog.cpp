#include "CustomValueDialog.h"

#include "CLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CustomValueDialog::CustomValueDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString())
{
    setObjectName("CustomValueDialog");
    resize(282, 108);
    auto* grid = new QGridLayout(this);
    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* pair = new QGridLayout(widget);
    pair->setColumnStretch(0, 1);
    edit_src = new CLineEdit(widget);
    edit_src->setObjectName("edit_src");
    label_2 = new QLabel("=", widget);
    label_2->setObjectName("label_2");
    edit_des = new CLineEdit(widget);
    edit_des->setObjectName("edit_des");
    pair->addWidget(edit_src, 0, 1);
    pair->addWidget(label_2, 0, 2);
    pair->addWidget(edit_des, 0, 3);
    pair->setColumnStretch(4, 1);
    grid->addWidget(widget, 0, 0);
    grid->setRowStretch(1, 1);
    auto* widget_3 = new QWidget(this);
    widget_3->setObjectName("widget_3");
    auto* buttons = new QHBoxLayout(widget_3);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    btn_ok = new QPushButton(widget_3);
    btn_ok->setObjectName("btn_ok");
    btn_cancel = new QPushButton(widget_3);
    btn_cancel->setObjectName("btn_cancel");
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    grid->addWidget(widget_3, 2, 0);
    connect(btn_ok, &QPushButton::clicked, this, &CustomValueDialog::on_btn_ok_clicked);
    connect(btn_cancel, &QPushButton::clicked, this, &CustomValueDialog::on_btn_cancel_clicked);
    notifyLanguage();
    setupStyleSheet();
}

void CustomValueDialog::notifyLanguage()
{
    btn_ok->setText(tr("Confirm"));
    btn_cancel->setText(tr("Cancel"));
}

void CustomValueDialog::setInputMask(int which, const QString& mask)
{
    if (which & 1)
        edit_src->setInputMask(mask);
    if (which & 2)
        edit_des->setInputMask(mask);
}

void CustomValueDialog::setInputReadonly(int which, bool readOnly)
{
    if (which & 1)
        edit_src->setReadOnly(readOnly);
    if (which & 2)
        edit_des->setReadOnly(readOnly);
}

void CustomValueDialog::setParam(const QString& source, const QString& destination)
{
    edit_src->setText(source);
    edit_des->setText(destination);
}

QString CustomValueDialog::getSource() const
{
    return edit_src->text();
}

QString CustomValueDialog::getDestination() const
{
    return edit_des->text();
}

void CustomValueDialog::on_btn_ok_clicked()
{
    accept();
}

void CustomValueDialog::on_btn_cancel_clicked()
{
    reject();
}
