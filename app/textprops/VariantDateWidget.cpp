/*
 * Edits one date element: which part of the date it prints, its offsets and the names used in
 * place of numbers. The constructor registers the radio buttons in m_choices by type code, creates
 * m_entity and shows it. present() copies the element into the widgets and fetch() writes them
 * back through changeParam(). A double click on a name list edits one name straight in the
 * element, with a fetch() before and a present() after it. The type codes tie radio button,
 * caption and sign page together.
 */
#include "VariantDateWidget.h"

#include "CustomValueDialog.h"
#include "ui_VariantDateWidget.h"
#include "widgets/CGroupBox.h"
#include "widgets/QObjectBlockSignal.h"
#include "widgets/uiHelpers.h"

#include <QListWidget>
#include <QSpinBox>

namespace {

struct Choice {
    int type;
    // Must equal the object name in the form. A name that findChild() does not find gives null,
    // and pushDateItem() then leaves that type out.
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
    : VariantEntityPage(parent), m_today(today.isValid() ? today : QDate::currentDate()),
      ui(std::make_unique<Ui::VariantDateWidget>())
{
    // on_type_clicked and on_list_clicked match no widget name: the form makes no by-name
    // connections and the slots are connected here.
    ui->setupUi(this);
    // A spin box clamps to its range, so the range is set before present() writes the offsets. A
    // stored -5 stays -5, while 120 would show as 99 and be fetched as 99.
    for (QSpinBox* spin : {ui->spin_offset_year, ui->spin_offset_month, ui->spin_offset_day})
        spin->setRange(-kOffsetLimit, kOffsetLimit);
    CGroupBox::setMyLayout(ui->groupBox);
    CGroupBox::setMyLayout(ui->group_offsetEnable);
    std::map<int, QRadioButton*> radios;
    for (const Choice& c : kChoices)
        radios[c.type] = findChild<QRadioButton*>(c.name);

    m_entity = std::make_shared<DateDataEntity>();
    const std::map<int, QWidget*> signs = {{3, ui->page_signYear},
                                           {DateElement::kMonthName, ui->page_signMonth},
                                           {DateElement::kDayName, ui->page_signDay},
                                           {DateElement::kWeekdayName, ui->page_signWeekday},
                                           {DateElement::kWeekOfYearName, ui->page_signWeekOfYear}};
    // A code that kChoices lacks yields a null button here and is skipped. Types without an entry
    // in signs get no page of names.
    for (int type : {1, 2, 3, 10, 11, 21, 22, 31, 32, 41, 51, 52}) {
        const auto sign = signs.find(type);
        pushDateItem(type, radios[type], sign == signs.end() ? nullptr : sign->second);
    }
    // Runs before present(), so that what it puts into the element is already there when the lists
    // are filled.
    initializeSignList();
    present();
    for (QListWidget* list :
         {ui->list_signYear, ui->list_signMonth, ui->list_signDay, ui->list_signWeekday, ui->list_signWeekOfYear})
        connect(list, &QListWidget::doubleClicked, this, &VariantDateWidget::on_list_clicked);
    connect(ui->btn_reset, &QAbstractButton::clicked, this, &VariantDateWidget::on_btn_reset_clicked);
}

VariantDateWidget::~VariantDateWidget() = default;

// Captions carry a sample from m_today where the type prints a plain number: for 15 March 2024,
// type 2 reads Year-24 and type 10 reads Month-3. The letter A marks types printed by name. An
// unlisted code shows as its number.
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
    ui->retranslateUi(this);
    // retranslateUi() puts the form's own captions back, so the sample captions have to be set
    // again after it.
    for (auto& choice : m_choices)
        choice.second.first->setText(choiceLabel(choice.first));
}

void VariantDateWidget::pushDateItem(int type, QRadioButton* radio, QWidget* sign)
{
    if (radio == nullptr)
        return;
    m_choices[type] = {radio, sign};
    radio->setText(choiceLabel(type));
    // on_type_clicked() reads this property from its sender to learn which type was clicked.
    radio->setProperty("type", type);
    // UniqueConnection keeps a button that is registered twice from calling the slot twice.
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
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // while each button is set. Afterwards just the button of the requested type is checked,
        // even if the buttons sit in different containers.
        radio->setAutoExclusive(false);
        radio->setChecked(choice.first == type);
        radio->setAutoExclusive(true);
    }
    ui->stackedWidget->setCurrentWidget(found->second.second ? found->second.second : ui->page_none);
}

void VariantDateWidget::on_type_clicked(bool)
{
    const QVariant type = sender() ? sender()->property("type") : QVariant();
    if (type.isValid())
        setCurrentElementType(type.toInt());
}

void VariantDateWidget::initializeSignList()
{
    // A second pointer to the same element: the call can change the element but cannot make
    // m_entity point elsewhere.
    std::shared_ptr<DateDataEntity> entity = m_entity;
    initializeVariantDateSign(entity);
}

void VariantDateWidget::present()
{
    const DateDataParam param = static_cast<const DateDataParam&>(m_entity->getParam());
    // Only the first element is shown; a record without elements shows type 1.
    const int type = param.elements.empty() ? 1 : param.elements.front().type;
    setCurrentElementType(type);
    ui->check_enableLeadingZero->setChecked(param.flags.leadingZero);
    ui->group_offsetEnable->setChecked(param.flags.enableShift);
    ui->spin_offset_year->setValue(param.dateShifts[0]);
    ui->spin_offset_month->setValue(param.dateShifts[1]);
    ui->spin_offset_day->setValue(param.dateShifts[2]);

    auto fill = [](QListWidget* list, const QString& key, const std::string* names, int count,
                   int (*entryOfRow)(int)) {
        list->clear();
        // Rows count from 0 and captions from 1: row 0 of the months reads "Month 1 = " followed
        // by the first name.
        for (int row = 0; row < count; ++row)
            list->addItem(key.arg(row + 1) + QString::fromStdString(names[entryOfRow(row)]));
    };
    auto same = [](int row) { return row; };
    fill(ui->list_signMonth, tr("Month %1 = "), param.monthStr, 12, same);
    fill(ui->list_signDay, tr("Day %1 = "), param.dayOfMonthStr, 31, same);
    // Weekday rows go through weekdayEntryOfRow() to reach their table entry, and
    // on_list_clicked() must use the same mapping. The extra tr() argument lets this caption be
    // translated apart from the identical one for days of the month.
    fill(ui->list_signWeekday, tr("Day %1 = ", "weekday"), param.weekdayStr, 7, &VariantDateWidget::weekdayEntryOfRow);
    fill(ui->list_signWeekOfYear, tr("Week %1 = "), param.weekOfYearStr, 53, same);
}

void VariantDateWidget::fetch()
{
    // Starts from the element's current parameters, so the name tables, which this method does not
    // read from the lists, survive the write.
    DateDataParam param = static_cast<const DateDataParam&>(m_entity->getParam());
    // The list is rebuilt with the checked type alone; if no button is checked it stays empty.
    param.elements.clear();
    for (const auto& choice : m_choices) {
        if (choice.second.first->isChecked()) {
            DateElement element;
            element.type = uint8_t(choice.first);
            param.elements.push_back(element);
            break;
        }
    }
    param.flags.leadingZero = ui->check_enableLeadingZero->isChecked() ? 1 : 0;
    param.flags.enableShift = ui->group_offsetEnable->isChecked() ? 1 : 0;
    param.dateShifts[0] = ui->spin_offset_year->value();
    param.dateShifts[1] = ui->spin_offset_month->value();
    param.dateShifts[2] = ui->spin_offset_day->value();
    m_entity->changeParam(param);
}

void VariantDateWidget::on_list_clicked(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    CustomValueDialog dialog(this);
    dialog.setWindowTitle(tr("Field modification"));
    // Saves pending choices and offsets first; otherwise the present() at the end would set those
    // widgets back to the element's older values.
    fetch();
    DateDataParam param = static_cast<const DateDataParam&>(m_entity->getParam());
    const int row = index.row();
    // Points into the local copy param, so nothing reaches the element until the dialog is
    // accepted and changeParam() runs. The row limits match the table sizes that present() fills
    // from.
    std::string* name = nullptr;
    QObject* list = sender();
    if (list == ui->list_signMonth && row < 12)
        name = &param.monthStr[row];
    else if (list == ui->list_signWeekday && row < 7)
        name = &param.weekdayStr[weekdayEntryOfRow(row)];
    else if (list == ui->list_signDay && row < 31)
        name = &param.dayOfMonthStr[row];
    else if (list == ui->list_signWeekOfYear && row < 53)
        name = &param.weekOfYearStr[row];
    if (name == nullptr)
        return;
    dialog.setInputReadonly(1, true);
    // The first value is the row number as the list shows it, counted from 1, and the second is
    // the current name.
    dialog.setParam(QString::number(row + 1), QString::fromStdString(*name));
    if (dialog.exec() != QDialog::Accepted)
        return;
    *name = dialog.getDestination().toStdString();
    m_entity->changeParam(param);
    present();
}

void VariantDateWidget::on_btn_reset_clicked()
{
    // Only the spin boxes change here; the element keeps its old offsets until the next fetch(),
    // and the offset group's check stays as it is.
    ui->spin_offset_year->setValue(0);
    ui->spin_offset_month->setValue(0);
    ui->spin_offset_day->setValue(0);
}
