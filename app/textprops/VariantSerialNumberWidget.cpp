#include "VariantSerialNumberWidget.h"

#include "CCheckBox.h"
#include "CComboBox.h"
#include "CGroupBox.h"
#include "CNumberDoubleEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QTimeEdit>

namespace {

int64_t wholeValue(const CNumberDoubleEdit* edit)
{
    return int64_t(edit->value());
}

}  // namespace

VariantSerialNumberWidget::VariantSerialNumberWidget(QWidget* parent) : VariantEntityPage(parent)
{
    setObjectName("VariantSerialNumberWidget");
    resize(273, 351);
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* widget = new QWidget(this);
    widget->setObjectName("widget");
    auto* form = new QGridLayout(widget);
    auto addLabel = [this, widget](const char* name) {
        auto* l = new QLabel(widget);
        l->setObjectName(name);
        m_labels.push_back(l);
        return l;
    };
    auto addNumber = [widget](const char* name, double min) {
        auto* e = new CNumberDoubleEdit(widget);
        e->setObjectName(name);
        e->setRange(min, 99999999, 0);
        return e;
    };
    form->addWidget(addLabel("label"), 0, 0);
    form->addWidget(edit_startIndex = addNumber("edit_startIndex", 0), 0, 1);
    form->addWidget(addLabel("label_2"), 1, 0);
    form->addWidget(edit_currentIndex = addNumber("edit_currentIndex", 0), 1, 1);
    form->addWidget(addLabel("label_3"), 2, 0);
    form->addWidget(edit_endIndex = addNumber("edit_endIndex", 0), 2, 1);
    form->addWidget(addLabel("label_4"), 4, 0);
    form->addWidget(edit_increment = addNumber("edit_increment", 1), 4, 1);
    check_loop = new CCheckBox(widget);
    check_loop->setObjectName("check_loop");
    form->addWidget(check_loop, 4, 2, 1, 2);
    form->addWidget(addLabel("label_5"), 5, 0);
    form->addWidget(edit_markCount = addNumber("edit_markCount", 1), 5, 1);
    form->addWidget(addLabel("label_6"), 5, 2);
    form->addWidget(edit_markIndex = addNumber("edit_markIndex", 0), 5, 3);
    form->addWidget(addLabel("label_7"), 7, 0);
    combo_radix = new CComboBox(widget);
    combo_radix->setObjectName("combo_radix");
    form->addWidget(combo_radix, 7, 1);
    auto* widget_2 = new QWidget(widget);
    widget_2->setObjectName("widget_2");
    auto* radixRow = new QHBoxLayout(widget_2);
    btn_radixSetting = new QPushButton(widget_2);
    btn_radixSetting->setObjectName("btn_radixSetting");
    radixRow->addWidget(btn_radixSetting);
    form->addWidget(widget_2, 7, 2, 1, 2);
    grid->addWidget(widget, 0, 0, 1, 2);

    group_filter = new CGroupBox(this);
    group_filter->setObjectName("group_filter");
    group_filter->setCheckable(true);
    group_filter->setChecked(false);
    auto* filterBox = new QVBoxLayout(group_filter);
    edit_filter = new QPlainTextEdit(group_filter);
    edit_filter->setObjectName("edit_filter");
    filterBox->addWidget(edit_filter);
    grid->addWidget(group_filter, 1, 0, 2, 1);

    groupBox = new CGroupBox(this);
    groupBox->setObjectName("groupBox");
    auto* resetGrid = new QGridLayout(groupBox);
    for (int i = 1; i <= 3; ++i) {
        auto* check = new CCheckBox(groupBox);
        check->setObjectName(QString("check_reset%1").arg(i));
        auto* time = new QTimeEdit(groupBox);
        time->setObjectName(QString("timeEdit_reset%1").arg(i));
        time->setDisplayFormat("H:mm:ss");
        resetGrid->addWidget(check, i - 1, 0);
        resetGrid->addWidget(time, i - 1, 1);
        m_resetRows.emplace_back(check, time);
    }
    check_hourReset = new CCheckBox(groupBox);
    check_hourReset->setObjectName("check_hourReset");
    resetGrid->addWidget(check_hourReset, 3, 0);
    auto* label_9 = new QLabel(groupBox);
    label_9->setObjectName("label_9");
    m_labels.push_back(label_9);
    resetGrid->addWidget(label_9, 3, 1);
    grid->addWidget(groupBox, 1, 1, 3, 1);

    group_leadZero = new CGroupBox(this);
    group_leadZero->setObjectName("group_leadZero");
    group_leadZero->setCheckable(true);
    group_leadZero->setChecked(false);
    auto* leadRow = new QHBoxLayout(group_leadZero);
    auto* label_8 = new QLabel(group_leadZero);
    label_8->setObjectName("label_8");
    m_labels.push_back(label_8);
    leadRow->addWidget(label_8);
    edit_length = new CNumberDoubleEdit(group_leadZero);
    edit_length->setObjectName("edit_length");
    edit_length->setRange(1, 99999999, 0);
    leadRow->addWidget(edit_length);
    grid->addWidget(group_leadZero, 3, 0);
    grid->setRowStretch(4, 1);

    m_entity = std::make_shared<SequenceDataEntity>();
    fillRadix();
    notifyLanguage();
    connect(btn_radixSetting, &QPushButton::clicked, this, &VariantSerialNumberWidget::on_radix_clicked);
    present();
    btn_radixSetting->hide();
    group_filter->hide();
    groupBox->hide();
}

void VariantSerialNumberWidget::fillRadix()
{
    const QVariant kept = combo_radix->getCurrentValue();
    combo_radix->clear();
    combo_radix->insert(1, tr("8-base"));
    combo_radix->insert(2, tr("10-base"));
    combo_radix->insert(3, tr("16-base-small"));
    combo_radix->insert(4, tr("16-base-big"));
    combo_radix->insert(5, tr("64-base"));
    combo_radix->insert(255, tr("custom"));
    combo_radix->setCurrentValue(kept);
}

void VariantSerialNumberWidget::notifyLanguage()
{
    static const char* const texts[][2] = {
        {"label", QT_TR_NOOP("Start number")},
        {"label_2", QT_TR_NOOP("Current serial number")},
        {"label_3", QT_TR_NOOP("Final serial number")},
        {"label_4", QT_TR_NOOP("Sequence number increment")},
        {"label_5", QT_TR_NOOP("Number of markings per")},
        {"label_6", QT_TR_NOOP("Current marking number")},
        {"label_7", QT_TR_NOOP("Mode")},
        {"label_8", QT_TR_NOOP("Sequence number digits")},
        {"label_9", QT_TR_NOOP("Hourly reset")},
    };
    for (QLabel* l : m_labels)
        for (const auto& t : texts)
            if (l->objectName() == t[0])
                l->setText(tr(t[1]));
    check_loop->setText(tr("Cycle marking"));
    btn_radixSetting->setText(tr("Set up"));
    group_filter->setTitle(tr("Filter the following serial numbers"));
    groupBox->setTitle(tr("Reset"));
    group_leadZero->setTitle(tr("Leading zeros"));
    fillRadix();
}

void VariantSerialNumberWidget::present()
{
    const SequenceDataParam param = static_cast<const SequenceDataParam&>(m_entity->getParam());
    edit_startIndex->setValue(double(param.startValue));
    edit_currentIndex->setValue(double(param.currentValue));
    edit_endIndex->setValue(double(param.endValue));
    edit_increment->setValue(double(param.increment));
    edit_markCount->setValue(double(param.count));
    edit_markIndex->setValue(double(param.currentCount));
    edit_length->setValue(double(param.serialLenght));
    check_loop->setChecked(param.loop);
    group_leadZero->setChecked(param.enableLeadingChar);
    combo_radix->setCurrentValue(int(param.numberSystem));
    group_filter->setChecked(param.enableFilter);
    QStringList lines;
    for (const std::wstring& entry : param.filterMap)
        lines << QStringLiteral("*") + QString::fromStdWString(entry);
    edit_filter->setPlainText(lines.join('\n'));
    for (size_t i = 0; i < m_resetRows.size(); ++i) {
        const bool stored = i < param.timeReset.size();
        m_resetRows[i].first->setChecked(stored && param.timeReset[i].enable);
        const int seconds = stored ? int(param.timeReset[i].time % 86400) : 0;
        m_resetRows[i].second->setTime(QTime(0, 0).addSecs(seconds));
    }
}

std::vector<std::wstring> VariantSerialNumberWidget::parseFilter(const QString& text)
{
    std::vector<std::wstring> entries;
    static const QRegularExpression pattern(QStringLiteral("\\*(\\d+)"));
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext())
        entries.push_back(matches.next().captured(1).toStdWString());
    return entries;
}

void VariantSerialNumberWidget::fetch()
{
    SequenceDataParam param = static_cast<const SequenceDataParam&>(m_entity->getParam());
    param.startValue = wholeValue(edit_startIndex);
    param.currentValue = wholeValue(edit_currentIndex);
    param.endValue = wholeValue(edit_endIndex);
    param.increment = wholeValue(edit_increment);
    param.count = wholeValue(edit_markCount);
    param.currentCount = wholeValue(edit_markIndex);
    param.serialLenght = uint64_t(wholeValue(edit_length));
    param.loop = check_loop->isChecked();
    param.enableLeadingChar = group_leadZero->isChecked();
    param.leadingText = L"0";
    param.numberSystem = uint8_t(combo_radix->getCurrentValue().toInt());
    param.enableFilter = group_filter->isChecked();
    param.filterMap = parseFilter(edit_filter->toPlainText());
    param.timeReset.clear();
    for (const auto& row : m_resetRows) {
        TimeSet set;
        set.enable = row.first->isChecked();
        const QTime t = row.second->time();
        set.time = uint32_t(t.hour() * 3600 + t.minute() * 60 + t.second());
        param.timeReset.push_back(set);
    }
    m_entity->changeParam(param);
}

void VariantSerialNumberWidget::on_radix_clicked(bool)
{
    // Custom digits have no editor yet: the button stays hidden.
}
