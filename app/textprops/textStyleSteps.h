// The arrangement, alignment and glyph controls that the text style dialog and the text style
// panel share: the same object names on both forms, so one template serves both.
#pragma once

#include "canvas/TextRecords.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include <cmath>
#include <initializer_list>

namespace text_style {

inline void setBit(uint8_t& flags, uint8_t bit, bool on)
{
    flags = on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}

// Checks or clears a radio button; clearing needs the group's exclusivity lifted for a moment.
inline void setRadio(QRadioButton* button, bool on)
{
    if (button->isChecked() == on)
        return;
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(exclusive);
}

// The alignment the radio buttons show, or 0 when none is checked.
template <class Form>
int checkedAlignment(const Form* ui)
{
    if (ui->radio_align_top->isChecked())
        return kAlignTop;
    if (ui->radio_align_bottom->isChecked())
        return kAlignBottom;
    if (ui->radio_align_left->isChecked())
        return kAlignLeft;
    if (ui->radio_align_right->isChecked())
        return kAlignRight;
    if (ui->radio_align_center->isChecked())
        return kAlignCenter;
    return 0;
}

template <class Form>
void showAlignment(Form* ui, int align)
{
    setRadio(ui->radio_align_top, align == kAlignTop);
    setRadio(ui->radio_align_bottom, align == kAlignBottom);
    setRadio(ui->radio_align_center, align == kAlignCenter);
    setRadio(ui->radio_align_left, align == kAlignLeft);
    setRadio(ui->radio_align_right, align == kAlignRight);
}

// The arrangement radio buttons; an alignment that does not fit the new arrangement moves to the
// centre, and only the alignments (and, where shown, the direction box) of the arrangement stay.
template <class Form>
void setArrangement(Form* ui, bool horizontal, bool directionBoxes)
{
    setRadio(ui->radio_arrange_hor, horizontal);
    setRadio(ui->radio_arrange_ver, !horizontal);
    const bool misfit = horizontal ? ui->radio_align_top->isChecked() || ui->radio_align_bottom->isChecked()
                                   : ui->radio_align_left->isChecked() || ui->radio_align_right->isChecked();
    if (misfit)
        showAlignment(ui, kAlignCenter);
    if (directionBoxes) {
        ui->check_lefttoright->setVisible(horizontal);
        ui->check_toptobottom->setVisible(!horizontal);
    }
    ui->radio_align_left->setVisible(horizontal);
    ui->radio_align_right->setVisible(horizontal);
    ui->radio_align_top->setVisible(!horizontal);
    ui->radio_align_bottom->setVisible(!horizontal);
}

template <class Form>
void presentStyle(const TextParam& text, Form* ui, bool directionBoxes)
{
    showAlignment(ui, text.alignType);
    setArrangement(ui, !(text.styleFlags & TextParam::kStyleVertical), directionBoxes);
    ui->check_lefttoright->setChecked(text.styleFlags & TextParam::kStyleLeftToRight);
    ui->check_toptobottom->setChecked(text.styleFlags & TextParam::kStyleTopToBottom);
    ui->check_bold->setChecked(text.styleFlags & TextParam::kStyleBold);
    ui->check_italic->setChecked(text.styleFlags & TextParam::kStyleItalic);
    ui->check_dot->setChecked(text.styleFlags & TextParam::kStyleDot);
}

template <class Form>
void fetchStyle(TextParam& text, const Form* ui)
{
    // The corner alignments of the text page (6 to 9) have no button here: with none checked
    // the stored alignment stays.
    if (const int align = checkedAlignment(ui))
        text.alignType = CharAlignType(align);
    setBit(text.styleFlags, TextParam::kStyleVertical, !ui->radio_arrange_hor->isChecked());
    setBit(text.styleFlags, TextParam::kStyleLeftToRight, ui->check_lefttoright->isChecked());
    setBit(text.styleFlags, TextParam::kStyleTopToBottom, ui->check_toptobottom->isChecked());
    setBit(text.styleFlags, TextParam::kStyleBold, ui->check_bold->isChecked());
    setBit(text.styleFlags, TextParam::kStyleItalic, ui->check_italic->isChecked());
    setBit(text.styleFlags, TextParam::kStyleDot, ui->check_dot->isChecked());
    text.italicAngle = 15;
}

}  // namespace text_style
