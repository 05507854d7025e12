/*
 * Edits a copy of a text object's record in m_param: style, spacing, character width and the arc
 * the text may lie on. present() spreads the record over the controls and fetch() gathers it
 * again, with the text_style helpers doing the style part. OK and Apply both call fetch(); OK then
 * closes the dialog, while Apply sends the record out and stays open. Arrangement, alignment and
 * spacing type have small accessors that translate between radio buttons and values.
 */
#include "TextPropertyDialog.h"

#include "foundation/UiParamMgr.h"
#include "textStyleSteps.h"
#include "ui_TextPropertyDialog.h"

#include <algorithm>

namespace {

// Equal unless they differ by 0.0001 or more: the editors show two decimals.
void takeValue(double& stored, double shown)
{
    // With 1.50004 stored and 1.50 shown the difference is 0.00004 and the stored value stays;
    // with 1.51 shown it is 0.00996 and 1.51 is taken. An untouched editor thus does not disturb
    // the record by tiny rounding differences.
    if (std::fabs(stored - shown) >= 0.0001)
        stored = shown;
}

}  // namespace

TextPropertyDialog::TextPropertyDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::TextPropertyDialog>())
{
    // Lets the DS_Text carried by signal_apply also travel through queued connections.
    qRegisterMetaType<DS_Text>();
    ui->setupUi(this);
    setupStyleSheet();
    // clicked comes from the operator and not from setChecked(), so present() can set these
    // buttons without starting the slot.
    connect(ui->radio_arrange_hor, &QRadioButton::clicked, this, &TextPropertyDialog::on_arrange_changed);
    connect(ui->radio_arrange_ver, &QRadioButton::clicked, this, &TextPropertyDialog::on_arrange_changed);
    connect(ui->btn_ok, &QPushButton::clicked, this, &TextPropertyDialog::on_btn_ok_clicked);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &TextPropertyDialog::on_btn_cancel_clicked);
    connect(ui->btn_apply, &QPushButton::clicked, this, &TextPropertyDialog::on_btn_apply_clicked);
    ui->edit_charSpace->setRange(-1000, 1000, 2);
    ui->edit_rowSpace->setRange(-1000, 1000, 2);
    // Width and axis limits of the drawing.
    ui->edit_charWidthScale->setRange(0.01, 1000, 2);
    ui->edit_arc_radius->setRange(UiParamMgr::minWidth, UiParamMgr::maxWidth, 2);
    ui->edit_arc_startAngle->setRange(0, 360, 2);
    ui->edit_arc_angleSweep->setRange(0, 360, 2);
    ui->edit_arc_offsetx->setRange(UiParamMgr::minXAxis, UiParamMgr::maxXAxis, 2);
    ui->edit_arc_offsety->setRange(UiParamMgr::minYAxis, UiParamMgr::maxYAxis, 2);
    // The casts give labels and editors one common type, which the braced list needs for the loop.
    for (QWidget* hidden : {static_cast<QWidget*>(ui->label_8), static_cast<QWidget*>(ui->label_15),
                            static_cast<QWidget*>(ui->edit_arc_offsetx), static_cast<QWidget*>(ui->edit_arc_offsety)})
        hidden->hide();
    present();
    // The form's size is a start: the texts of either language get the room they need.
    resize(size().expandedTo(sizeHint()));
}

TextPropertyDialog::~TextPropertyDialog() = default;

void TextPropertyDialog::setParam(DS_Text param)
{
    m_param = std::move(param);
    present();
}

void TextPropertyDialog::present()
{
    const TextParam& text = m_param.textParam;
    const PathTextParam& path = m_param.pathTextParam;
    text_style::presentStyle(text, ui.get(), true);
    setCharSpaceTypeUi(text.spaceType);
    ui->edit_charSpace->setValue(text.charSpace);
    ui->edit_rowSpace->setValue(text.rowSpace);
    ui->edit_charWidthScale->setValue(text.charWidthScale);
    // Masking leaves either 0 or the bit's value; any nonzero result checks the box.
    ui->check_charEqualWidth->setChecked(text.styleFlags & TextParam::kStyleEqualWidth);
    ui->check_fixedWidth->setChecked(text.styleFlags & TextParam::kStyleFixedSize);
    ui->group_arc->setChecked(path.pathFlags & PathTextParam::kOnArc);
    ui->edit_arc_offsetx->setValue(path.offsetX);
    ui->edit_arc_offsety->setValue(path.offsetY);
    ui->edit_arc_radius->setValue(path.radius);
    ui->edit_arc_startAngle->setValue(path.startAngle);
    ui->edit_arc_angleSweep->setValue(path.angleRange);
    ui->check_arc_fixedSweep->setChecked(path.pathFlags & PathTextParam::kFixedRange);
    ui->check_arc_clockwise->setChecked(path.pathFlags & PathTextParam::kClockwise);
    // This box stands for kInside: checked means the bit is set. fetch() reads it the same way, so
    // both places must change together.
    ui->check_arc_outdirection->setChecked(path.pathFlags & PathTextParam::kInside);
    // The hidden offset editors end at 0 whatever the record holds, and fetch() accordingly stores
    // 0 for both offsets.
    ui->edit_arc_offsetx->setValue(0);
    ui->edit_arc_offsety->setValue(0);
}

void TextPropertyDialog::fetch()
{
    TextParam& text = m_param.textParam;
    PathTextParam& path = m_param.pathTextParam;
    text_style::fetchStyle(text, ui.get());
    text.spaceType = getCharSpaceTypeUi();
    takeValue(text.charSpace, ui->edit_charSpace->value());
    takeValue(text.rowSpace, ui->edit_rowSpace->value());
    takeValue(text.charWidthScale, ui->edit_charWidthScale->value());
    // Single bits are changed because styleFlags is shared with other style settings, which must
    // stay as they are.
    text_style::setBit(text.styleFlags, TextParam::kStyleEqualWidth, ui->check_charEqualWidth->isChecked());
    text_style::setBit(text.styleFlags, TextParam::kStyleFixedSize, ui->check_fixedWidth->isChecked());
    path.offsetX = ui->edit_arc_offsetx->value();
    path.offsetY = ui->edit_arc_offsety->value();
    // The radius is kept above zero: 0 becomes 0.001, while 25 passes unchanged.
    path.setCirclePath(std::max(ui->edit_arc_radius->value(), 0.001), ui->check_arc_clockwise->isChecked(),
                       ui->check_arc_fixedSweep->isChecked(), ui->edit_arc_startAngle->value(),
                       ui->edit_arc_angleSweep->value());
    // The arc's values are kept whether or not the text lies on it; the group alone says whether
    // it does (laying out the circle would put every text on it).
    text_style::setBit(path.pathFlags, PathTextParam::kOnArc, ui->group_arc->isChecked());
    // setCirclePath() is not given the inside choice, so its bit is written separately.
    text_style::setBit(path.pathFlags, PathTextParam::kInside, ui->check_arc_outdirection->isChecked());
}

void TextPropertyDialog::setArrangeTypeUi(bool horizontal) { text_style::setArrangement(ui.get(), horizontal, true); }

// The vertical button is not asked: whenever the horizontal one is off, the answer is vertical.
bool TextPropertyDialog::getArrangeTypeUi() const { return ui->radio_arrange_hor->isChecked(); }

void TextPropertyDialog::setCharAlignTypeUi(CharAlignType type) { text_style::showAlignment(ui.get(), type); }

CharAlignType TextPropertyDialog::getCharAlignTypeUi() const
{
    const int align = text_style::checkedAlignment(ui.get());
    // 0 is replaced by centred alignment, so callers do not receive 0 as an alignment.
    return CharAlignType(align == 0 ? kAlignCenter : align);
}

void TextPropertyDialog::setCharSpaceTypeUi(CharSpaceType type)
{
    // Each button is set from its own comparison, so a known type turns one on and the other two
    // off.
    text_style::setRadio(ui->radio_spacetype_auto, type == kCharSpaceAuto);
    text_style::setRadio(ui->radio_spacetype_edge, type == kCharSpaceEdge);
    text_style::setRadio(ui->radio_spacetype_center, type == kCharSpaceCenter);
}

CharSpaceType TextPropertyDialog::getCharSpaceTypeUi() const
{
    if (ui->radio_spacetype_auto->isChecked())
        return kCharSpaceAuto;
    // Centre is the fallback: it is returned when neither of the other two is checked, even if no
    // button is.
    return ui->radio_spacetype_edge->isChecked() ? kCharSpaceEdge : kCharSpaceCenter;
}

void TextPropertyDialog::on_btn_ok_clicked()
{
    fetch();
    accept();
}

void TextPropertyDialog::on_btn_cancel_clicked() { reject(); }

void TextPropertyDialog::on_btn_apply_clicked()
{
    // The values go into m_param itself, so a Cancel after Apply does not take them back; only
    // edits made since are dropped.
    fetch();
    emit signal_apply(m_param);
}

// sender() is the clicked button while a signal is being delivered: the vertical one gives false,
// the horizontal one true. In a direct call sender() is null, which counts as horizontal.
void TextPropertyDialog::on_arrange_changed() { setArrangeTypeUi(sender() != ui->radio_arrange_ver); }
