#include "VariantFixWidget.h"

#include "CGroupBox.h"
#include "CLineEdit.h"
#include "CRadioButton.h"
#include "QObjectBlockSignal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

VariantFixWidget::VariantFixWidget(QWidget* parent) : VariantEntityPage(parent)
{
    setObjectName("VariantFixWidget");
    resize(400, 300);
    auto* grid = new QGridLayout(this);
    groupBox = new CGroupBox(this);
    groupBox->setObjectName("groupBox");
    groupBox->setStyleSheet("layoutTopMargin:30px;");
    auto* row = new QHBoxLayout(groupBox);
    row->setContentsMargins(0, 10, 0, 0);
    radio_text = new CRadioButton(groupBox);
    radio_text->setObjectName("radio_text");
    radio_breakLine = new CRadioButton(groupBox);
    radio_breakLine->setObjectName("radio_breakLine");
    row->addWidget(radio_text);
    row->addWidget(radio_breakLine);
    row->addStretch();
    CGroupBox::setMyLayout(groupBox);
    grid->addWidget(groupBox, 0, 0, 1, 2);
    label = new QLabel(this);
    label->setObjectName("label");
    edit_content = new CLineEdit(this);
    edit_content->setObjectName("edit_content");
    grid->addWidget(label, 1, 0);
    grid->addWidget(edit_content, 1, 1);
    grid->setRowStretch(3, 1);
    notifyLanguage();

    m_entity = std::make_shared<FixedDataEntity>();
    FixedDataParam param;
    param.content = L"TEXT";
    param.fixedType = 0;
    m_entity->changeParam(param);
    present();
}

void VariantFixWidget::notifyLanguage()
{
    groupBox->setTitle(tr("Text type"));
    radio_text->setText(tr("Text"));
    radio_breakLine->setText(tr("Line breaks"));
    label->setText(tr("Text"));
}

void VariantFixWidget::present()
{
    QObjectBlockSignal blockText(radio_text);
    QObjectBlockSignal blockBreak(radio_breakLine);
    const FixedDataParam param = static_cast<const FixedDataParam&>(m_entity->getParam());
    edit_content->setText(QString::fromStdWString(param.content));
    // A stored kind other than 0 and 1 shows neither choice: exclusivity would force one.
    radio_text->setAutoExclusive(false);
    radio_breakLine->setAutoExclusive(false);
    radio_text->setChecked(param.fixedType == 0);
    radio_breakLine->setChecked(param.fixedType == 1);
    radio_text->setAutoExclusive(true);
    radio_breakLine->setAutoExclusive(true);
}

void VariantFixWidget::fetch()
{
    FixedDataParam param;
    param.content = edit_content->text().toStdWString();
    param.fixedType = radio_text->isChecked() ? 0 : 1;
    m_entity->changeParam(param);
}
