/*
 * Edits a copy of a barcode record and hands it back only after BarCodeObject::checkProp accepts
 * it. setParam() stores the record and present() shows it; fetch() reads the editors into it and
 * restores the earlier record on refusal. OK and Apply both go through fetch(), then accept the
 * dialog or emit the record.
 */
#include "BarPropertyDialog.h"

#include "canvas/BarCodeObject.h"
#include "codeDialogSteps.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "ui_BarPropertyDialog.h"

#include "shape/barcodeProperty.h"

BarPropertyDialog::BarPropertyDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::BarPropertyDialog>())
{
    // Lets the record travel as a signal argument through queued connections and QVariant.
    qRegisterMetaType<DS_BarCode>();
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &BarPropertyDialog::onNotifyLanguage);
    // The font box and this list belong together: present() and fetch() both pass the list along
    // to translate between the chosen entry and the font.
    m_fontList = code_dialog::setUpTextGroup(ui.get());
    // The narrowest bar keeps to the width limits of the drawing; margins to four digits.
    ui->edit_width->setRange(UiParamMgr::minWidth, UiParamMgr::maxWidth, 2);
    for (CNumberDoubleEdit* margin : {ui->edit_margin_top, ui->edit_margin_bottom, ui->edit_margin_left,
                                      ui->edit_margin_right})
        margin->setRange(0, 9999, 2);
    ui->horizontalLayout_buttons->setSpacing(15);
    setWidgetMaximumHeight(ui->widget_hint, 70);
    setWidgetMaximumWidth(ui->label_icon, 120);
    // Shows the default record, so the editors have defined values even before setParam().
    present();
    // The form's size is a start: the texts of either language get the room they need.
    resize(size().expandedTo(sizeHint()));
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares it.
BarPropertyDialog::~BarPropertyDialog() = default;

void BarPropertyDialog::notifyLanguage() { ui->retranslateUi(this); }

void BarPropertyDialog::setParam(DS_BarCode param)
{
    m_param = param;
    code_dialog::showTypeNote(ui.get(), m_param.codeType);
    present();
}

void BarPropertyDialog::setNoteString(QString text) { ui->edit_note->setPlainText(text); }

void BarPropertyDialog::setBarIcon(QString path) { ui->label_icon->setPixmap(QPixmap(path)); }

int BarPropertyDialog::getFontIndex(std::shared_ptr<FontEntity> font) const
{
    return code_page::fontIndex(m_fontList, font);
}

void BarPropertyDialog::present()
{
    const bool checkDigit = BarcodeProperty::takesCheckDigit(m_param.codeType);
    ui->check_sum->setVisible(checkDigit);
    // Changes the record as well as the display: a type without a check digit loses the flag. The
    // hidden box is then unchecked too, so fetch() cannot bring the flag back.
    if (!checkDigit)
        code_dialog::setFlag(m_param.flags, DS_BarCode::kCheckDigit, false);
    ui->edit_margin_top->setValue(m_param.marginTop);
    ui->edit_margin_bottom->setValue(m_param.marginBottom);
    ui->edit_margin_left->setValue(m_param.marginLeft);
    ui->edit_margin_right->setValue(m_param.marginRight);
    ui->edit_width->setValue(m_param.moduleWidth);
    ui->check_reverse->setChecked(m_param.reverse);
    ui->check_sum->setChecked(m_param.flags & DS_BarCode::kCheckDigit);
    code_dialog::presentTextGroup(m_param, ui.get(), m_fontList);
}

bool BarPropertyDialog::fetch()
{
    // Kept whole, so a refusal undoes all the fields at once.
    const DS_BarCode before = m_param;
    m_param.marginTop = ui->edit_margin_top->value();
    m_param.marginBottom = ui->edit_margin_bottom->value();
    m_param.marginLeft = ui->edit_margin_left->value();
    m_param.marginRight = ui->edit_margin_right->value();
    m_param.moduleWidth = ui->edit_width->value();
    m_param.reverse = ui->check_reverse->isChecked();
    code_dialog::setFlag(m_param.flags, DS_BarCode::kCheckDigit, ui->check_sum->isChecked());
    code_dialog::fetchTextGroup(m_param, ui.get(), m_fontList);
    // 0 means accepted; another value is the code handed to refuse().
    const int code = BarCodeObject::checkProp(m_param, nullptr);
    if (code == 0)
        return true;
    code_page::refuse(this, code);
    m_param = before;
    present();
    return false;
}

// After a refusal the dialog stays open with the earlier values.
void BarPropertyDialog::on_btn_ok_clicked()
{
    if (fetch())
        accept();
}

void BarPropertyDialog::on_btn_cancel_clicked() { reject(); }

// Sends the record without closing, so it can be applied repeatedly.
void BarPropertyDialog::on_btn_apply_clicked()
{
    if (fetch())
        emit signal_apply(m_param);
}

// Works on the held record without a fetch(), so values still waiting in the editors are not part
// of it yet.
void BarPropertyDialog::on_btn_fill_clicked() { code_dialog::editFill(this, m_param); }
