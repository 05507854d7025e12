/*
 * Lets the operator pick a data-source kind and fill in its settings page, then builds an element
 * from that page. m_pages ties each kind to its page and radio button, while the stacked widget
 * holds which page is current. setParam loads an element into the page's own entity, OK fetches
 * the controls into the page, and getParam clones the entity. Call getParam after exec has
 * returned Accepted, since it reads the entity and not the controls.
 */
#include "VarintSettingDialog.h"

#include "VariantBaseWidget.h"
#include "VariantDateWidget.h"
#include "VariantFileWidget.h"
#include "VariantFixWidget.h"
#include "VariantSerialNumberWidget.h"
#include "VariantTimeWidget.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "ui_VarintSettingDialog.h"
#include "widgets/CRadioButton.h"
#include "widgets/QObjectBlockSignal.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

VarintSettingDialog::VarintSettingDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::VarintSettingDialog>())
{
    // The kind buttons are made here and reach on_type_changed by hand; the two buttons below
    // are connected in code too, so that setupUi has no by-name connections to make.
    ui->setupUi(this);
    // pushWidget adds to this layout, so it must exist before the first page is registered.
    m_typeLayout = new QVBoxLayout(ui->widget_type);
    connect(ui->btn_ok, &QPushButton::clicked, this, &VarintSettingDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &VarintSettingDialog::on_btn_cancel_clicked);
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &VarintSettingDialog::onNotifyLanguage);
    setupStyleSheet();

    pushWidget(kDatafeedFixed, new VariantFixWidget(nullptr));
    pushWidget(kDatafeedSequence, new VariantSerialNumberWidget(nullptr));
    pushWidget(kDatafeedDate, new VariantDateWidget(nullptr));
    pushWidget(kDatafeedTime, new VariantTimeWidget(nullptr));
    pushWidget(kDatafeedFile, new VariantFileWidget(nullptr));
    setCurrentWidgetType(kDatafeedFixed);
}

// Defined here because unique_ptr needs the complete Ui::VarintSettingDialog to delete it, and the
// header only declares that class.
VarintSettingDialog::~VarintSettingDialog() = default;

void VarintSettingDialog::notifyLanguage()
{
    ui->retranslateUi(this);
    // The radio texts are set in code, so retranslateUi does not reach them.
    for (auto& entry : m_pages)
        entry.second.second->setText(Translate::variantTypeString(entry.first));
}

void VarintSettingDialog::pushWidget(DatafeedType type, VariantBaseWidget* page)
{
    if (m_pages.count(type) != 0 || page == nullptr)
        return;
    auto* radio = new CRadioButton(ui->widget_type);
    m_typeLayout->addWidget(radio);
    radio->setText(Translate::variantTypeString(type));
    radio->setProperty("type", int(type));
    // setChecked does not emit clicked, so setCurrentWidgetType does not come back through this
    // slot.
    connect(radio, &QAbstractButton::clicked, this, &VarintSettingDialog::on_type_changed);
    m_pages[type] = {page, radio};
    // The stacked widget becomes the parent of the page and deletes it with the dialog.
    ui->widget_container->addWidget(page);
}

bool VarintSettingDialog::hasPage(DatafeedType type) const
{
    return m_pages.count(type) != 0;
}

void VarintSettingDialog::setCurrentWidgetType(DatafeedType type)
{
    const auto found = m_pages.find(type);
    if (found == m_pages.end())
        return;
    for (auto& entry : m_pages) {
        QRadioButton* radio = entry.second.second;
        QObjectBlockSignal block(radio);
        // A checked auto-exclusive button in a group ignores setChecked(false), so exclusivity is
        // lifted while the state is written and restored afterwards.
        radio->setAutoExclusive(false);
        radio->setChecked(entry.first == type);
        radio->setAutoExclusive(true);
    }
    ui->widget_container->setCurrentWidget(found->second.first);
}

VariantBaseWidget* VarintSettingDialog::currentWidget() const
{
    return qobject_cast<VariantBaseWidget*>(ui->widget_container->currentWidget());
}

void VarintSettingDialog::on_type_changed(bool)
{
    // sender() is null when the slot is called directly; then nothing changes.
    const QVariant type = sender() ? sender()->property("type") : QVariant();
    if (type.isValid())
        setCurrentWidgetType(DatafeedType(type.toInt()));
}

void VarintSettingDialog::setParam(std::shared_ptr<DatafeedEntity> element)
{
    if (element == nullptr)
        return;
    setCurrentWidgetType(element->type());
    VariantBaseWidget* page = currentWidget();
    if (page == nullptr)
        return;
    std::shared_ptr<DatafeedEntity> working = page->getEntity();
    // For a kind without a page, setCurrentWidgetType left the earlier page in place; the type
    // test keeps that page from taking foreign parameters.
    if (working == nullptr || working->type() != element->type())
        return;
    working->changeParam(element->getParam());
    // What the source refuses still shows; the page does not validate.
    working->initialize();
    page->present();
}

std::shared_ptr<DatafeedEntity> VarintSettingDialog::getParam()
{
    VariantBaseWidget* page = currentWidget();
    if (page == nullptr || page->getEntity() == nullptr)
        return nullptr;
    // A clone is handed out, so the caller's element stays apart from the entity the page works
    // on.
    std::shared_ptr<DatafeedEntity> copy = page->getEntity()->clone();
    if (copy != nullptr)
        copy->initialize();
    return copy;
}

void VarintSettingDialog::on_btn_ok_clicked()
{
    // getParam reads the page's entity, so the controls must be fetched before accept ends exec.
    if (VariantBaseWidget* page = currentWidget())
        page->fetch();
    accept();
}

void VarintSettingDialog::on_btn_cancel_clicked()
{
    reject();
}
