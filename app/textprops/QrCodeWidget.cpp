/*
 * Shows one code object's record and commits edits made on the page. setObject() copies the
 * object's record into m_param, and present() fills the controls from it. Changes of type,
 * content, font, reversal or text display lead to fetch(), which gathers the controls into
 * m_param, checks the result and only then hands data sources and record to the object. The
 * settings and output dialogs work on the same m_param and end in fetch() too.
 */
#include "QrCodeWidget.h"

#include "OutputFileDialog.h"
#include "QrCodePropertyDialog.h"
#include "codePageSteps.h"
#include "foundation/CApp.h"
#include "pageDialogs.h"
#include "ui_QrCodeWidget.h"
#include "widgets/uiHelpers.h"

#include "shape/qrcodeEntity.h"
#include "utils/sdkError.h"


QrCodeWidget::QrCodeWidget(QWidget* parent) : PropWidget(parent), ui(std::make_unique<Ui::QrCodeWidget>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &QrCodeWidget::onNotifyLanguage);
    ui->widget->setEnabled(false);
    ui->widget->hide();
    for (const BarcodeTypeEntry& entry : QRcodeEntity::supportTypeList())
        ui->combo_barType->insert(entry.type,
                                  Translate::barcodeTypeNameString(entry.type, QString::fromStdString(entry.name)));
    setWidgetMaximumWidth(ui->combo_barType, 120);
    // Runs before the signals are connected; with no object yet it merely resets the content
    // editor.
    present();
    connect(ui->combo_barType, &CComboBox::currentValue_changed, this, &QrCodeWidget::on_combo_barType_changed);
    connect(ui->widget_variant, &VariantWidget::signal_edit, this, &QrCodeWidget::on_variant_changed);
    connect(ui->widget_variant, &VariantWidget::signal_textchanged, this, &QrCodeWidget::on_variant_textchanged);
    m_fontList = FontMgr::instance()->installedFontList();
    // The stored value is the font's position in m_fontList, so list and box must be filled
    // together and keep the same order.
    for (size_t i = 0; i < m_fontList.size(); ++i) {
        ui->cb_SelectFont->insert(int(i), QString::fromStdString(m_fontList[i]->displayName()));
    }
    initPenBox(ui->cb_PenNum);
    code_page::setUpCommonControls(ui.get());
    for (CComboBox* box : {ui->cb_SelectFont, ui->cb_FontSize, ui->cb_PenNum})
        connect(box, &CComboBox::currentValue_changed, this, &QrCodeWidget::on_combo_barType_changed);
    connect(ui->ckbInvert, &QCheckBox::stateChanged, this, &QrCodeWidget::on_ckbInvert_stateChanged);
    connect(ui->ckbText, &QCheckBox::stateChanged, this, &QrCodeWidget::on_ckbText_stateChanged);
    connect(ui->btn_fill, &QToolButton::clicked, this, &QrCodeWidget::on_btn_fill_clicked);
    connect(ui->btn_style, &QToolButton::clicked, this, &QrCodeWidget::on_btn_style_clicked);
    connect(ui->btn_output, &QToolButton::clicked, this, &QrCodeWidget::on_btn_output_clicked);
    connect(ui->pbtnMoreSettings, &QPushButton::clicked, this, &QrCodeWidget::on_pbtnMoreSettings_clicked);
    ui->verticalWidget->hide();
    ui->lb_PenNum->hide();
}

QrCodeWidget::~QrCodeWidget() = default;

void QrCodeWidget::notifyLanguage()
{
    ui->retranslateUi(this);
    retranslatePenBox(ui->cb_PenNum);
}

void QrCodeWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_object.reset();
    // The cast gives null for no object and for one of another type. m_param then keeps the
    // previous record, which is why present() and fetch() test m_object first.
    m_object = obj.dynamicCast<QrCodeObject>();
    if (m_object)
        m_param = m_object->prop();
    present();
}

void QrCodeWidget::present()
{
    if (!m_object) {
        ui->widget_variant->reset();
        return;
    }
    // A local copy: a change signal that reaches fetch() during the filling alters m_param, not
    // the record being shown.
    const DS_QrCode param = m_param;
    code_page::present(param, m_object->datafeeds(), m_fontList, ui->combo_barType, ui->cb_SelectFont,
                       ui->cb_PenNum, ui->cb_FontSize, ui->ckbInvert, ui->ckbText, ui->widget_variant);
}

void QrCodeWidget::on_combo_barType_changed(QVariant)
{
    // Font, pen and size are taken here because fetch() does not read those boxes; the three text
    // boxes share this slot with the type list for that reason.
    code_page::takeTextBoxes(m_param, m_fontList, ui->cb_SelectFont, ui->cb_PenNum, ui->cb_FontSize);
    fetch();
}

void QrCodeWidget::fetch()
{
    if (!m_object)
        return;
    // The content editor takes in its pending input first, since its sources and text are read
    // further down.
    ui->widget_variant->fetch();
    const DS_QrCode before = m_param;
    m_param.reverse = ui->ckbInvert->isChecked();
    // A record without a font gets the first installed one before the checks; with no fonts
    // installed it stays without.
    if (!m_param.textParam.font) {
        const auto fonts = FontMgr::instance()->installedFontList();
        if (!fonts.empty())
            m_param.textParam.font = fonts.front();
    }
    // Just the kShowText bit follows the box; the other flags keep their state.
    m_param.flags = ui->ckbText->isChecked() ? uint16_t(m_param.flags | DS_QrCode::kShowText)
                                             : uint16_t(m_param.flags & ~DS_QrCode::kShowText);
    ui->verticalWidget->setVisible(ui->ckbText->isChecked());
    m_param.codeType = ui->combo_barType->getCurrentValue().toInt();
    const DatafeedEntityList sources = ui->widget_variant->datafeedList();
    m_param.text = ui->widget_variant->content();
    m_param.useSourceList = ui->widget_variant->isUseSourceList();
    m_param.datafeedIds = sources.getDsIdList();
    // The check needs the text that will really be encoded. With fixed content "ABC" that is "ABC"
    // itself; with a source list whose sources currently yield "0012" it is "0012", whatever
    // m_param.text holds.
    std::wstring checked = m_param.text;
    if (m_param.useSourceList && !m_param.datafeedIds.empty()) {
        checked = sources.getContent();
        // Source content gets this check of its own, so that the operator sees the specific error
        // code; the check further down reports any refusal as unsupported content.
        const int code = QrCodeObject::checkProp(m_param, checked.c_str());
        if (code != 0) {
            code_page::refuse(this, code);
            m_param = before;
            present();
            return;
        }
    }
    m_param.textOffsetY = -1.0;
    if (QrCodeObject::checkProp(m_param, checked.c_str()) != 0) {
        code_page::refuse(this, err::kNotSupportedContent);
        m_param = before;
        return;
    }
    // The record refers to its sources by id, so the object receives the sources before the record
    // that names them.
    m_object->setDatafeeds(sources);
    m_object->setPropertyApplyToDoc(m_param, nullptr);
    ui->widget_variant->fetch();
    checkQrTextFont();
}

bool QrCodeWidget::checkQrTextFont() { return code_page::checkTextFont(m_param, ui->ckbText, ui->widget_variant); }

void QrCodeWidget::on_variant_changed() { fetch(); }
// Typing only tests the font against the text; nothing is committed until the editor signals a
// finished edit.
void QrCodeWidget::on_variant_textchanged() { checkQrTextFont(); }
void QrCodeWidget::on_ckbInvert_stateChanged(int) { fetch(); }
void QrCodeWidget::on_ckbText_stateChanged(int) { fetch(); }
void QrCodeWidget::on_btn_fill_clicked() { runFillAction(m_object); }

void QrCodeWidget::slot_textproperty_changed(DS_QrCode record)
{
    m_param = record;
    fetch();
}

void QrCodeWidget::on_btn_style_clicked()
{
    // Without an object the dialog is not opened at all, as there would be nothing to commit to.
    if (m_object && page_dialogs::editSettings<QrCodePropertyDialog>(this, m_param, &QrCodeWidget::slot_textproperty_changed))
        fetch();
}

void QrCodeWidget::on_btn_output_clicked()
{
    if (m_object && page_dialogs::editOutput(this, m_param))
        fetch();
}
