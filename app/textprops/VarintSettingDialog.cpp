#include "VarintSettingDialog.h"

#include "CApp.h"
#include "CGroupBox.h"
#include "CRadioButton.h"
#include "QObjectBlockSignal.h"
#include "Translate.h"
#include "VariantBaseWidget.h"
#include "VariantDateWidget.h"
#include "VariantFileWidget.h"
#include "VariantFixWidget.h"
#include "VariantSerialNumberWidget.h"
#include "VariantTimeWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

VarintSettingDialog::VarintSettingDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString())
{
    setObjectName("VarintSettingDialog");
    resize(502, 332);
    auto* grid = new QGridLayout(this);
    groupBox_21 = new CGroupBox(this);
    groupBox_21->setObjectName("groupBox_21");
    auto* typeGrid = new QGridLayout(groupBox_21);
    typeGrid->setContentsMargins(0, 0, 0, 9);
    widget_type = new QWidget(groupBox_21);
    widget_type->setObjectName("widget_type");
    typeGrid->addWidget(widget_type, 0, 0);
    typeGrid->setRowStretch(1, 1);
    grid->addWidget(groupBox_21, 0, 0);

    groupBox_2 = new CGroupBox(this);
    groupBox_2->setObjectName("groupBox_2");
    groupBox_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* containerGrid = new QGridLayout(groupBox_2);
    containerGrid->setContentsMargins(0, 0, 0, 0);
    widget_container = new QStackedWidget(groupBox_2);
    widget_container->setObjectName("widget_container");
    widget_container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    containerGrid->addWidget(widget_container, 0, 0);
    grid->addWidget(groupBox_2, 0, 1);

    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* buttons = new QHBoxLayout(widget);
    buttons->addSpacerItem(new QSpacerItem(301, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btn_ok = new QPushButton(widget);
    btn_ok->setObjectName("btn_ok");
    btn_cancel = new QPushButton(widget);
    btn_cancel->setObjectName("btn_cancel");
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    grid->addWidget(widget, 1, 0, 1, 2);

    m_typeLayout = new QVBoxLayout(widget_type);
    connect(btn_ok, &QPushButton::clicked, this, &VarintSettingDialog::on_btn_ok_clicked);
    connect(btn_cancel, &QPushButton::clicked, this, &VarintSettingDialog::on_btn_cancel_clicked);
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &VarintSettingDialog::onNotifyLanguage);
    setupStyleSheet();
    notifyLanguage();

    pushWidget(kDatafeedFixed, new VariantFixWidget(nullptr));
    pushWidget(kDatafeedSequence, new VariantSerialNumberWidget(nullptr));
    pushWidget(kDatafeedDate, new VariantDateWidget(nullptr));
    pushWidget(kDatafeedTime, new VariantTimeWidget(nullptr));
    pushWidget(kDatafeedFile, new VariantFileWidget(nullptr));
    setCurrentWidgetType(kDatafeedFixed);
}

void VarintSettingDialog::notifyLanguage()
{
    setWindowTitle(tr("Variable elements"));
    btn_ok->setText(tr("Confirm"));
    btn_cancel->setText(tr("Cancel"));
    for (auto& entry : m_pages)
        entry.second.second->setText(Translate::variantTypeString(entry.first));
}

void VarintSettingDialog::pushWidget(DatafeedType type, VariantBaseWidget* page)
{
    if (m_pages.count(type) != 0 || page == nullptr)
        return;
    auto* radio = new CRadioButton(widget_type);
    m_typeLayout->addWidget(radio);
    radio->setText(Translate::variantTypeString(type));
    radio->setProperty("type", int(type));
    connect(radio, &QAbstractButton::clicked, this, &VarintSettingDialog::on_type_changed);
    m_pages[type] = {page, radio};
    widget_container->addWidget(page);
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
        radio->setAutoExclusive(false);
        radio->setChecked(entry.first == type);
        radio->setAutoExclusive(true);
    }
    widget_container->setCurrentWidget(found->second.first);
}

VariantBaseWidget* VarintSettingDialog::currentWidget() const
{
    return qobject_cast<VariantBaseWidget*>(widget_container->currentWidget());
}

void VarintSettingDialog::on_type_changed(bool)
{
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
    std::shared_ptr<DatafeedEntity> copy = page->getEntity()->clone();
    if (copy != nullptr)
        copy->initialize();
    return copy;
}

void VarintSettingDialog::on_btn_ok_clicked()
{
    if (VariantBaseWidget* page = currentWidget())
        page->fetch();
    accept();
}

void VarintSettingDialog::on_btn_cancel_clicked()
{
    reject();
}
