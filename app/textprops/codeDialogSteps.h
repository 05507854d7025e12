// The steps the barcode and two-dimensional code settings dialogs share: the note and picture of
// the code type, the readable-text group (font, pen, size, spacing, offsets, custom text) and the
// hidden fill group. Both records and both forms use the same names, so one template serves both.
#pragma once

#include "PropWidget.h"
#include "codePageSteps.h"
#include "foundation/Translate.h"
#include "widgets/CComboBox.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/CPlainTextEdit.h"
#include "widgets/uiHelpers.h"

#include "shape/fontMgr.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

#include <cmath>
#include <memory>
#include <vector>

namespace code_dialog {

template <class Flags, class Bit>
void setFlag(Flags& flags, Bit bit, bool on)
{
    flags = on ? Flags(flags | bit) : Flags(flags & ~Flags(bit));
}

// The font list in the box (the fonts' names, the position as value), the pens, the ranges of
// the readable-text editors; the fill group stays hidden.
template <class Form>
std::vector<std::shared_ptr<FontEntity>> setUpTextGroup(Form* ui)
{
    std::vector<std::shared_ptr<FontEntity>> fonts = FontMgr::instance()->installedFontList();
    for (size_t i = 0; i < fonts.size(); ++i)
        ui->combo_text_font->insert(int(i), QString::fromStdString(fonts[i]->name()));
    initPenBox(ui->combo_text_penID);
    ui->group_fill->hide();
    ui->edit_text_height->setRange(1, 20, 0);
    ui->edit_space->setRange(-1000, 1000, 2);
    ui->edit_text_offsetx->setRange(-1000, 1000, 2);
    ui->edit_text_offsety->setRange(-1000, 1000, 2);
    return fonts;
}

// The code type's description (its name when it has none) and its sample picture.
template <class Form>
void showTypeNote(Form* ui, int codeType)
{
    QString note = Translate::barcodeTypeNoteString(codeType);
    if (note.isEmpty())
        note = Translate::barcodeTypeNameString(codeType, QString());
    ui->edit_note->setPlainText(note);
    const QString icon = Translate::barcodeTypeIcon(codeType);
    ui->label_icon->setPixmap(icon.isEmpty() ? QPixmap() : QPixmap(icon));
}

template <class Record, class Form>
void presentTextGroup(const Record& param, Form* ui, const std::vector<std::shared_ptr<FontEntity>>& fonts)
{
    ui->group_text->setChecked(param.flags & Record::kShowText);
    ui->combo_text_font->setCurrentIndex(code_page::fontIndex(fonts, param.textParam.font));
    ui->edit_text_height->setValue(double(param.textParam.charHeight));
    ui->edit_space->setValue(param.textParam.charSpace);
    ui->edit_text_offsetx->setValue(param.textOffsetX);
    ui->edit_text_offsety->setValue(param.textOffsetY);
    ui->combo_text_penID->setCurrentValue(int(param.textPenNo));
    ui->group_fill->setChecked(param.flags & Record::kFill);
    ui->group_text_custom->setChecked(param.flags & Record::kCustomText);
    ui->edit_text_custom->setString(param.customText.c_str(), -1);
}

// The readable-text editors into the record; the groups' own values count also while unchecked.
template <class Record, class Form>
void fetchTextGroup(Record& param, const Form* ui, const std::vector<std::shared_ptr<FontEntity>>& fonts)
{
    setFlag(param.flags, Record::kShowText, ui->group_text->isChecked());
    const int index = ui->combo_text_font->currentIndex();
    if (index >= 0 && size_t(index) < fonts.size() && param.textParam.font != fonts[size_t(index)])
        param.textParam.font = fonts[size_t(index)];
    const float size = float(ui->edit_text_height->value());
    if (size != param.textParam.charHeight)
        param.textParam.charHeight = size;
    param.textOffsetX = ui->edit_text_offsetx->value();
    param.textOffsetY = ui->edit_text_offsety->value();
    // The box shows two decimals: a stored spacing it rounds by less than that stays as it was.
    const double space = ui->edit_space->value();
    if (std::fabs(param.textParam.charSpace - space) >= 0.0001)
        param.textParam.charSpace = space;
    param.textPenNo = uint8_t(ui->combo_text_penID->getCurrentValue().toInt());
    setFlag(param.flags, Record::kFill, ui->group_fill->isChecked());
    setFlag(param.flags, Record::kCustomText, ui->group_text_custom->isChecked());
    param.customText = ui->edit_text_custom->toWstring();
}

// The record's fill settings through the fill editor the panel installs; false when cancelled.
template <class Record>
bool editFill(QWidget* parent, Record& param)
{
    FillParam fill = param.fillParam;
    if (!PropWidget::runFillEditor(parent, fill))
        return false;
    param.fillParam = fill;
    return true;
}

}  // namespace code_dialog
