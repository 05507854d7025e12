#include "FillWidget.h"

#include "CApp.h"
#include "CComboBox.h"
#include "CImageButton.h"
#include "CNumberDoubleEdit.h"
#include "themeResources.h"
#include "uiHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Names of the fill types for the translation catalogue, in the order of the picture items.
const char* const kFillTypeNames[] = {QT_TRANSLATE_NOOP("FillWidget", "Circular"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Dual-line"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Single-line"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Round-line"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Round-break")};

}  // namespace

FillWidget::FillWidget(QWidget* parent) : CWidget(parent)
{
    Q_UNUSED(kFillTypeNames);
    resize(457, 493);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("group_fillEnable"));
    m_group->setCheckable(true);
    m_group->setChecked(true);
    m_texts.append({m_group, QT_TR_NOOP("使能")});
    outer->addWidget(m_group);
    auto* grid = new QGridLayout(m_group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(0, 10, 0, 10);

    auto check = [this](QWidget* parent, const char* name, const char* text) {
        auto* c = new QCheckBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        m_texts.append({c, text});
        return c;
    };
    auto label = [this](QWidget* parent, const char* name, const char* text) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        m_texts.append({l, text});
        return l;
    };
    auto edit = [](QWidget* parent, const char* name) {
        auto* e = new CNumberDoubleEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };

    auto* options = new QWidget(m_group);
    options->setObjectName(QStringLiteral("widget_3"));
    auto* optionGrid = new QGridLayout(options);
    optionGrid->setHorizontalSpacing(10);
    optionGrid->setVerticalSpacing(15);
    m_calculate = check(options, "check_calculate", QT_TR_NOOP("对象整体计算"));
    m_crossFill = check(options, "check_crossFill", QT_TR_NOOP("交叉填充"));
    m_edge = check(options, "check_edge", QT_TR_NOOP("绕边走一次"));
    m_average = check(options, "check_average", QT_TR_NOOP("平均填充线"));
    optionGrid->addWidget(m_calculate, 0, 0);
    optionGrid->addWidget(m_crossFill, 1, 0);
    optionGrid->addWidget(m_edge, 2, 0);
    optionGrid->addWidget(m_average, 3, 0);
    grid->addWidget(options, 0, 0);

    auto* right = new QWidget(m_group);
    right->setObjectName(QStringLiteral("widget_2"));
    auto* rightGrid = new QGridLayout(right);
    QLabel* penLabel = label(right, "label", QT_TR_NOOP("笔号"));
    m_pen = new CComboBox(right);
    m_pen->setObjectName(QStringLiteral("combo_penId"));
    rightGrid->addWidget(penLabel, 0, 0);
    rightGrid->addWidget(m_pen, 0, 1);
    rightGrid->addWidget(label(right, "label_11", QT_TR_NOOP("方式")), 1, 0);
    auto* typeBox = new QWidget(right);
    typeBox->setObjectName(QStringLiteral("widget"));
    typeBox->setStyleSheet(QStringLiteral("max-height: 2em;"));
    auto* typeLayout = new QHBoxLayout(typeBox);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    m_type = new CImageButton(typeBox);
    m_type->setObjectName(QStringLiteral("tool_type"));
    m_type->setStyleSheet(QStringLiteral("max-height: 2em;"));
    typeLayout->addWidget(m_type);
    typeLayout->addStretch();
    rightGrid->addWidget(typeBox, 1, 1);
    grid->addWidget(right, 0, 1);

    auto* numbers = new QGroupBox(m_group);
    numbers->setObjectName(QStringLiteral("groupBox"));
    auto* numberGrid = new QGridLayout(numbers);
    numberGrid->setSpacing(15);
    numberGrid->setContentsMargins(20, 10, 20, 10);
    numberGrid->addWidget(label(numbers, "label_2", QT_TR_NOOP("角度")), 0, 0);
    m_angleRow = new QWidget(numbers);
    m_angleRow->setObjectName(QStringLiteral("widget_4"));
    auto* angleLayout = new QHBoxLayout(m_angleRow);
    angleLayout->setContentsMargins(0, 0, 0, 0);
    angleLayout->setSpacing(12);
    m_angle = edit(m_angleRow, "edit_angle");
    // The buttons beside it must not squeeze an angle such as 135.000 out of sight.
    m_angle->setMinimumWidth(90);
    angleLayout->addWidget(m_angle, 1);
    const struct {
        const char* name;
        const char* text;
        void (FillWidget::*slot)();
    } angleButtons[] = {{"btn_angle0", "0°", &FillWidget::on_btn_angle0_clicked},
                        {"btn_angle45", "45°", &FillWidget::on_btn_angle45_clicked},
                        {"btn_angle90", "90°", &FillWidget::on_btn_angle90_clicked},
                        {"btn_angle135", "135°", &FillWidget::on_btn_angle135_clicked}};
    for (const auto& b : angleButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), m_angleRow);
        button->setObjectName(QString::fromLatin1(b.name));
        angleLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.slot);
    }
    numberGrid->addWidget(m_angleRow, 0, 1, 1, 3);
    m_space = edit(numbers, "edit_space");
    m_startOffset = edit(numbers, "edit_startOffset");
    m_margin = edit(numbers, "edit_margin");
    m_endOffset = edit(numbers, "edit_endOffset");
    numberGrid->addWidget(label(numbers, "label_3", QT_TR_NOOP("线间距")), 1, 0);
    numberGrid->addWidget(m_space, 1, 1);
    numberGrid->addWidget(label(numbers, "label_6", QT_TR_NOOP("开始偏移")), 1, 2);
    numberGrid->addWidget(m_startOffset, 1, 3);
    numberGrid->addWidget(label(numbers, "label_5", QT_TR_NOOP("边距")), 3, 0);
    numberGrid->addWidget(m_margin, 3, 1);
    numberGrid->addWidget(label(numbers, "label_7", QT_TR_NOOP("结束偏移")), 3, 2);
    numberGrid->addWidget(m_endOffset, 3, 3);
    grid->addWidget(numbers, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);

    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &FillWidget::onNotifyLanguage);
    penLabel->hide();
    m_pen->hide();
    m_type->setFixedSize(32, 32);
    const struct {
        int value;
        const char* picture;
    } types[] = {{5, "plain/fill_hui.bmp"},
                 {1, "plain/fill_xianlaihui.bmp"},
                 {2, "plain/fill_xian.bmp"},
                 {3, "plain/fill_gong.bmp"},
                 {4, "plain/fill_gongduan.bmp"}};
    for (const auto& t : types)
        m_type->insert(ternvale::Theme_ImageFilePath(QString::fromLatin1(t.picture)), t.value);
    initPenBox(m_pen);
    m_space->setRange(0.001, 9999, 3);
    connect(m_type, &CImageButton::signal_currentValueChanged, this,
            &FillWidget::on_tool_type_signal_currentValueChanged);
    connect(m_average, &QCheckBox::stateChanged, this, &FillWidget::on_check_average_stateChanged);
    // The enable box switches the whole page.
    notifyLanguage();
}

void FillWidget::present()
{
    m_group->setChecked(m_param.enabled);
    m_calculate->setChecked(m_param.caclAsOne);
    m_crossFill->setChecked(m_param.enableCrossFill);
    m_edge->setChecked(m_param.enableOutline);
    m_average->setChecked(m_param.enableFillEvenly);
    m_pen->setCurrentValue(int(m_param.penID));
    m_type->setCurrentValue(int(m_param.fillType));
    m_angle->setValue(m_param.fillAngle);
    m_space->setValue(m_param.fillSpace);
    m_margin->setValue(m_param.outlineOffset);
    m_startOffset->setValue(m_param.startOffset);
    m_endOffset->setValue(m_param.endOffset);
    applyEnabling();
}

void FillWidget::fetch()
{
    m_param.enabled = m_group->isChecked();
    m_param.caclAsOne = m_calculate->isChecked();
    m_param.enableCrossFill = m_crossFill->isChecked();
    m_param.enableOutline = m_edge->isChecked();
    m_param.enableFillEvenly = m_average->isChecked();
    m_param.penID = uint8_t(m_pen->getCurrentValue().toInt());
    m_param.fillType = uint8_t(m_type->getCurrentValue().toInt());
    m_param.fillAngle = m_angle->value();
    m_param.fillSpace = m_space->value();
    m_param.outlineOffset = m_margin->value();
    m_param.startOffset = m_startOffset->value();
    m_param.endOffset = m_endOffset->value();
}

void FillWidget::applyEnabling()
{
    const bool circular = m_type->getCurrentValue().toInt() == 5;
    m_angleRow->setEnabled(!circular);
    const bool offsets = !circular && !m_average->isChecked();
    m_startOffset->setEnabled(offsets);
    m_endOffset->setEnabled(offsets);
}

void FillWidget::on_btn_angle0_clicked() { m_angle->setValue(0); }
void FillWidget::on_btn_angle45_clicked() { m_angle->setValue(45); }
void FillWidget::on_btn_angle90_clicked() { m_angle->setValue(90); }
void FillWidget::on_btn_angle135_clicked() { m_angle->setValue(135); }
void FillWidget::on_tool_type_signal_currentValueChanged(QVariant) { applyEnabling(); }
void FillWidget::on_check_average_stateChanged(int) { applyEnabling(); }

void FillWidget::notifyLanguage()
{
    for (const auto& t : m_texts) {
        if (auto* g = qobject_cast<QGroupBox*>(t.first))
            g->setTitle(tr(t.second));
        else if (auto* b = qobject_cast<QAbstractButton*>(t.first))
            b->setText(tr(t.second));
        else if (auto* l = qobject_cast<QLabel*>(t.first))
            l->setText(tr(t.second));
    }
}

void FillWidget::onNotifyLanguage() { notifyLanguage(); }
