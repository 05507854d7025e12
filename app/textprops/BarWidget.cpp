/*
 * Shows the selected barcode object's record on a property page and writes changes back to the
 * object. setObject() copies the record into m_param and present() fills the controls. Edits of
 * type, text, font or check boxes end in fetch(), which builds the record from the controls, has
 * BarCodeObject::checkProp test it and only then hands sources and record to the object. A refused
 * record is replaced by the one held when fetch() began.
 */
#include "BarWidget.h"

#include "BarPropertyDialog.h"
#include "OutputFileDialog.h"
#include "codePageSteps.h"
#include "foundation/CApp.h"
#include "pageDialogs.h"
#include "ui_BarWidget.h"
#include "widgets/uiHelpers.h"

#include "shape/barCodeEntity.h"
#include "utils/sdkError.h"


BarWidget::BarWidget(QWidget* parent) : PropWidget(parent), ui(std::make_unique<Ui::BarWidget>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &BarWidget::onNotifyLanguage);
    ui->widget->setEnabled(false);
    ui->widget->hide();
    // Entries are keyed by the type number, which fetch() reads back as codeType; the translated
    // name is for display only.
    for (const BarcodeTypeEntry& entry : BarCodeEntity::supportTypeList())
        ui->combo_barType->insert(entry.type,
                                  Translate::barcodeTypeNameString(entry.type, QString::fromStdString(entry.name)));
    setWidgetMaximumWidth(ui->combo_barType, 120);
    // No object is set yet, so this only resets the variant editor. It runs before the connections
    // below are made.
    present();
    // A choice of type commits once: the box's own index signal is not connected as well, which
    // would commit the same record a second time and take two undo steps to take it back.
    connect(ui->combo_barType, &CComboBox::currentValue_changed, this, &BarWidget::on_combo_barType_changed);
    connect(ui->widget_variant, &VariantWidget::signal_edit, this, &BarWidget::on_variant_changed);
    connect(ui->widget_variant, &VariantWidget::signal_textchanged, this, &BarWidget::on_variant_textchanged);
    m_fontList = FontMgr::instance()->installedFontList();
    // The key is the position in m_fontList, so list and box must keep the same order. A name is
    // cut at its first bracket: "Name[x]" appears as "Name", and one without a bracket appears
    // whole.
    for (size_t i = 0; i < m_fontList.size(); ++i) {
        const QString name = QString::fromStdString(m_fontList[i]->displayName());
        const int bracket = name.indexOf(QLatin1Char('['));
        ui->cb_SelectFont->insert(int(i), bracket < 0 ? name : name.left(bracket));
    }
    initPenBox(ui->cb_PenNum);
    code_page::setUpCommonControls(ui.get());
    // Font, size and pen share the type box's slot, because it reads these three boxes before it
    // commits.
    for (CComboBox* box : {ui->cb_SelectFont, ui->cb_FontSize, ui->cb_PenNum})
        connect(box, &CComboBox::currentValue_changed, this, &BarWidget::on_combo_barType_changed);
    connect(ui->ckbInvert, &QCheckBox::stateChanged, this, &BarWidget::on_ckbInvert_stateChanged);
    connect(ui->ckbText, &QCheckBox::stateChanged, this, &BarWidget::on_ckbText_stateChanged);
    connect(ui->btn_fill, &QToolButton::clicked, this, &BarWidget::on_btn_fill_clicked);
    connect(ui->btn_style, &QToolButton::clicked, this, &BarWidget::on_btn_style_clicked);
    connect(ui->btn_output, &QToolButton::clicked, this, &BarWidget::on_btn_output_clicked);
    connect(ui->pbtnMoreSettings, &QPushButton::clicked, this, &BarWidget::on_pbtnMoreSettings_clicked);
    ui->label_3->hide();
}

BarWidget::~BarWidget() = default;

void BarWidget::notifyLanguage()
{
    ui->retranslateUi(this);
    // The pen entries were filled by code, so retranslateUi() does not cover them.
    retranslatePenBox(ui->cb_PenNum);
}

void BarWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_object.reset();
    // An object of another kind gives null here, and the page then goes without a record to edit.
    m_object = obj.dynamicCast<BarCodeObject>();
    if (m_object)
        m_param = m_object->prop();
    present();
}

void BarWidget::present()
{
    if (!m_object) {
        ui->widget_variant->reset();
        return;
    }
    // Shown from a copy, so the values stay the same even if filling a control sets off a change
    // that reaches m_param.
    const DS_BarCode param = m_param;
    ui->wg_FontSetting->setVisible(param.flags & DS_BarCode::kShowText);
    code_page::present(param, m_object->datafeeds(), m_fontList, ui->combo_barType, ui->cb_SelectFont,
                       ui->cb_PenNum, ui->cb_FontSize, ui->ckbInvert, ui->ckbText, ui->widget_variant);
}

// fetch() does not read the font, pen and size boxes, so they must be taken into the record first.
void BarWidget::on_combo_barType_changed(QVariant)
{
    code_page::takeTextBoxes(m_param, m_fontList, ui->cb_SelectFont, ui->cb_PenNum, ui->cb_FontSize);
    fetch();
}

void BarWidget::fetch()
{
    if (!m_object)
        return;
    // Brings the variant editor up to date before its text and sources are read below.
    ui->widget_variant->fetch();
    const DS_BarCode before = m_param;
    m_param.reverse = ui->ckbInvert->isChecked();
    // Falls back to the first installed font; with none installed the font stays empty.
    if (!m_param.textParam.font) {
        const auto fonts = FontMgr::instance()->installedFontList();
        if (!fonts.empty())
            m_param.textParam.font = fonts.front();
    }
    // Changes only the text bit and keeps the others. The casts are needed because | and & on
    // uint8_t give an int.
    m_param.flags = ui->ckbText->isChecked() ? uint8_t(m_param.flags | DS_BarCode::kShowText)
                                             : uint8_t(m_param.flags & ~DS_BarCode::kShowText);
    // Set on every commit, so an offset already in the record does not survive an edit on this
    // page.
    m_param.textOffsetY = -2.0;
    m_param.codeType = ui->combo_barType->getCurrentValue().toInt();
    const DatafeedEntityList sources = ui->widget_variant->datafeedList();
    m_param.text = ui->widget_variant->content();
    m_param.useSourceList = ui->widget_variant->isUseSourceList();
    m_param.datafeedIds = sources.getDsIdList();
    // What gets checked is the typed text, or the content the sources produce when they are in use
    // and at least one exists.
    std::wstring checked = m_param.text;
    if (m_param.useSourceList && !m_param.datafeedIds.empty()) {
        checked = sources.getContent();
        // This first check passes on the exact error code and shows the earlier record again.
        const int code = BarCodeObject::checkProp(m_param, checked.c_str());
        if (code != 0) {
            code_page::refuse(this, code);
            m_param = before;
            present();
            return;
        }
    }
    // For plain text this is the only check, and a refusal is reported as unsupported content
    // whichever code came back. With sources in use it repeats the call that has just passed.
    if (BarCodeObject::checkProp(m_param, checked.c_str()) != 0) {
        code_page::refuse(this, err::kNotSupportedContent);
        m_param = before;
        return;
    }
    // The record names its sources by id only, so the object receives the sources before the
    // record that refers to them.
    m_object->setDatafeeds(sources);
    m_object->setPropertyApplyToDoc(m_param, nullptr);
    checkQrTextFont();
}

bool BarWidget::checkQrTextFont() { return code_page::checkTextFont(m_param, ui->ckbText, ui->widget_variant); }

void BarWidget::on_variant_changed() { fetch(); }
// Checks the font while the text is being typed, without committing the record.
void BarWidget::on_variant_textchanged() { checkQrTextFont(); }
void BarWidget::on_ckbInvert_stateChanged(int) { fetch(); }
void BarWidget::on_ckbText_stateChanged(int) { fetch(); }
void BarWidget::on_btn_fill_clicked() { runFillAction(m_object); }

void BarWidget::slot_textproperty_changed(DS_BarCode record)
{
    m_param = record;
    fetch();
}

// Without an object no dialog opens, and the page commits afterwards only when editSettings()
// returns true.
void BarWidget::on_btn_style_clicked()
{
    if (m_object && page_dialogs::editSettings<BarPropertyDialog>(this, m_param, &BarWidget::slot_textproperty_changed))
        fetch();
}

void BarWidget::on_btn_output_clicked()
{
    if (m_object && page_dialogs::editOutput(this, m_param))
        fetch();
}
