/*
 * Carries a text object's record between the canvas and the controls. setObject() copies the
 * record into m_param and present() shows it; an accepted change ends in fetch(), which reads the
 * controls back and hands m_param to commit() as one edit. Without an object both directions stop
 * early. m_fontList backs the rows of the font combo, so the two are refilled together in
 * initializeFontList(). m_dropFill and m_pendingFinish hold extra work for the next commit and are
 * cleared once taken.
 */
#include "TextWidget.h"

#include "OutputFileDialog.h"
#include "TextPropertyDialog.h"
#include "TextSetDialog.h"
#include "fontCoverage.h"
#include "editor/CFontComboBox.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"
#include "pageDialogs.h"
#include "ui_TextWidget.h"

#include "shape/fontMgr.h"

#include <QIcon>
#include <cmath>

namespace {

// The mask may hold several bits at once: flags 7 with mask 6 switched off leaves 1, switched on
// leaves 7.
void setBit(uint8_t& flags, uint8_t bit, bool on)
{
    flags = on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}

// The display name up to its first opening square bracket.
QString fontLabel(const FontEntity& font)
{
    const QString name = QString::fromStdString(font.displayName());
    const int bracket = name.indexOf(QLatin1Char('['));
    return bracket < 0 ? name : name.left(bracket);
}

// Row order of the alignment list. fillFixedLists() pairs these codes with its captions by
// position, notifyLanguage() renames by row number, and fetch() computes the code from the row, so
// a reordering has to be made in all of them.
constexpr int kAlignCodes[] = {kAlignCenter, kAlignTopLeft, kAlignTopRight, kAlignBottomLeft, kAlignBottomRight};

}  // namespace

TextWidget::TextWidget(QWidget* parent) : PropWidget(parent), ui(std::make_unique<Ui::TextWidget>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &TextWidget::onNotifyLanguage);
    ui->widget->setEnabled(false);
    ui->widget->hide();
    ui->textStyleWidget->hide();
    notifyLanguage();
    present();

    connect(ui->combo_fontType, &CComboBox::currentValue_changed, this, &TextWidget::on_combo_fontType_changed);
    connect(ui->combo_font, &CComboBox::currentValue_changed, this, &TextWidget::on_combo_font_changed);
    for (CComboBox* list : {ui->cb_fontSize, ui->cb_alignment, ui->cb_style})
        connect(list, &CComboBox::currentValue_changed, this, &TextWidget::currentValue_changed);
    // One commit per click: the box that loses its check under the exclusive group reports a
    // state change of its own, which would commit a second time.
    for (QCheckBox* box : {ui->cb_vertical, ui->cb_horizontal, ui->cb_right2left, ui->cb_down2up})
        connect(box, &QCheckBox::clicked, this, &TextWidget::directionClicked);
    connect(ui->le_wordSpacing, &QLineEdit::editingFinished, this, &TextWidget::editingFinished);
    connect(ui->le_lineSpacing, &QLineEdit::editingFinished, this, &TextWidget::editingFinished);
    connect(ui->widget_variant, &VariantWidget::signal_edit, this, &TextWidget::on_variant_changed);
    // A text change only refreshes the missing-character prompt; the record is committed on
    // signal_edit.
    connect(ui->widget_variant, &VariantWidget::signal_textchanged, this, &TextWidget::on_variant_textchanged);
    connect(ui->btn_fill, &QToolButton::clicked, this, &TextWidget::on_btn_fill_clicked);
    connect(ui->btn_style, &QToolButton::clicked, this, &TextWidget::on_btn_style_clicked);
    connect(ui->btn_output, &QToolButton::clicked, this, &TextWidget::on_btn_output_clicked);
    connect(ui->pbtnMoreSettings, &QPushButton::clicked, this, &TextWidget::on_pbtnMoreSettings_clicked);
    // A double click on a text, barcode or code edits its content in "Modify text".
    TextSetDialog::installAsTextEditor();
    // The change signals are already connected here, but no object is set yet, so a fetch() they
    // might start returns at once.
    fillFixedLists();
    ui->btn_fill->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("fill.png"))));
    ui->btn_style->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("font.png"))));
    ui->btn_output->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("file_save.png"))));
    ui->widget_variant->setWatchTextChangeEvent(true);
    ui->pbtnMoreSettings->hide();
}

TextWidget::~TextWidget() = default;

void TextWidget::fillFixedLists()
{
    ui->cb_fontSize->clear();
    // Row and height differ by one: row 0 is height 1 and row 19 is height 20. present() and
    // fetch() both count on this.
    for (int i = 1; i <= 20; ++i)
        ui->cb_fontSize->insert(i, QString::number(i));
    ui->cb_alignment->clear();
    const char* names[] = {QT_TR_NOOP("Center"), QT_TR_NOOP("Top left"), QT_TR_NOOP("Top right"),
                           QT_TR_NOOP("Bottom left"), QT_TR_NOOP("Bottom right")};
    for (int i = 0; i < 5; ++i)
        ui->cb_alignment->insert(kAlignCodes[i], tr(names[i]));
}

void TextWidget::notifyLanguage()
{
    ui->retranslateUi(this);
    ui->combo_fontType->clear();
    ui->combo_fontType->insert(int(kFontTrueType), Translate::fontTypeString(kFontTrueType));
    ui->combo_fontType->insert(int(kFontSingleType), Translate::fontTypeString(kFontSingleType));
    // The rows are renamed in place, which leaves their codes and the selection alone.
    if (ui->cb_alignment->count() == 5) {
        ui->cb_alignment->setItemText(0, tr("Center"));
        ui->cb_alignment->setItemText(1, tr("Top left"));
        ui->cb_alignment->setItemText(2, tr("Top right"));
        ui->cb_alignment->setItemText(3, tr("Lower left"));
        ui->cb_alignment->setItemText(4, tr("Lower right"));
    }
    const int style = ui->cb_style->currentIndex();
    // Two rows mean that fetch() has taken Point mode out for kFontSingleType, so it must not come
    // back here. An empty list, as on a first fill, gets all three rows.
    const bool dot = ui->cb_style->count() != 2;
    ui->cb_style->clear();
    ui->cb_style->insert(0, tr("Normal"));
    ui->cb_style->insert(1, tr("Bold"));
    if (dot)
        ui->cb_style->insert(2, tr("Point mode"));
    // Restores the row held before the refill; the bounds turn -1, no selection, into row 0.
    ui->cb_style->setCurrentIndex(std::max(0, std::min(style, ui->cb_style->count() - 1)));
}

void TextWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    // An object of another kind casts to null. m_param then keeps the previous record, but fetch()
    // does nothing with it while m_object is null.
    m_object = obj.dynamicCast<TextObject>();
    if (m_object)
        m_param = m_object->prop();
    present();
}

void TextWidget::selectRecordFont()
{
    const auto& font = m_param.textParam.font;
    if (!font)
        return;
    for (size_t i = 0; i < m_fontList.size(); ++i) {
        // Compares type and name rather than pointers, since the record may hold a different
        // object for the same font. A match also becomes the font manager's default font; without
        // a match the combo's selection stays as it was.
        if (m_fontList[i]->type() == font->type() && m_fontList[i]->name() == font->name()) {
            FontMgr::instance()->setDefaultFont(m_fontList[i]);
            ui->combo_font->setCurrentValue(int(i));
            return;
        }
    }
}

void TextWidget::present()
{
    if (!m_object) {
        ui->widget_variant->reset();
        return;
    }
    const TextParam& text = m_param.textParam;
    if (text.font) {
        ui->combo_fontType->setCurrentValue(int(text.font->kind()));
        // m_fontListType starts at 4, which forces the first load. Later the list is reloaded only
        // when the font's kind differs from the loaded one; otherwise selecting the row is enough.
        if (m_fontListType > 3 || m_fontListType != int(text.font->kind()))
            initializeFontList();
        else
            selectRecordFont();
    } else {
        initializeFontList();
    }
    // Heights above the list's range show no entry.
    const int sizeIndex = int(text.charHeight) - 1;
    // A height of 12.7 gives index 11, the entry 12. A height of 0.5 gives -1 and falls through to
    // the first entry, while 25 gives 24, past the last row, and shows nothing.
    if (sizeIndex >= 0 && sizeIndex < ui->cb_fontSize->count())
        ui->cb_fontSize->setCurrentIndex(sizeIndex);
    else if (text.charHeight < 1.0f)
        ui->cb_fontSize->setCurrentIndex(0);
    else
        ui->cb_fontSize->setCurrentIndex(-1);
    // Drops the row of the previous object first. As long as no row is selected, fetch() leaves
    // alignType alone.
    ui->cb_alignment->setCurrentIndex(-1);
    ui->cb_alignment->setCurrentValue(int(text.alignType));

    for (QCheckBox* box : {ui->cb_vertical, ui->cb_horizontal, ui->cb_right2left, ui->cb_down2up})
        box->blockSignals(true);
    ui->cb_vertical->setChecked(text.styleFlags & TextParam::kStyleVertical);
    ui->cb_horizontal->setChecked(!(text.styleFlags & TextParam::kStyleVertical));
    // These two boxes show the opposite of their flag bits, as fetch() expects when it writes them
    // back. A record with no style flags therefore shows horizontal, down to up and right to left.
    ui->cb_down2up->setChecked(!(text.styleFlags & TextParam::kStyleTopToBottom));
    ui->cb_right2left->setChecked(!(text.styleFlags & TextParam::kStyleLeftToRight));
    for (QCheckBox* box : {ui->cb_vertical, ui->cb_horizontal, ui->cb_right2left, ui->cb_down2up})
        box->blockSignals(false);

    // Bold is tested first, so a record with both bits shows as Bold, and the next fetch() clears
    // its dot bit.
    if (text.styleFlags & TextParam::kStyleBold)
        ui->cb_style->setCurrentIndex(1);
    else if (text.styleFlags & TextParam::kStyleDot)
        ui->cb_style->setCurrentIndex(2);
    else
        ui->cb_style->setCurrentIndex(0);
    ui->le_wordSpacing->setText(QString("%1").arg(text.charSpace));
    ui->le_lineSpacing->setText(QString("%1").arg(text.rowSpace));

    ui->widget_variant->setContent(m_param.text);
    ui->widget_variant->setUseSourceList(m_param.useSourceList);
    // The sources come from the object, not from m_param, which is why fetch() writes them to
    // both.
    DatafeedEntityList sources = m_object->datafeeds();
    ui->widget_variant->setDatafeedList(sources);
    ui->widget_variant->present();
    // The font list previews what the object draws from: the content of its sources when they are
    // in use, otherwise the plain text.
    ui->combo_font->m_previewText = QString::fromStdWString(m_param.useSourceList ? sources.getContent() : m_param.text);
}

void TextWidget::initializeFontList()
{
    ui->combo_font->clear();
    const int type = ui->combo_fontType->getCurrentValue().toInt();
    m_fontList = FontMgr::instance()->installedFontList(FontType(type));
    // Each row's value is its index in m_fontList; fetch() uses it to find the font again.
    for (size_t i = 0; i < m_fontList.size(); ++i)
        ui->combo_font->insert(int(i), fontLabel(*m_fontList[i]));
    // The first font is only a fallback. selectRecordFont() below replaces it when the record's
    // font is in this list; after a change of type it usually is not, and the first font of the
    // new type stays selected.
    if (!m_fontList.empty())
        ui->combo_font->setCurrentIndex(0);
    ui->combo_font->m_fontList = m_fontList;
    selectRecordFont();
    m_fontListType = type;
}

void TextWidget::fetch()
{
    if (!m_object)
        return;
    // Has to come before content(), datafeedList() and isUseSourceList() are read below.
    ui->widget_variant->fetch();
    TextParam& text = m_param.textParam;
    const int type = ui->combo_fontType->getCurrentValue().toInt();
    m_dropFill = false;
    if (type != kFontTrueType) {
        setBit(text.styleFlags, TextParam::kStyleBold, false);
        auto shape = m_object->sdk_shape();
        // Only a fill that is really switched on is marked, so other commits leave the fill
        // parameters alone.
        m_dropFill = shape && shape->getFillParam().isFillEnabled();
    }
    if (type == kFontSingleType) {
        // Moves the selection off Point mode before its row is removed, so the choice falls on
        // Normal and not on whatever row the combo would pick.
        if (ui->cb_style->currentIndex() > 1)
            ui->cb_style->setCurrentIndex(0);
        while (ui->cb_style->count() > 2)
            ui->cb_style->removeItem(ui->cb_style->count() - 1);
    } else if (ui->cb_style->count() <= 2) {
        ui->cb_style->insert(2, tr("Point mode"));
    }

    // An empty font combo has no valid value; -1 then keeps the font the record already has.
    const int fontIndex = ui->combo_font->getCurrentValue().isValid() ? ui->combo_font->getCurrentValue().toInt() : -1;
    if (fontIndex >= 0 && size_t(fontIndex) < m_fontList.size()) {
        const auto& chosen = m_fontList[size_t(fontIndex)];
        // The same font under another pointer is not exchanged, so the record keeps its own
        // object.
        if (!text.font || !text.font->isSameFont(*chosen))
            text.font = chosen;
    }

    m_param.datafeeds = ui->widget_variant->datafeedList();
    m_param.text = ui->widget_variant->content();
    m_param.useSourceList = ui->widget_variant->isUseSourceList();
    m_object->setDatafeeds(ui->widget_variant->datafeedList());

    const int align = ui->cb_alignment->currentIndex();
    if (align == 0)
        text.alignType = kAlignCenter;
    else if (align > 0)
        text.alignType = CharAlignType(align + 5);

    // Each case writes all three bits, so Bold and Point mode exclude each other and italic is
    // cleared whichever row is chosen. No selection counts as Normal.
    switch (ui->cb_style->currentIndex()) {
    case 1:
        setBit(text.styleFlags, TextParam::kStyleBold, true);
        setBit(text.styleFlags, TextParam::kStyleDot | TextParam::kStyleItalic, false);
        break;
    case 2:
        setBit(text.styleFlags, TextParam::kStyleDot, true);
        setBit(text.styleFlags, TextParam::kStyleBold | TextParam::kStyleItalic, false);
        break;
    default:
        setBit(text.styleFlags, TextParam::kStyleBold | TextParam::kStyleDot | TextParam::kStyleItalic, false);
        break;
    }

    // The size list holds whole heights: a height between two entries stays as it is until the
    // operator picks another entry, so that committing any other field keeps it.
    const int size = ui->cb_fontSize->currentIndex();
    // With 12.5 stored, row 11 stands for 12 and the whole parts agree, so 12.5 stays; picking row
    // 14 stores 15. A height of 0.5 shown on row 0 is exempted by the last test, as its whole part
    // 0 would otherwise differ from 1.
    if (size >= 0 && int(text.charHeight) != size + 1 && !(size == 0 && text.charHeight < 1.0f))
        text.charHeight = float(size + 1);

    setBit(text.styleFlags, TextParam::kStyleVertical, ui->cb_vertical->isChecked());
    setBit(text.styleFlags, TextParam::kStyleLeftToRight, !ui->cb_right2left->isChecked());
    setBit(text.styleFlags, TextParam::kStyleTopToBottom, !ui->cb_down2up->isChecked());

    // The field shows six significant digits, so reading it back can differ slightly from the
    // stored value. With 1.2345678 stored the field reads 1.23457; the difference is below 0.0001
    // and the full value stays. Text that is not a number reads as 0.
    auto readSpacing = [](const QLineEdit* edit, double& stored) {
        const double v = double(edit->text().toFloat());
        if (std::fabs(v - stored) >= 0.0001)
            stored = v;
    };
    readSpacing(ui->le_wordSpacing, text.charSpace);
    readSpacing(ui->le_lineSpacing, text.rowSpace);

    // Taken out before commit(), so a fetch() started from within the commit cannot run the same
    // step again. The explicit null is needed because a moved-from std::function has no defined
    // content.
    std::function<void(TextEntity&)> finish = std::move(m_pendingFinish);
    m_pendingFinish = nullptr;
    commit(finish);
    checkQrTextFont();
}

// Needs m_object to be set, which fetch() has checked. The lambda holds copies of the flag and the
// step and uses nothing of the page; it switches the fill off first and then runs the finishing
// step on the same copy.
void TextWidget::commit(const std::function<void(TextEntity&)>& finish)
{
    const bool dropFill = m_dropFill;
    m_dropFill = false;
    // Switching the fill off belongs to the same undoable edit as the record.
    m_object->setPropertyApplyToDoc(m_param, nullptr, [dropFill, finish](TextEntity& copy) {
        if (dropFill) {
            FillParam fill = copy.getFillParam();
            fill.disableFill();
            copy.setFillParam(fill);
        }
        if (finish)
            finish(copy);
    });
}

bool TextWidget::checkQrTextFont()
{
    const auto& font = m_param.textParam.font;
    if (!font)
        return false;
    // Looks at the content in the widget rather than m_param.text, so the prompt follows typing
    // that has not been fetched yet. Without a font the prompt stays as it was.
    const bool missing = font_coverage::lacksCharacters(font, ui->widget_variant->content());
    ui->widget_variant->showPromptText(missing);
    return !missing;
}

void TextWidget::on_combo_fontType_changed(QVariant)
{
    // The list must hold the new type's fonts before fetch() runs, because fetch() takes the font
    // from the selected row.
    initializeFontList();
    fetch();
}

void TextWidget::on_combo_font_changed(QVariant) { fetch(); }
void TextWidget::currentValue_changed(QVariant) { fetch(); }
void TextWidget::directionClicked(bool) { fetch(); }
void TextWidget::editingFinished() { fetch(); }
void TextWidget::on_variant_changed() { fetch(); }
void TextWidget::on_variant_textchanged() { checkQrTextFont(); }

void TextWidget::on_btn_fill_clicked()
{
    runFillAction(m_object);
}

void TextWidget::on_btn_style_clicked()
{
    if (m_object && page_dialogs::editSettings<TextPropertyDialog>(this, m_param, &TextWidget::slot_textproperty_changed))
        fetch();
}

void TextWidget::on_btn_output_clicked()
{
    if (m_object && page_dialogs::editOutput(this, m_param))
        fetch();
}

void TextWidget::slot_textproperty_changed(DS_Text record)
{
    if (!m_object)
        return;
    // A copy, not a reference: m_param is overwritten two lines on and the old values are still
    // needed for the comparison.
    const TextParam before = m_param.textParam;
    const bool wasOnArc = m_param.pathTextParam.isOnArc();
    m_param = record;
    const TextParam& after = m_param.textParam;
    const uint8_t direction = TextParam::kStyleLeftToRight | TextParam::kStyleTopToBottom;
    // Only alignment and the two reading-direction bits count; a change of the vertical flag alone
    // does not ask for a move. Text that was on an arc is left out.
    const bool moves = !wasOnArc && (before.alignType != after.alignType ||
                                     (before.styleFlags & direction) != (after.styleFlags & direction));
    std::function<void(TextEntity&)> keepCentre;
    if (moves) {
        const auto shape = m_object->sdk_shape();
        // Measured before the commit, while the shape still has its old extent.
        const RectF2d box = shape ? shape->range : RectF2d();
        const double cx = float(box.x + box.width / 2);
        const double cy = float(box.y + box.height / 2);
        // The move is part of the commit, so one undo puts text and place back together.
        keepCentre = [cx, cy](TextEntity& copy) {
            // The range must be rebuilt before the new centre can be read. With an old centre at x
            // 20 and a new range from 20 with width 20, the new centre is 30 and the copy moves by
            // -10. If rebuilding fails, the copy is not moved.
            if (copy.regenerate() != 0)
                return;
            copy.translate(cx - (copy.range.x + copy.range.width / 2), cy - (copy.range.y + copy.range.height / 2));
        };
    }
    // fetch() takes the fields the page shows from its controls; the finishing step goes with it.
    m_pendingFinish = keepCentre;
    fetch();
}
