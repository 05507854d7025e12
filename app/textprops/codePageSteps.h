// The steps the barcode and two-dimensional code pages share: their records and objects have
// the same field names, so one template serves both.
#pragma once

#include "VariantWidget.h"
#include "fontCoverage.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"

#include "shape/fontMgr.h"

#include <QCheckBox>
#include <QIcon>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace code_page {

// What both pages' forms show alike: the whole sizes 1 to 20, the pictures of the fill, style and
// output buttons, the content editor following every keystroke; "More settings" and the pen box
// stay hidden. Runs before the boxes are connected: filling them must commit nothing.
template <class Form>
void setUpCommonControls(Form* ui)
{
    for (int i = 1; i <= 20; ++i)
        ui->cb_FontSize->insert(i, QString::number(i));
    ui->pbtnMoreSettings->hide();
    ui->btn_fill->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("fill.png"))));
    ui->btn_style->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("font.png"))));
    ui->btn_output->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("file_save.png"))));
    ui->widget_variant->setWatchTextChangeEvent(true);
    ui->cb_PenNum->hide();
}

// The first font of the list with the record's font's kind and name; 0 when none.
inline int fontIndex(const std::vector<std::shared_ptr<FontEntity>>& fonts, const std::shared_ptr<FontEntity>& font)
{
    if (!font)
        return 0;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i]->kind() == font->kind() && fonts[i]->name() == font->name())
            return int(i);
    return 0;
}

// Font, pen and size boxes into the record.
template <class Record>
void takeTextBoxes(Record& param, const std::vector<std::shared_ptr<FontEntity>>& fonts, const CComboBox* font,
                   const CComboBox* pen, const CComboBox* size)
{
    const int index = font->currentIndex();
    if (index >= 0 && size_t(index) < fonts.size() && param.textParam.font != fonts[size_t(index)])
        param.textParam.font = fonts[size_t(index)];
    param.textPenNo = uint8_t(pen->getCurrentValue().toInt());
    const float points = float(size->getCurrentValue().toInt());
    if (points != param.textParam.charHeight)
        param.textParam.charHeight = points;
}

// Shows the record's boxes, check boxes and content. The check boxes are set silently: showing an
// object must leave it as it was.
template <class Record>
void present(const Record& param, const DatafeedEntityList& sources, const std::vector<std::shared_ptr<FontEntity>>& fonts,
             CComboBox* type, CComboBox* font, CComboBox* pen, CComboBox* size, QCheckBox* invert, QCheckBox* text,
             VariantWidget* editor)
{
    font->setCurrentIndex(fontIndex(fonts, param.textParam.font));
    pen->setCurrentValue(int(param.textPenNo));
    // Only whole sizes are listed: 12.5 leaves the box as it was.
    if (param.textParam.charHeight == float(int(param.textParam.charHeight)))
        size->setCurrentValue(int(param.textParam.charHeight));
    type->setCurrentValue(int(param.codeType));
    editor->setContent(param.text);
    editor->setUseSourceList(param.useSourceList);
    DatafeedEntityList copy = sources;
    editor->setDatafeedList(copy);
    editor->present();
    const QSignalBlocker quietText(text);
    const QSignalBlocker quietInvert(invert);
    text->setChecked(param.flags & Record::kShowText);
    invert->setChecked(param.reverse);
}

// True when the font draws every character of the plain content (line breaks aside); shows or
// hides the editor's prompt. Without readable text nothing needs drawing.
template <class Record>
bool checkTextFont(const Record& param, const QCheckBox* text, VariantWidget* editor)
{
    if (!text->isChecked())
        return true;
    const auto& font = param.textParam.font;
    if (!font)
        return false;
    const bool all = !font_coverage::lacksCharacters(font, editor->content());
    editor->showPromptText(!all);
    return all;
}

inline void refuse(QWidget* parent, int code)
{
    CMessageBox::showMes(parent, Translate::qovErrorString(code), CMessageBox::MSG_STRING_TIP(), 8);
}

}  // namespace code_page
