#include "VariantTimeWidget.h"

#include "CCheckBox.h"
#include "CGroupBox.h"
#include "CRadioButton.h"
#include "CustomValueDialog.h"
#include "QObjectBlockSignal.h"

#include <QGridLayout>
#include <QListWidget>
#include <QTime>
#include <QVBoxLayout>

VariantTimeWidget::VariantTimeWidget(QWidget* parent) : VariantEntityPage(parent)
{
    setObjectName("VariantTimeWidget");
    resize(252, 274);
    auto* gridLayout = new QGridLayout(this);
    groupBox = new CGroupBox(this);
    groupBox->setObjectName("groupBox");
    auto* verticalLayout = new QVBoxLayout(groupBox);
    auto makeRadio = [this, verticalLayout](const char* name) {
        auto* r = new CRadioButton(groupBox);
        r->setObjectName(name);
        verticalLayout->addWidget(r);
        return r;
    };
    radio_hourLong = makeRadio("radio_hourLong");
    radio_hourShort = makeRadio("radio_hourShort");
    radio_minute = makeRadio("radio_minute");
    radio_second = makeRadio("radio_second");
    radio_periodSign = makeRadio("radio_periodSign");
    radio_hourLong->setChecked(true);
    verticalLayout->addStretch();
    gridLayout->addWidget(groupBox, 0, 0);
    list_signPeriod = new QListWidget(this);
    list_signPeriod->setObjectName("list_signPeriod");
    gridLayout->addWidget(list_signPeriod, 0, 1);
    gridLayout->setColumnStretch(2, 1);
    check_enableLeadZero = new CCheckBox(this);
    check_enableLeadZero->setObjectName("check_enableLeadZero");
    gridLayout->addWidget(check_enableLeadZero, 1, 0, 1, 2);
    CGroupBox::setMyLayout(groupBox);
    notifyLanguage();

    m_entity = std::make_shared<TimeDataEntity>();
    pushTimeItem(1, radio_hourLong, nullptr);
    pushTimeItem(2, radio_hourShort, nullptr);
    pushTimeItem(11, radio_minute, nullptr);
    pushTimeItem(21, radio_second, nullptr);
    pushTimeItem(3, radio_periodSign, list_signPeriod);
    present();
    connect(list_signPeriod, &QListWidget::doubleClicked, this, &VariantTimeWidget::on_list_clicked);
}

void VariantTimeWidget::notifyLanguage()
{
    groupBox->setTitle(tr("Time type"));
    radio_hourLong->setText(tr("Hours - 24"));
    radio_hourShort->setText(tr("Hours - 12"));
    radio_minute->setText(tr("Minute"));
    radio_second->setText(tr("Seconds"));
    radio_periodSign->setText(tr("Period"));
    check_enableLeadZero->setText(tr("Use leading zeros"));
}

void VariantTimeWidget::pushTimeItem(int type, QRadioButton* radio, QWidget* companion)
{
    if (radio == nullptr)
        return;
    m_choices[type] = {radio, companion};
    radio->setProperty("type", type);
    connect(radio, &QAbstractButton::clicked, this, &VariantTimeWidget::on_type_clicked, Qt::UniqueConnection);
}

void VariantTimeWidget::setCurrentElementType(int type)
{
    // An unlisted type keeps the previous choice checked; no companion is shown for it.
    const bool listed = m_choices.count(type) != 0;
    for (auto& choice : m_choices) {
        QRadioButton* radio = choice.second.first;
        QObjectBlockSignal block(radio);
        if (listed) {
            radio->setAutoExclusive(false);
            radio->setChecked(choice.first == type);
            radio->setAutoExclusive(true);
        }
        if (choice.second.second)
            choice.second.second->hide();
    }
    if (listed && m_choices[type].second)
        m_choices[type].second->show();
}

void VariantTimeWidget::on_type_clicked(bool)
{
    const QVariant type = sender() ? sender()->property("type") : QVariant();
    if (type.isValid())
        setCurrentElementType(type.toInt());
}

QString VariantTimeWidget::periodString(int hour)
{
    return QString("%1==>%2")
        .arg(QTime(hour % 24, 0).toString("HH:mm"), QTime((hour + 1) % 24, 0).toString("HH:mm"));
}

void VariantTimeWidget::present()
{
    const TimeDataParam param = static_cast<const TimeDataParam&>(m_entity->getParam());
    setCurrentElementType(param.elements.empty() ? 1 : param.elements.front().type);
    check_enableLeadZero->setChecked(param.flags.leadingZero);
    list_signPeriod->clear();
    for (int hour = 0; hour < 24; ++hour)
        list_signPeriod->addItem(QString("%1 = ").arg(periodString(hour))
                                 + QString::fromStdString(param.timeHourStr[hour]));
}

void VariantTimeWidget::fetch()
{
    TimeDataParam param = static_cast<const TimeDataParam&>(m_entity->getParam());
    param.elements.clear();
    for (const auto& choice : m_choices) {
        if (choice.second.first->isChecked()) {
            TimeElement element;
            element.type = uint8_t(choice.first);
            param.elements.push_back(element);
            break;
        }
    }
    param.flags.leadingZero = check_enableLeadZero->isChecked() ? 1 : 0;
    m_entity->changeParam(param);
}

void VariantTimeWidget::on_list_clicked(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    CustomValueDialog dialog(this);
    dialog.setWindowTitle(tr("Field modification"));
    fetch();
    TimeDataParam param = static_cast<const TimeDataParam&>(m_entity->getParam());
    const int row = index.row();
    if (row > 23)
        return;
    dialog.setInputReadonly(1, true);
    dialog.setParam(periodString(row), QString::fromStdString(param.timeHourStr[row]));
    if (dialog.exec() != QDialog::Accepted)
        return;
    param.timeHourStr[row] = dialog.getDestination().toStdString();
    m_entity->changeParam(param);
    present();
}
