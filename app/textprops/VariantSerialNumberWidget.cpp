/*
 * Edits a counting source: its start, current and end numbers, step, repeats, number system,
 * filter and reset times. present() spreads the record over the widgets and fetch() collects it
 * again. The filter travels as text with one starred entry per line, and the reset times as
 * seconds since midnight. The reset rows and the number-system list must be filled before the
 * first present(), which uses both.
 */
#include "VariantSerialNumberWidget.h"

#include "ui_VariantSerialNumberWidget.h"
#include "widgets/CComboBox.h"
#include "widgets/CNumberDoubleEdit.h"

#include <QRegularExpression>
#include <QTime>
#include <QTimeEdit>

namespace {

// The conversion cuts off a fraction toward zero: 12.9 gives 12.
int64_t wholeValue(const CNumberDoubleEdit* edit)
{
    return int64_t(edit->value());
}

}  // namespace

VariantSerialNumberWidget::VariantSerialNumberWidget(QWidget* parent)
    : VariantEntityPage(parent), ui(std::make_unique<Ui::VariantSerialNumberWidget>())
{
    // on_radix_clicked matches no widget name: the form makes no by-name connections.
    ui->setupUi(this);
    // The pairs point to widgets that setupUi() has just made, so this cannot move above it. The
    // order of the rows is the order of the entries in timeReset.
    m_resetRows = {{ui->check_reset1, ui->timeEdit_reset1},
                   {ui->check_reset2, ui->timeEdit_reset2},
                   {ui->check_reset3, ui->timeEdit_reset3}};
    for (CNumberDoubleEdit* edit : {ui->edit_startIndex, ui->edit_currentIndex, ui->edit_endIndex, ui->edit_markIndex})
        edit->setRange(0, 99999999, 0);
    for (CNumberDoubleEdit* edit : {ui->edit_increment, ui->edit_markCount, ui->edit_length})
        edit->setRange(1, 99999999, 0);

    m_entity = std::make_shared<SequenceDataEntity>();
    fillRadix();
    connect(ui->btn_radixSetting, &QPushButton::clicked, this, &VariantSerialNumberWidget::on_radix_clicked);
    present();
    ui->btn_radixSetting->hide();
    ui->group_filter->hide();
    ui->groupBox->hide();
}

void VariantSerialNumberWidget::fillRadix()
{
    // Clearing the list loses the selection, so the chosen key is kept and selected again once the
    // entries are back.
    const QVariant kept = ui->combo_radix->getCurrentValue();
    ui->combo_radix->clear();
    ui->combo_radix->insert(1, tr("8-base"));
    ui->combo_radix->insert(2, tr("10-base"));
    ui->combo_radix->insert(3, tr("16-base-small"));
    ui->combo_radix->insert(4, tr("16-base-big"));
    ui->combo_radix->insert(5, tr("64-base"));
    // The keys are the stored numberSystem values; 255 is the largest that its uint8_t cast in
    // fetch() can carry.
    ui->combo_radix->insert(255, tr("custom"));
    ui->combo_radix->setCurrentValue(kept);
}

VariantSerialNumberWidget::~VariantSerialNumberWidget() = default;

void VariantSerialNumberWidget::notifyLanguage()
{
    ui->retranslateUi(this);
    // These labels come from tr() calls in this class and not from the form, so retranslateUi()
    // does not reach them.
    fillRadix();
}

void VariantSerialNumberWidget::present()
{
    const SequenceDataParam param = static_cast<const SequenceDataParam&>(m_entity->getParam());
    ui->edit_startIndex->setValue(double(param.startValue));
    ui->edit_currentIndex->setValue(double(param.currentValue));
    ui->edit_endIndex->setValue(double(param.endValue));
    ui->edit_increment->setValue(double(param.increment));
    ui->edit_markCount->setValue(double(param.count));
    ui->edit_markIndex->setValue(double(param.currentCount));
    ui->edit_length->setValue(double(param.serialLenght));
    ui->check_loop->setChecked(param.loop);
    ui->group_leadZero->setChecked(param.enableLeadingChar);
    ui->combo_radix->setCurrentValue(int(param.numberSystem));
    ui->group_filter->setChecked(param.enableFilter);
    // Writes the form that parseFilter() reads: the entries 12 and 7 become the lines *12 and *7.
    QStringList lines;
    for (const std::wstring& entry : param.filterMap)
        lines << QStringLiteral("*") + QString::fromStdWString(entry);
    ui->edit_filter->setPlainText(lines.join('\n'));
    for (size_t i = 0; i < m_resetRows.size(); ++i) {
        // The record may hold fewer reset times than there are rows; a row without one is shown
        // unchecked at 00:00.
        const bool stored = i < param.timeReset.size();
        m_resetRows[i].first->setChecked(stored && param.timeReset[i].enable);
        // The remainder keeps the seconds within one day and within int: 90000 becomes 3600, shown
        // as 01:00.
        const int seconds = stored ? int(param.timeReset[i].time % 86400) : 0;
        m_resetRows[i].second->setTime(QTime(0, 0).addSecs(seconds));
    }
}

std::vector<std::wstring> VariantSerialNumberWidget::parseFilter(const QString& text)
{
    std::vector<std::wstring> entries;
    // Only the digits after a star are captured, so "*12 x *7" gives 12 and 7, while "12" and
    // "*a5" give nothing. The pattern is static, so it is built once.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\d+)"));
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext())
        entries.push_back(matches.next().captured(1).toStdWString());
    return entries;
}

void VariantSerialNumberWidget::fetch()
{
    SequenceDataParam param = static_cast<const SequenceDataParam&>(m_entity->getParam());
    param.startValue = wholeValue(ui->edit_startIndex);
    param.currentValue = wholeValue(ui->edit_currentIndex);
    param.endValue = wholeValue(ui->edit_endIndex);
    param.increment = wholeValue(ui->edit_increment);
    param.count = wholeValue(ui->edit_markCount);
    param.currentCount = wholeValue(ui->edit_markIndex);
    param.serialLenght = uint64_t(wholeValue(ui->edit_length));
    param.loop = ui->check_loop->isChecked();
    param.enableLeadingChar = ui->group_leadZero->isChecked();
    param.leadingText = L"0";
    param.numberSystem = uint8_t(ui->combo_radix->getCurrentValue().toInt());
    param.enableFilter = ui->group_filter->isChecked();
    param.filterMap = parseFilter(ui->edit_filter->toPlainText());
    // The list is rebuilt with one entry per row, unchecked rows included, so that an entry's
    // position still names its row in present().
    param.timeReset.clear();
    for (const auto& row : m_resetRows) {
        TimeSet set;
        set.enable = row.first->isChecked();
        const QTime t = row.second->time();
        // 01:02:03 is stored as 3600 + 120 + 3 = 3723.
        set.time = uint32_t(t.hour() * 3600 + t.minute() * 60 + t.second());
        param.timeReset.push_back(set);
    }
    m_entity->changeParam(param);
}

void VariantSerialNumberWidget::on_radix_clicked(bool)
{
    // Custom digits have no editor yet: the button stays hidden.
}
