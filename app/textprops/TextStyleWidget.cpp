/*
 * Shows the style part of a text record and sends the whole record out after each click.
 * setParam() stores a record and present() puts it into the controls; a click runs report(), which
 * fetches the controls back into m_param and emits a copy. The translation between record and
 * controls lies in the text_style functions, which work on the same form. The clicks are wired to
 * clicked, which Qt does not emit for setChecked(), so code that sets a box does not trigger a
 * report.
 */
#include "TextStyleWidget.h"

#include "textStyleSteps.h"
#include "ui_TextStyleWidget.h"

TextStyleWidget::TextStyleWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TextStyleWidget>())
{
    // DS_Text travels by value in signal_apply; registering it lets Qt copy it through queued
    // connections too.
    qRegisterMetaType<DS_Text>();
    ui->setupUi(this);
    ui->check_lefttoright->hide();
    ui->check_toptobottom->hide();
    present();
    connect(ui->radio_arrange_hor, &QRadioButton::clicked, this, &TextStyleWidget::on_arrange_changed);
    connect(ui->radio_arrange_ver, &QRadioButton::clicked, this, &TextStyleWidget::on_arrange_changed);
    connect(ui->check_lefttoright, &QCheckBox::clicked, this, &TextStyleWidget::on_direction_changed);
    connect(ui->check_toptobottom, &QCheckBox::clicked, this, &TextStyleWidget::on_direction_changed);
    for (QRadioButton* align : {ui->radio_align_center, ui->radio_align_top, ui->radio_align_bottom,
                                ui->radio_align_left, ui->radio_align_right})
        connect(align, &QRadioButton::clicked, this, &TextStyleWidget::on_align_changed);
    for (QCheckBox* glyph : {ui->check_bold, ui->check_italic, ui->check_dot})
        connect(glyph, &QCheckBox::clicked, this, &TextStyleWidget::on_fontstyle_changed);
    connect(ui->pbtnMoreSettings, &QPushButton::clicked, this, &TextStyleWidget::on_pbtnMoreSettings_clicked);
}

// Defaulted here because unique_ptr needs the complete Ui type to delete the form.
TextStyleWidget::~TextStyleWidget() = default;

void TextStyleWidget::setParam(DS_Text param)
{
    m_param = std::move(param);
    present();
}

void TextStyleWidget::present() { text_style::presentStyle(m_param.textParam, ui.get(), false); }

void TextStyleWidget::fetch() { text_style::fetchStyle(m_param.textParam, ui.get()); }

void TextStyleWidget::report()
{
    fetch();
    emit signal_apply(m_param);
}

void TextStyleWidget::setArrangeTypeUi(bool horizontal) { text_style::setArrangement(ui.get(), horizontal, false); }

bool TextStyleWidget::getArrangeTypeUi() const { return ui->radio_arrange_hor->isChecked(); }

void TextStyleWidget::setCharAlignTypeUi(CharAlignType type) { text_style::showAlignment(ui.get(), type); }

CharAlignType TextStyleWidget::getCharAlignTypeUi() const
{
    // A result of 0 is reported as kAlignCenter, so callers get a usable alignment.
    const int align = text_style::checkedAlignment(ui.get());
    return CharAlignType(align == 0 ? kAlignCenter : align);
}

void TextStyleWidget::EnableBold(bool enable, bool checked)
{
    ui->check_bold->setEnabled(enable);
    // A disabled box is also unchecked, whatever the caller passes. m_param keeps its old bit
    // until the next fetch().
    ui->check_bold->setChecked(enable && checked);
}

void TextStyleWidget::EnableDot(bool enable, bool checked)
{
    ui->check_dot->setEnabled(enable);
    ui->check_dot->setChecked(enable && checked);
}

void TextStyleWidget::on_arrange_changed()
{
    // Any sender but the vertical button, including a direct call without one, selects horizontal.
    // The controls are switched first because report() reads them.
    setArrangeTypeUi(sender() != ui->radio_arrange_ver);
    report();
}

void TextStyleWidget::on_direction_changed(bool) { report(); }
void TextStyleWidget::on_align_changed() { report(); }
void TextStyleWidget::on_fontstyle_changed() { report(); }
void TextStyleWidget::on_pbtnMoreSettings_clicked() { emit signal_more_settings(); }
// Sends the record as last set or fetched, without reading the controls again.
void TextStyleWidget::on_btn_apply_clicked() { emit signal_apply(m_param); }
