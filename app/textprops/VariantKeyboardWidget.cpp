#include "VariantKeyboardWidget.h"

#include "CGroupBox.h"
#include "CLineEdit.h"
#include "CNumberDoubleEdit.h"

#include "qovlink/qovDoc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

VariantKeyboardWidget::VariantKeyboardWidget(QWidget* parent) : VariantEntityPage(parent)
{
    setObjectName("VariantKeyboardWidget");
    resize(231, 306);
    auto* gridLayout_3 = new QGridLayout(this);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* gridLayout = new QGridLayout(widget);
    auto* widget_2 = new QWidget(widget);
    widget_2->setObjectName("widget_2");
    auto* gridLayout_2 = new QGridLayout(widget_2);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(widget_2);
    label->setObjectName("label");
    edit_tip = new CLineEdit(widget_2);
    edit_tip->setObjectName("edit_tip");
    gridLayout_2->addWidget(label, 0, 0);
    gridLayout_2->addWidget(edit_tip, 0, 1);
    gridLayout->addWidget(widget_2, 0, 0);
    auto makeGroup = [widget, gridLayout](int row, const char* group, const char* labelName,
                                           const char* editName, QLabel*& l, CNumberDoubleEdit*& e) {
        auto* box = new CGroupBox(widget);
        box->setObjectName(group);
        box->setCheckable(true);
        auto* h = new QHBoxLayout(box);
        l = new QLabel(box);
        l->setObjectName(labelName);
        e = new CNumberDoubleEdit(box);
        e->setObjectName(editName);
        h->addWidget(l);
        h->addWidget(e);
        gridLayout->addWidget(box, row, 0);
        return box;
    };
    check_fixedCharCount = makeGroup(1, "check_fixedCharCount", "label_2", "edit_fixedCharCount", label_2, edit_fixedCharCount);
    check_min = makeGroup(2, "check_min", "label_3", "edit_min", label_3, edit_min);
    check_max = makeGroup(3, "check_max", "label_4", "edit_max", label_4, edit_max);
    gridLayout->setRowStretch(4, 1);
    gridLayout_3->addWidget(widget, 0, 0);
    notifyLanguage();

    SdkError error = 0;
    m_entity = std::dynamic_pointer_cast<KeyboardDataEntity>(QovDoc::createDatafeed(kDatafeedKeyboard, error));
    // Without the SDK's factory the page still edits a source of its own.
    if (m_entity == nullptr)
        m_entity = std::make_shared<KeyboardDataEntity>();
    KeyboardDataParam param = static_cast<const KeyboardDataParam&>(m_entity->getParam());
    param.strTip = tr("Please input string").toStdString();
    m_entity->changeParam(param);
    edit_fixedCharCount->setRange(1, 99999999, 0);
    edit_min->setRange(0, 99999999, 0);
    edit_max->setRange(0, 99999999, 0);
    present();
}

void VariantKeyboardWidget::notifyLanguage()
{
    label->setText(tr("Hint"));
    check_fixedCharCount->setTitle(tr("Fixed number of characters"));
    label_2->setText(tr("Number of characters"));
    check_min->setTitle(tr("Limit the minimum input value"));
    label_3->setText(tr("Minimum"));
    check_max->setTitle(tr("Limit the maximum input value"));
    label_4->setText(tr("Maximum"));
}

void VariantKeyboardWidget::present()
{
    const KeyboardDataParam param = static_cast<const KeyboardDataParam&>(m_entity->getParam());
    edit_tip->setText(QString::fromStdString(param.strTip));
    check_fixedCharCount->setChecked(param.bFix);
    edit_fixedCharCount->setValue(double(param.iTxtNum));
    check_min->setChecked(param.bMinValue);
    edit_min->setValue(double(param.ulMinValue));
    check_max->setChecked(param.bMaxValue);
    edit_max->setValue(double(param.ulMaxValue));
}

void VariantKeyboardWidget::fetch()
{
    KeyboardDataParam param = static_cast<const KeyboardDataParam&>(m_entity->getParam());
    param.strTip = edit_tip->text().toStdString();
    param.bFix = check_fixedCharCount->isChecked();
    param.iTxtNum = uint32_t(int32_t(edit_fixedCharCount->value()));
    param.bMinValue = check_min->isChecked();
    param.ulMinValue = uint64_t(edit_min->value());
    param.bMaxValue = check_max->isChecked();
    param.ulMaxValue = uint64_t(edit_max->value());
    m_entity->changeParam(param);
}
