#include "VariantDateWidget.h"

#include "CCheckBox.h"
#include "CGroupBox.h"
#include "CRadioButton.h"
#include "CustomValueDialog.h"
#include "QObjectBlockSignal.h"
#include "uiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Choice {
    int type;
    const char* name;
};

// Form order of the radio buttons.
const Choice kChoices[] = {
    {DateElement::kYear, "radio_yearLong"},        {DateElement::kYear2, "radio_yearShort"},
    {3, "radio_yearSign"},                         {DateElement::kMonth, "radio_month"},
    {DateElement::kMonthName, "radio_monthSign"},  {DateElement::kDay, "radio_day"},
    {DateElement::kDayName, "radio_daySign"},      {DateElement::kDayOfYear, "radio_dayofyear"},
    {DateElement::kWeekday, "radio_weekday"},      {DateElement::kWeekdayName, "radio_weekdaySign"},
    {DateElement::kWeekOfYear, "radio_weekofyear"}, {DateElement::kWeekOfYearName, "radio_weekofyearSign"},
};

// Offsets go both ways: a date some days back is as common as one ahead.
constexpr int kOffsetLimit = 99;

}  // namespace

VariantDateWidget::VariantDateWidget(QWidget* parent, const QDate& today)
    : VariantEntityPage(parent), m_today(today.isValid() ? today : QDate::currentDate())
{
    setObjectName("VariantDateWidget");
    resize(418, 431);
    auto* gridLayout = new QGridLayout(this);
    groupBox = new CGroupBox(this);
    groupBox->setObjectName("groupBox");
    auto* verticalLayout = new QVBoxLayout(groupBox);
    std::map<int, QRadioButton*> radios;
    for (const Choice& c : kChoices) {
        auto* radio = new CRadioButton(groupBox);
        radio->setObjectName(c.name);
        verticalLayout->addWidget(radio);
        radios[c.type] = radio;
    }
    radios[DateElement::kYear]->setChecked(true);
    verticalLayout->addStretch();
    gridLayout->addWidget(groupBox, 0, 0);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName("stackedWidget");
    auto makeSignPage = [this](const char* pageName, const char* listName, QListWidget*& list) {
        auto* page = new QWidget(stackedWidget);
        page->setObjectName(pageName);
        auto* g = new QGridLayout(page);
        list = new QListWidget(page);
        list->setObjectName(listName);
        g->addWidget(list, 0, 0);
        stackedWidget->addWidget(page);
        return page;
    };
    QWidget* page_signYear = makeSignPage("page_signYear", "list_signYear", list_signYear);
    QWidget* page_signMonth = makeSignPage("page_signMonth", "list_signMonth", list_signMonth);
    QWidget* page_signWeekday = makeSignPage("page_signWeekday", "list_signWeekday", list_signWeekday);
    QWidget* page_signDay = makeSignPage("page_signDay", "list_signDay", list_signDay);
    QWidget* page_signWeekOfYear = makeSignPage("page_signWeekOfYear", "list_signWeekOfYear", list_signWeekOfYear);
    page_none = new QWidget(stackedWidget);
    page_none->setObjectName("page_none");
    stackedWidget->addWidget(page_none);
    gridLayout->addWidget(stackedWidget, 0, 1);

    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* leadRow = new QHBoxLayout(widget);
    check_enableLeadingZero = new CCheckBox(widget);
    check_enableLeadingZero->setObjectName("check_enableLeadingZero");
    leadRow->addWidget(check_enableLeadingZero);
    gridLayout->addWidget(widget, 1, 0, 1, 2);

    group_offsetEnable = new CGroupBox(this);
    group_offsetEnable->setObjectName("group_offsetEnable");
    group_offsetEnable->setCheckable(true);
    group_offsetEnable->setChecked(false);
    auto* gridLayout_2 = new QGridLayout(group_offsetEnable);
    auto makeSpin = [this](const char* name) {
        auto* s = new QSpinBox(group_offsetEnable);
        s->setObjectName(name);
        s->setRange(-kOffsetLimit, kOffsetLimit);
        s->setSingleStep(1);
        return s;
    };
    label = new QLabel(group_offsetEnable);
    label->setObjectName("label");
    spin_offset_year = makeSpin("spin_offset_year");
    label_2 = new QLabel(group_offsetEnable);
    label_2->setObjectName("label_2");
    spin_offset_month = makeSpin("spin_offset_month");
    label_3 = new QLabel(group_offsetEnable);
    label_3->setObjectName("label_3");
    spin_offset_day = makeSpin("spin_offset_day");
    btn_reset = new QToolButton(group_offsetEnable);
    btn_reset->setObjectName("btn_reset");
    gridLayout_2->addWidget(label, 0, 0);
    gridLayout_2->addWidget(spin_offset_year, 0, 1);
    gridLayout_2->addWidget(label_2, 0, 3);
    gridLayout_2->addWidget(spin_offset_month, 0, 4);
    gridLayout_2->addWidget(label_3, 0, 6);
    gridLayout_2->addWidget(spin_offset_day, 0, 7);
    gridLayout_2->addWidget(btn_reset, 0, 9);
    gridLayout->addWidget(group_offsetEnable, 2, 0, 1, 2);
    CGroupBox::setMyLayout(groupBox);
    CGroupBox::setMyLayout(group_offsetEnable);

    m_entity = std::make_shared<DateDataEntity>();
    const std::map<int, QWidget*> signs = {
        {3, page_signYear}, {DateElement::kMonthName, page_signMonth}, {DateElement::kDayName, page_signDay},
        {DateElement::kWeekdayName, page_signWeekday}, {DateElement::kWeekOfYearName, page_signWeekOfYear}};
    for (int type : {1, 2, 3, 10, 11, 21, 22, 31, 32, 41, 51, 52}) {
        const auto sign = signs.find(type);
        pushDateItem(type, radios[type], sign == signs.end() ? nullptr : sign->second);
    }
    notifyLanguage();
    initializeSignList();
    present();
    for (QListWidget* list : {list_signYear, list_signMonth, list_signDay, list_signWeekday, list_signWeekOfYear})
        connect(list, &QListWidget::doubleClicked, this, &VariantDateWidget::on_list_clicked);
}

QString VariantDateWidget::choiceLabel(int type) const
{
    switch (type) {
    case 1: return QString("%1-%2").arg(tr("Year")).arg(m_today.year());
    case 2: return QString("%1-%2").arg(tr("Year")).arg(m_today.year() % 100);
    case 3: return QString("%1-A").arg(tr("Year"));
    case 10: return QString("%1-%2").arg(tr("Month")).arg(m_today.month());
    case 11: return QString("%1-A").arg(tr("Month"));
    case 21: return QString("%1-%2").arg(tr("Day")).arg(m_today.day());
    case 22: return QString("%1-A").arg(tr("Day"));
    case 31: return tr("Weekday");
    case 32: return QString("%1-A").arg(tr("Weekday"));
    case 41: return tr("Day of year");
    case 51: return tr("Week of year");
    case 52: return QString("%1-A").arg(tr("Week of year"));
    default: return QString::number(type);
    }
}

void VariantDateWidget::notifyLanguage()
{
    groupBox->setTitle(tr("Date type"));
    check_enableLeadingZero->setText(tr("Use leading zeros"));
    group_offsetEnable->setTitle(tr("Date offset"));
    label->setText(tr("Year offset"));
    label_2->setText(tr("Month offset"));
    label_3->setText(tr("Day offset"));
    btn_reset->setText(tr("Reset"));
    for (auto& choice : m_choices)
        choice.second.first->setText(choiceLabel(choice.first));
}

void VariantDateWidget::pushDateItem(int type, QRadioButton* radio, QWidget* sign)
{
    if (radio == nullptr)
        return;
    m_choices[type] = {radio, sign};
    radio->setText(choiceLabel(type));
    radio->setProperty("type", type);
    connect(radio, &QAbstractButton::clicked, this, &VariantDateWidget::on_type_clicked, Qt::UniqueConnection);
}

void VariantDateWidget::setCurrentElementType(int type)
{
    // An unlisted type keeps the previous choice checked and its sign page shown.
    const auto found = m_choices.find(type);
    if (found == m_choices.end())
        return;
    for (auto& choice : m_choices) {
        QRadioButton* radio = choice.second.first;
        QObjectBlockSignal block(radio);
        radio->setAutoExclusive(false);
        radio->setChecked(choice.first == type);
        radio->setAutoExclusive(true);
    }
    stackedWidget->setCurrentWidget(found->second.second ? found->second.second : page_none);
}

void VariantDateWidget::on_type_clicked(bool)
{
    const QVariant type = sender() ? sender()->property("type") : QVariant();
    if (type.isValid())
        setCurrentElementType(type.toInt());
}

void VariantDateWidget::initializeSignList()
{
    std::shared_ptr<DateDataEntity> entity = m_entity;
    initializeVariantDateSign(entity);
}

void VariantDateWidget::present()
{
    const DateDataParam param = static_cast<const DateDataParam&>(m_entity->getParam());
    const int type = param.elements.empty() ? 1 : param.elements.front().type;
    setCurrentElementType(type);
    check_enableLeadingZero->setChecked(param.flags.leadingZero);
    group_offsetEnable->setChecked(param.flags.enableShift);
    spin_offset_year->setValue(param.dateShifts[0]);
    spin_offset_month->setValue(param.dateShifts[1]);
    spin_offset_day->setValue(param.dateShifts[2]);

    auto fill = [](QListWidget* list, const char* key, const std::string* names, int count,
                   int (*entryOfRow)(int)) {
        list->clear();
        for (int row = 0; row < count; ++row)
            list->addItem(QString(key).arg(row + 1)
                          + QString::fromStdString(names[entryOfRow(row)]));
    };
    auto same = [](int row) { return row; };
    fill(list_signMonth, "Month %1 = ", param.monthStr, 12, same);
    fill(list_signDay, "Day %1 = ", param.dayOfMonthStr, 31, same);
    fill(list_signWeekday, "Day %1 = ", param.weekdayStr, 7, &VariantDateWidget::weekdayEntryOfRow);
    fill(list_signWeekOfYear, "Week %1 = ", param.weekOfYearStr, 53, same);
}

void VariantDateWidget::fetch()
{
    DateDataParam param = static_cast<const DateDataParam&>(m_entity->getParam());
    param.elements.clear();
    for (const auto& choice : m_choices) {
        if (choice.second.first->isChecked()) {
            DateElement element;
            element.type = uint8_t(choice.first);
            param.elements.push_back(element);
            break;
        }
    }
    param.flags.leadingZero = check_enableLeadingZero->isChecked() ? 1 : 0;
    param.flags.enableShift = group_offsetEnable->isChecked() ? 1 : 0;
    param.dateShifts[0] = spin_offset_year->value();
    param.dateShifts[1] = spin_offset_month->value();
    param.dateShifts[2] = spin_offset_day->value();
    m_entity->changeParam(param);
}

void VariantDateWidget::on_list_clicked(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    CustomValueDialog dialog(this);
    dialog.setWindowTitle(tr("Field modification"));
    fetch();
    DateDataParam param = static_cast<const DateDataParam&>(m_entity->getParam());
    const int row = index.row();
    std::string* name = nullptr;
    QObject* list = sender();
    if (list == list_signMonth && row < 12)
        name = &param.monthStr[row];
    else if (list == list_signWeekday && row < 7)
        name = &param.weekdayStr[weekdayEntryOfRow(row)];
    else if (list == list_signDay && row < 31)
        name = &param.dayOfMonthStr[row];
    else if (list == list_signWeekOfYear && row < 53)
        name = &param.weekOfYearStr[row];
    if (name == nullptr)
        return;
    dialog.setInputReadonly(1, true);
    dialog.setParam(QString::number(row + 1), QString::fromStdString(*name));
    if (dialog.exec() != QDialog::Accepted)
        return;
    *name = dialog.getDestination().toStdString();
    m_entity->changeParam(param);
    present();
}
