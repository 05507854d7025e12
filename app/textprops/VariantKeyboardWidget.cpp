/*
 * Edits the prompt, character count and value limits of a source whose text is typed in. The
 * constructor obtains the entity, gives it a translated prompt and presents it; later present()
 * and fetch() carry the record to the widgets and back. Each limit is a switch plus a number, and
 * both halves are stored.
 */
#include "VariantKeyboardWidget.h"

#include "ui_VariantKeyboardWidget.h"

#include "qovlink/qovDoc.h"

VariantKeyboardWidget::VariantKeyboardWidget(QWidget* parent)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantKeyboardWidget>())
{
    ui->setupUi(this);

    SdkError error = 0;
    // The cast gives null both when the factory returns nothing and when it returns another type,
    // so the one test below covers both cases.
    m_entity = std::dynamic_pointer_cast<KeyboardDataEntity>(QovDoc::createDatafeed(kDatafeedKeyboard, error));
    // Without the SDK's factory the page still edits a source of its own.
    if (m_entity == nullptr)
        m_entity = std::make_shared<KeyboardDataEntity>();
    // Starting from the entity's own record changes the prompt alone and keeps its other defaults.
    KeyboardDataParam param = static_cast<const KeyboardDataParam&>(m_entity->getParam());
    param.strTip = tr("Please input string").toStdString();
    m_entity->changeParam(param);
    ui->edit_fixedCharCount->setRange(1, 99999999, 0);
    ui->edit_min->setRange(0, 99999999, 0);
    ui->edit_max->setRange(0, 99999999, 0);
    present();
}

VariantKeyboardWidget::~VariantKeyboardWidget() = default;

void VariantKeyboardWidget::notifyLanguage()
{
    ui->retranslateUi(this);
}

void VariantKeyboardWidget::present()
{
    const KeyboardDataParam param = static_cast<const KeyboardDataParam&>(m_entity->getParam());
    ui->edit_tip->setText(QString::fromStdString(param.strTip));
    ui->check_fixedCharCount->setChecked(param.bFix);
    ui->edit_fixedCharCount->setValue(double(param.iTxtNum));
    ui->check_min->setChecked(param.bMinValue);
    ui->edit_min->setValue(double(param.ulMinValue));
    ui->check_max->setChecked(param.bMaxValue);
    ui->edit_max->setValue(double(param.ulMaxValue));
}

void VariantKeyboardWidget::fetch()
{
    KeyboardDataParam param = static_cast<const KeyboardDataParam&>(m_entity->getParam());
    param.strTip = ui->edit_tip->text().toStdString();
    param.bFix = ui->check_fixedCharCount->isChecked();
    // The largest allowed count, 99999999, fits int32_t, so the step through the signed type loses
    // nothing but a fraction.
    param.iTxtNum = uint32_t(int32_t(ui->edit_fixedCharCount->value()));
    param.bMinValue = ui->check_min->isChecked();
    // The number is stored even while its switch is off, so a limit that is turned on again shows
    // its former value.
    param.ulMinValue = uint64_t(ui->edit_min->value());
    param.bMaxValue = ui->check_max->isChecked();
    param.ulMaxValue = uint64_t(ui->edit_max->value());
    m_entity->changeParam(param);
}
