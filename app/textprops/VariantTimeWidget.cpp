/*
 * Edits a source that gives one part of the time, or a custom text for each hour of the day. Each
 * radio button is registered under a type number, and a click finds its type again through a
 * property on the button. present() and fetch() carry the record to the widgets and back, while a
 * double click on an hour row edits that hour's text and stores it at once.
 */
#include "VariantTimeWidget.h"

#include "CustomValueDialog.h"
#include "ui_VariantTimeWidget.h"
#include "widgets/CGroupBox.h"
#include "widgets/QObjectBlockSignal.h"

#include <QListWidget>
#include <QTime>

VariantTimeWidget::VariantTimeWidget(QWidget* parent)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantTimeWidget>())
{
    // on_type_clicked and on_list_clicked match no widget name: the form makes no by-name
    // connections and both are connected here.
    ui->setupUi(this);
    CGroupBox::setMyLayout(ui->groupBox);

    m_entity = std::make_shared<TimeDataEntity>();
    // The choices have to be registered before present(), which can only check a type that it
    // finds among them.
    pushTimeItem(1, ui->radio_hourLong, nullptr);
    pushTimeItem(2, ui->radio_hourShort, nullptr);
    pushTimeItem(11, ui->radio_minute, nullptr);
    pushTimeItem(21, ui->radio_second, nullptr);
    pushTimeItem(3, ui->radio_periodSign, ui->list_signPeriod);
    present();
    connect(ui->list_signPeriod, &QListWidget::doubleClicked, this, &VariantTimeWidget::on_list_clicked);
}

VariantTimeWidget::~VariantTimeWidget() = default;

void VariantTimeWidget::notifyLanguage()
{
    // The hour rows hold only clock times and stored texts, so they need no rebuilding for a new
    // language.
    ui->retranslateUi(this);
}

void VariantTimeWidget::pushTimeItem(int type, QRadioButton* radio, QWidget* companion)
{
    if (radio == nullptr)
        return;
    // Registering a type again replaces its entry.
    m_choices[type] = {radio, companion};
    radio->setProperty("type", type);
    // Qt::UniqueConnection keeps a button that is registered twice from calling the slot twice per
    // click.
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
            // Exclusivity is lifted for one button at a time, so setChecked(false) can clear it.
            // When the loop ends, only the button of the wanted type is checked.
            radio->setAutoExclusive(false);
            radio->setChecked(choice.first == type);
            radio->setAutoExclusive(true);
        }
        if (choice.second.second)
            choice.second.second->hide();
    }
    // The test of listed comes first because the subscript would otherwise add an empty entry for
    // an unknown type.
    if (listed && m_choices[type].second)
        m_choices[type].second->show();
}

void VariantTimeWidget::on_type_clicked(bool)
{
    // A call that comes from no signal has no sender; the invalid property then leaves the choice
    // as it is.
    const QVariant type = sender() ? sender()->property("type") : QVariant();
    if (type.isValid())
        setCurrentElementType(type.toInt());
}

QString VariantTimeWidget::periodString(int hour)
{
    // The remainder closes the day: hour 23 gives 23:00==>00:00.
    return QString("%1==>%2")
        .arg(QTime(hour % 24, 0).toString("HH:mm"), QTime((hour + 1) % 24, 0).toString("HH:mm"));
}

void VariantTimeWidget::present()
{
    const TimeDataParam param = static_cast<const TimeDataParam&>(m_entity->getParam());
    // A record without elements is shown as type 1; with several elements, only the first counts.
    setCurrentElementType(param.elements.empty() ? 1 : param.elements.front().type);
    ui->check_enableLeadZero->setChecked(param.flags.leadingZero);
    ui->list_signPeriod->clear();
    for (int hour = 0; hour < 24; ++hour)
        ui->list_signPeriod->addItem(QString("%1 = ").arg(periodString(hour))
                                 + QString::fromStdString(param.timeHourStr[hour]));
}

void VariantTimeWidget::fetch()
{
    TimeDataParam param = static_cast<const TimeDataParam&>(m_entity->getParam());
    // The stored list ends up with at most one element, since the loop stops at the first checked
    // button.
    param.elements.clear();
    for (const auto& choice : m_choices) {
        if (choice.second.first->isChecked()) {
            TimeElement element;
            element.type = uint8_t(choice.first);
            param.elements.push_back(element);
            break;
        }
    }
    param.flags.leadingZero = ui->check_enableLeadZero->isChecked() ? 1 : 0;
    m_entity->changeParam(param);
}

void VariantTimeWidget::on_list_clicked(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    CustomValueDialog dialog(this);
    dialog.setWindowTitle(tr("Field modification"));
    // The page is saved first because present() below redraws it from the record and would drop an
    // unsaved choice or leading-zero setting.
    fetch();
    TimeDataParam param = static_cast<const TimeDataParam&>(m_entity->getParam());
    // The row number is the hour, since present() adds the rows from 0 to 23 in order; it also
    // serves as the index into timeHourStr.
    const int row = index.row();
    if (row > 23)
        return;
    dialog.setInputReadonly(1, true);
    dialog.setParam(periodString(row), QString::fromStdString(param.timeHourStr[row]));
    if (dialog.exec() != QDialog::Accepted)
        return;
    param.timeHourStr[row] = dialog.getDestination().toStdString();
    m_entity->changeParam(param);
    // The rows are plain text, so the list is rebuilt to show the new entry.
    present();
}
