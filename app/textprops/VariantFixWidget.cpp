/*
 * Edits a source that is either a text or a line break, stored as kind 0 or 1 beside the content.
 * The constructor gives the entity a first record and presents it; after that present() fills the
 * widgets from the record and fetch() builds a new record from them.
 */
#include "VariantFixWidget.h"

#include "ui_VariantFixWidget.h"
#include "widgets/CGroupBox.h"
#include "widgets/QObjectBlockSignal.h"

VariantFixWidget::VariantFixWidget(QWidget* parent)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantFixWidget>())
{
    ui->setupUi(this);
    CGroupBox::setMyLayout(ui->groupBox);

    m_entity = std::make_shared<FixedDataEntity>();
    // The entity gets its starting text before present(), so the page opens with TEXT and the text
    // choice checked.
    FixedDataParam param;
    param.content = L"TEXT";
    param.fixedType = 0;
    m_entity->changeParam(param);
    present();
}

VariantFixWidget::~VariantFixWidget() = default;

void VariantFixWidget::notifyLanguage()
{
    ui->retranslateUi(this);
}

void VariantFixWidget::present()
{
    QObjectBlockSignal blockText(ui->radio_text);
    QObjectBlockSignal blockBreak(ui->radio_breakLine);
    const FixedDataParam param = static_cast<const FixedDataParam&>(m_entity->getParam());
    ui->edit_content->setText(QString::fromStdWString(param.content));
    // A stored kind other than 0 and 1 shows neither choice: exclusivity would force one.
    ui->radio_text->setAutoExclusive(false);
    ui->radio_breakLine->setAutoExclusive(false);
    // With exclusivity off, setChecked(false) really clears a checked button; an exclusive group
    // would ignore it.
    ui->radio_text->setChecked(param.fixedType == 0);
    ui->radio_breakLine->setChecked(param.fixedType == 1);
    ui->radio_text->setAutoExclusive(true);
    ui->radio_breakLine->setAutoExclusive(true);
}

void VariantFixWidget::fetch()
{
    FixedDataParam param;
    param.content = ui->edit_content->text().toStdWString();
    // The content is stored for a line break too, so switching back to text finds it again.
    param.fixedType = ui->radio_text->isChecked() ? 0 : 1;
    m_entity->changeParam(param);
}
