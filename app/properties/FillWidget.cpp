/*
 * Edits the settings of one fill layer. present copies m_param into the controls and fetch copies
 * them back, so changes stay in the form until fetch runs. The fill type and the average option
 * also decide which controls are usable: their change signals and present all go through
 * applyEnabling. Greyed-out controls keep their values and are still read by fetch.
 */
#include "FillWidget.h"

#include "foundation/CApp.h"
#include "foundation/themeResources.h"
#include "ui_FillWidget.h"
#include "widgets/CComboBox.h"
#include "widgets/CImageButton.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/uiHelpers.h"

namespace {

// Names of the fill types for the translation catalogue, in the order of the picture items.
const char* const kFillTypeNames[] = {QT_TRANSLATE_NOOP("FillWidget", "Circular"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Dual-line"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Single-line"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Round-line"),
                                      QT_TRANSLATE_NOOP("FillWidget", "Round-break")};

}  // namespace

FillWidget::FillWidget(QWidget* parent) : CWidget(parent), ui(std::make_unique<Ui::FillWidget>())
{
    // The table exists for the translation tools, which collect the marked strings; this use
    // prevents an unused-variable warning.
    Q_UNUSED(kFillTypeNames);
    ui->setupUi(this);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &FillWidget::onNotifyLanguage);
    ui->label->hide();
    // Hidden, but still in use: present puts penID into this box and fetch reads it back, so it
    // must stay filled with the pens.
    ui->combo_penId->hide();
    ui->tool_type->setFixedSize(32, 32);
    // The list order is the order of the pictures, while the number is the code stored in
    // fillType. The first picture therefore has code 5, the one applyEnabling tests for; changing
    // a number changes the meaning of stored records.
    const struct {
        int value;
        const char* picture;
    } types[] = {{5, "plain/fill_hui.bmp"},
                 {1, "plain/fill_xianlaihui.bmp"},
                 {2, "plain/fill_xian.bmp"},
                 {3, "plain/fill_gong.bmp"},
                 {4, "plain/fill_gongduan.bmp"}};
    for (const auto& t : types)
        ui->tool_type->insert(ternvale::Theme_ImageFilePath(QString::fromLatin1(t.picture)), t.value);
    initPenBox(ui->combo_penId);
    // Settings of fill patterns this page does not offer: kept in the form, never shown.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->label_4, ui->edit_count, ui->label_9, ui->edit_rountCount,
                                                      ui->label_8, ui->edit_indent, ui->label_10, ui->edit_roundSpace,
                                                      ui->check_rotate, ui->edit_rotateAngle})
        w->hide();
    // The lower limit keeps the line spacing above zero.
    ui->edit_space->setRange(0.001, 9999, 3);
    connect(ui->btn_angle0, &QPushButton::clicked, this, &FillWidget::on_btn_angle0_clicked);
    connect(ui->btn_angle45, &QPushButton::clicked, this, &FillWidget::on_btn_angle45_clicked);
    connect(ui->btn_angle90, &QPushButton::clicked, this, &FillWidget::on_btn_angle90_clicked);
    connect(ui->btn_angle135, &QPushButton::clicked, this, &FillWidget::on_btn_angle135_clicked);
    connect(ui->tool_type, &CImageButton::signal_currentValueChanged, this,
            &FillWidget::on_tool_type_signal_currentValueChanged);
    connect(ui->check_average, &QCheckBox::stateChanged, this, &FillWidget::on_check_average_stateChanged);
}

FillWidget::~FillWidget() = default;

void FillWidget::present()
{
    ui->group_fillEnable->setChecked(m_param.enabled);
    ui->check_calculate->setChecked(m_param.caclAsOne);
    ui->check_crossFill->setChecked(m_param.enableCrossFill);
    ui->check_edge->setChecked(m_param.enableOutline);
    ui->check_average->setChecked(m_param.enableFillEvenly);
    ui->combo_penId->setCurrentValue(int(m_param.penID));
    ui->tool_type->setCurrentValue(int(m_param.fillType));
    ui->edit_angle->setValue(m_param.fillAngle);
    ui->edit_space->setValue(m_param.fillSpace);
    ui->edit_margin->setValue(m_param.outlineOffset);
    ui->edit_startOffset->setValue(m_param.startOffset);
    ui->edit_endOffset->setValue(m_param.endOffset);
    // The setters above may already have run applyEnabling through their signals, with the average
    // option new but the fill type still old. This last call settles the state from the final
    // values, and also covers the case where no value changed and no signal came.
    applyEnabling();
}

void FillWidget::fetch()
{
    m_param.enabled = ui->group_fillEnable->isChecked();
    m_param.caclAsOne = ui->check_calculate->isChecked();
    m_param.enableCrossFill = ui->check_crossFill->isChecked();
    m_param.enableOutline = ui->check_edge->isChecked();
    m_param.enableFillEvenly = ui->check_average->isChecked();
    // An empty selection reads as 0, because toInt on an invalid QVariant returns 0; the code must
    // also fit in one byte.
    m_param.penID = uint8_t(ui->combo_penId->getCurrentValue().toInt());
    m_param.fillType = uint8_t(ui->tool_type->getCurrentValue().toInt());
    m_param.fillAngle = ui->edit_angle->value();
    m_param.fillSpace = ui->edit_space->value();
    m_param.outlineOffset = ui->edit_margin->value();
    m_param.startOffset = ui->edit_startOffset->value();
    m_param.endOffset = ui->edit_endOffset->value();
}

// Type 5 disables widget_4 and both offsets. For the other types the offsets depend on the average
// option: type 2 with it off leaves everything enabled, while type 2 with it on disables only the
// two offsets.
void FillWidget::applyEnabling()
{
    const bool circular = ui->tool_type->getCurrentValue().toInt() == 5;
    ui->widget_4->setEnabled(!circular);
    const bool offsets = !circular && !ui->check_average->isChecked();
    ui->edit_startOffset->setEnabled(offsets);
    ui->edit_endOffset->setEnabled(offsets);
}

// The angle buttons only fill in the edit; the record gets the angle at the next fetch.
void FillWidget::on_btn_angle0_clicked() { ui->edit_angle->setValue(0); }
void FillWidget::on_btn_angle45_clicked() { ui->edit_angle->setValue(45); }
void FillWidget::on_btn_angle90_clicked() { ui->edit_angle->setValue(90); }
void FillWidget::on_btn_angle135_clicked() { ui->edit_angle->setValue(135); }
// The argument is ignored: applyEnabling reads both controls afresh, so either signal gives the
// same result for the same state.
void FillWidget::on_tool_type_signal_currentValueChanged(QVariant) { applyEnabling(); }
void FillWidget::on_check_average_stateChanged(int) { applyEnabling(); }

void FillWidget::notifyLanguage()
{
    ui->retranslateUi(this);
    // The pen box is filled by initPenBox in code, so its texts get their own update besides that
    // of the form.
    retranslatePenBox(ui->combo_penId);
}

void FillWidget::onNotifyLanguage() { notifyLanguage(); }
