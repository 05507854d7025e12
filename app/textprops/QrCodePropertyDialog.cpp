/*
 * Edits a copy of a two-dimensional code's record in m_param. setParam() fills the option lists
 * for the code type before present() selects the record's values in them. OK and Apply both go
 * through fetch(), which writes the controls into m_param, has the result checked, and rolls
 * record and controls back on refusal. Only an accepted record closes the dialog or is sent out by
 * signal_apply; Cancel skips fetch(), so m_param keeps whatever the last successful Apply put
 * there.
 */
#include "QrCodePropertyDialog.h"

#include "canvas/QrCodeObject.h"
#include "codeDialogSteps.h"
#include "foundation/CApp.h"
#include "ui_QrCodePropertyDialog.h"

#include "shape/barcodeProperty.h"

namespace {

// The modes offered, in list order; 4 (bitmap), 6 and 7 are not.
constexpr int kQrModes[] = {0, 1, 2, 3, 5, 8};

// Each option is stored under its number with its name as the shown text, so a record value is
// found by value and not by position. A null list leaves the box empty, just like an empty one.
void fillOptions(CComboBox* box, const std::shared_ptr<BarcodeOptionList>& options)
{
    box->clear();
    if (options)
        for (const BarcodeOption& option : *options)
            box->insert(option.value, QString::fromStdString(option.name));
}

bool hasOptions(const std::shared_ptr<BarcodeOptionList>& options) { return options && !options->empty(); }

}  // namespace

QrCodePropertyDialog::QrCodePropertyDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::QrCodePropertyDialog>())
{
    // signal_apply carries a DS_QrCode by value; registering the type lets Qt copy it through
    // queued connections as well.
    qRegisterMetaType<DS_QrCode>();
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &QrCodePropertyDialog::onNotifyLanguage);
    // The font list is kept because presentTextGroup(), fetchTextGroup() and getFontIndex() all
    // work against this same list.
    m_fontList = code_dialog::setUpTextGroup(ui.get());
    fillModes();
    ui->edit_ration->setRange(1, 100, 0);
    ui->edit_scalex->setRange(1, 100, 0);
    ui->edit_scaley->setRange(1, 100, 0);
    // The record holds the quiet zone in 8 bits: the box offers no more than it can keep.
    ui->edit_bank->setRange(0, 255, 0);
    ui->edit_text_height->setRange(1, 20, 0);
    ui->edit_text_offsetx->setRange(-1000, 1000, 2);
    ui->edit_text_offsety->setRange(-1000, 1000, 2);
    ui->edit_space->setRange(-1000, 1000, 2);
    ui->horizontalLayout_buttons->setSpacing(15);
    setWidgetMaximumHeight(ui->widget_hint, 70);
    ui->check_direction->hide();
    present();
    // The form's size is a start: the texts of either language get the room they need.
    resize(size().expandedTo(sizeHint()));
}

QrCodePropertyDialog::~QrCodePropertyDialog() = default;

void QrCodePropertyDialog::fillModes()
{
    // The selection is remembered by its value, since clear() drops it. -1 stands for no
    // selection, as on the first call from the constructor; 0 is a real mode and must be restored,
    // hence the test for >= 0 below.
    const int mode = ui->combo_mode->getCurrentValue().isValid() ? ui->combo_mode->getCurrentValue().toInt() : -1;
    ui->combo_mode->clear();
    for (int m : kQrModes)
        ui->combo_mode->insert(m, Translate::qrcodeModeString(m));
    if (mode >= 0)
        ui->combo_mode->setCurrentValue(mode);
}

void QrCodePropertyDialog::notifyLanguage()
{
    ui->retranslateUi(this);
    // The mode names come from Translate and not from the form, so retranslateUi() does not reach
    // them and the list is rebuilt.
    fillModes();
}

void QrCodePropertyDialog::setParam(DS_QrCode param)
{
    m_param = param;
    code_dialog::showTypeNote(ui.get(), m_param.codeType);
    // Must run before present(): a value can only be selected once the list for this type contains
    // it.
    initCodeType(m_param.codeType);
    present();
}

void QrCodePropertyDialog::initCodeType(int type)
{
    const auto ecc = BarcodeProperty::supportedECCOptions(type);
    const auto sizes = BarcodeProperty::supportedSizeOptions(type);
    const auto rows = BarcodeProperty::supportedRowsOptions(type);
    const auto masks = BarcodeProperty::supportedMaskOptions(type);
    // Emptied first, so that another type never offers the options of the one before.
    fillOptions(ui->combo_level, ecc);
    fillOptions(ui->combo_version, sizes);
    fillOptions(ui->combo_row, rows);
    fillOptions(ui->combo_mask, masks);
    ui->combo_level->setEnabled(hasOptions(ecc));
    ui->combo_version->setEnabled(hasOptions(sizes));
    ui->combo_mask->setEnabled(hasOptions(masks));
    ui->combo_row->setVisible(hasOptions(rows));
    ui->label_row->setVisible(hasOptions(rows));
}

void QrCodePropertyDialog::setNoteString(QString text) { ui->edit_note->setPlainText(text); }

void QrCodePropertyDialog::setBarIcon(QString path) { ui->label_icon->setPixmap(QPixmap(path)); }

int QrCodePropertyDialog::getFontIndex(std::shared_ptr<FontEntity> font) const
{
    return code_page::fontIndex(m_fontList, font);
}

void QrCodePropertyDialog::present()
{
    const bool gs1 = m_param.codeType == DS_QrCode::kGs1Type;
    ui->check_gs1->setVisible(gs1);
    // Outside the GS1 type both GS1 settings are cleared in the record itself, not just hidden.
    // The hidden box is then unchecked below, so a later fetch() reads false from it again.
    if (!gs1) {
        m_param.gs1 = false;
        m_param.gs1Separator = false;
    }
    ui->combo_version->setCurrentValue(int(m_param.version));
    ui->combo_level->setCurrentValue(int(m_param.level));
    ui->combo_row->setCurrentValue(int(m_param.row));
    ui->combo_mask->setCurrentValue(int(m_param.mask));
    ui->combo_mode->setCurrentValue(int(m_param.mode));
    ui->edit_ration->setValue(m_param.proportion);
    ui->edit_scalex->setValue(m_param.scaleX);
    ui->edit_scaley->setValue(m_param.scaleY);
    ui->edit_bank->setValue(m_param.blankPoints);
    ui->check_reverse->setChecked(m_param.reverse);
    ui->check_dual->setChecked(m_param.dual);
    ui->check_gs1->setChecked(m_param.gs1);
    ui->check_gs1Separ->setChecked(m_param.gs1Separator);
    ui->check_bracket->setChecked(m_param.bracket);
    code_dialog::presentTextGroup(m_param, ui.get(), m_fontList);
}

bool QrCodePropertyDialog::fetch()
{
    // Taken before the first write, so that a refusal can undo all the fields together.
    const DS_QrCode before = m_param;
    // An invalid QVariant converts to 0, so a list without a current value stores 0 in the record.
    auto listValue = [](const CComboBox* box) { return box->getCurrentValue().toInt(); };
    m_param.version = uint16_t(listValue(ui->combo_version));
    m_param.level = uint8_t(listValue(ui->combo_level));
    m_param.row = uint8_t(listValue(ui->combo_row));
    m_param.mask = uint16_t(listValue(ui->combo_mask));
    m_param.mode = uint8_t(listValue(ui->combo_mode));
    // The narrowing to 8 bits loses nothing as long as the constructor's ranges hold: the
    // proportion and both multiples end at 100, the quiet zone at 255. Widening a range past 255
    // would wrap, for example 256 to 0.
    m_param.proportion = uint8_t(int(ui->edit_ration->value()));
    m_param.scaleX = uint8_t(int(ui->edit_scalex->value()));
    m_param.scaleY = uint8_t(int(ui->edit_scaley->value()));
    m_param.blankPoints = uint8_t(int(ui->edit_bank->value()));
    m_param.reverse = ui->check_reverse->isChecked();
    m_param.dual = ui->check_dual->isChecked();
    m_param.gs1 = ui->check_gs1->isChecked();
    m_param.gs1Separator = ui->check_gs1Separ->isChecked();
    m_param.bracket = ui->check_bracket->isChecked();
    code_dialog::fetchTextGroup(m_param, ui.get(), m_fontList);
    // Checked without a content (nullptr): this dialog knows the settings, not the text to be
    // encoded. 0 means accepted, and other codes are passed to refuse() for the operator.
    const int code = QrCodeObject::checkProp(m_param, nullptr);
    if (code == 0)
        return true;
    code_page::refuse(this, code);
    m_param = before;
    present();
    return false;
}

void QrCodePropertyDialog::on_btn_ok_clicked()
{
    if (fetch())
        accept();
}

void QrCodePropertyDialog::on_btn_cancel_clicked() { reject(); }

void QrCodePropertyDialog::on_btn_apply_clicked()
{
    // The dialog stays open. The receiver gets a copy, and m_param now holds the applied values as
    // the state a later refusal returns to.
    if (fetch())
        emit signal_apply(m_param);
}

void QrCodePropertyDialog::on_btn_fill_clicked() { code_dialog::editFill(this, m_param); }
