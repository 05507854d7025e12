// Picture page.
#include "ImageWidget.h"

#include "PowerMapDialog.h"
#include "foundation/CApp.h"
#include "ui_ImageWidget.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/QObjectBlockSignal.h"

#include <algorithm>
#include <cmath>

namespace {

// One editor function is shared by all picture pages. The local static is created on first use and
// is empty until setPictureEditor() fills it.
ImageWidget::PictureEditor& pictureEditor()
{
    static ImageWidget::PictureEditor editor;
    return editor;
}

// An edit's value in a field of 8 bits: cut toward zero and kept within what the field holds.
template <class Field>
Field wholeIn(double value, double low, double high)
{
    // Clamping comes before the cast because converting a double that the integer type cannot hold
    // is undefined. For a uint8_t limited to 0 to 255, 3.9 becomes 3 and 1000 becomes 255.
    return Field(std::clamp(std::trunc(value), low, high));
}

}  // namespace

void ImageWidget::setPictureEditor(PictureEditor editor) { pictureEditor() = std::move(editor); }

// Fills the fixed lists, sets the ranges and connects the editors first; notifyLanguage() at the
// end adds the translated entries and shows the default record, which needs those entries to
// select from.
ImageWidget::ImageWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::ImageWidget)
{
    ui->setupUi(this);
    setupStyleSheet();
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ImageWidget::onNotifyLanguage);

    for (QWidget* w : std::initializer_list<QWidget*>{ui->path_widget, ui->label_8, ui->slider_gamma, ui->edit_gamma,
                                                      ui->label_7, ui->edit_powerTime})
        w->hide();
    ui->combo_errorDiffusion_type->insert(0, "16");
    ui->combo_errorDiffusion_type->insert(1, "42");
    ui->combo_errorDiffusion_type->insert(2, "48");
    ui->combo_orderedDither_type->insert(0, "2x2");
    ui->combo_orderedDither_type->insert(1, "4x4");
    ui->combo_orderedDither_type->insert(2, "8x8");
    ui->combo_orderedDither_type->insert(3, "3x3_1");
    ui->combo_orderedDither_type->insert(4, "3x3_2");
    for (QWidget* w : std::initializer_list<QWidget*>{ui->label_10, ui->edit_localBinarization_block, ui->label_12,
                                                      ui->combo_orderedDither_type, ui->label_14,
                                                      ui->combo_errorDiffusion_type, ui->label_15,
                                                      ui->edit_errorDiffusion, ui->groupBox_4})
        w->hide();

    // Edits run from -1 to 1 and their sliders from -100 to 100. The factor of 100 between them is
    // relied on by present(), fetch() and on_slider(), so the two ranges must change together.
    for (CNumberDoubleEdit* e : {ui->edit_contrast, ui->edit_brightness, ui->edit_gamma})
        e->setRange(-1, 1, 2);
    for (QSlider* s : {ui->slider_contrast, ui->slider_brightness, ui->slider_gamma})
        s->setRange(-100, 100);
    for (CNumberDoubleEdit* e : {ui->edit_simpleBinarization, ui->edit_localBinarization_block,
                                 ui->edit_localBinarization_c, ui->edit_orderedDither})
        e->setRange(1, 1000, 0);
    ui->edit_errorDiffusion->setRange(1, 255, 0);
    ui->edit_powerTime->setRange(0, 65535, 0);

    // stateChanged also fires when code sets the box, so present() has to block both check boxes;
    // the clicked signal of the group below comes only from the user.
    connect(ui->check_reverse, &QCheckBox::stateChanged, this, &ImageWidget::on_edit);
    connect(ui->check_mark_dualDirection, &QCheckBox::stateChanged, this, &ImageWidget::on_edit);
    connect(ui->group_adaptiveAdjust, &QGroupBox::clicked, this, &ImageWidget::on_edit);
    for (CNumberDoubleEdit* e : {ui->edit_contrast, ui->edit_brightness, ui->edit_gamma, ui->edit_simpleBinarization,
                                 ui->edit_localBinarization_block, ui->edit_localBinarization_c, ui->edit_orderedDither,
                                 ui->edit_errorDiffusion, ui->edit_powerTime})
        connect(e, &QLineEdit::editingFinished, this, &ImageWidget::on_edit);
    for (CComboBox* c : {ui->cbbDPI, ui->combo_segmment, ui->combo_orderedDither_type, ui->combo_errorDiffusion_type})
        connect(c, &CComboBox::currentValue_changed, this, &ImageWidget::on_edit);
    // Only the release of a slider is connected, so one drag leads to one edit of the document and
    // not to one for each step passed.
    for (QSlider* s : {ui->slider_contrast, ui->slider_brightness, ui->slider_gamma})
        connect(s, &QSlider::sliderReleased, this, &ImageWidget::on_slider);
    ui->btn_powerset->hide();
    notifyLanguage();
}

ImageWidget::~ImageWidget() { delete ui; }

void ImageWidget::apply() {}

// An element that is not a picture gives a null m_obj. The last record then stays on display, and
// later edits change only that record.
void ImageWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<PictureObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

// Registers a method under its number, which is also the value of its list entry; present() finds
// the page through the same number. Registering a method again replaces its entry in the map.
void ImageWidget::pushMethod(SegmentMethod method, SegmentWidget widget)
{
    m_methods[method] = widget;
    // Inserting can change the current entry; blocked, that does not reach on_edit() and write a
    // half-filled page to the picture.
    QObjectBlockSignal block(ui->combo_segmment);
    ui->combo_segmment->insert(int(method), widget.name);
    keepListsWhole();
}

// Shows the record in the widgets. The blocks live to the end of the function, so setting these
// widgets does not come back as an edit by the user.
void ImageWidget::present()
{
    QObjectBlockSignal blockContrast(ui->slider_contrast);
    QObjectBlockSignal blockBrightness(ui->slider_brightness);
    QObjectBlockSignal blockReverse(ui->check_reverse);
    QObjectBlockSignal blockAdjust(ui->group_adaptiveAdjust);
    QObjectBlockSignal blockDpi(ui->cbbDPI);
    QObjectBlockSignal blockDual(ui->check_mark_dualDirection);

    ui->edit_file->setText(QString::fromStdString(m_prop.filePath));
    ui->check_reverse->setChecked(m_prop.reverse);
    // The group stands for manual adjustment, hence the inversion here and again in fetch(): a
    // checked group means autoAdjust is false.
    ui->group_adaptiveAdjust->setChecked(!m_prop.autoAdjust);
    // The record keeps hundredths: a stored 50 is shown as 0.5 in the edit and as 50 on the
    // slider.
    ui->edit_contrast->setValue(m_prop.contrast / 100.0);
    ui->edit_brightness->setValue(m_prop.brightness / 100.0);
    ui->edit_gamma->setValue(m_prop.gamma / 100.0);
    ui->slider_contrast->setValue(m_prop.contrast);
    ui->slider_brightness->setValue(m_prop.brightness);
    ui->slider_gamma->setValue(m_prop.gamma);
    // 600 selects entry 2 and 400 entry 1; any other resolution is shown as entry 0, which fetch()
    // reads as 200.
    ui->cbbDPI->setCurrentIndex(m_prop.dpiX == 600 ? 2 : m_prop.dpiX == 400 ? 1 : 0);
    ui->combo_segmment->setCurrentValue(int(m_prop.segmentParam.method));

    const SegmentParam& s = m_prop.segmentParam;
    ui->edit_simpleBinarization->setValue(s.blackWhiteBin.threshold);
    ui->edit_localBinarization_block->setValue(s.localBin.blockSize);
    ui->edit_localBinarization_c->setValue(s.localBin.C);
    ui->combo_orderedDither_type->setCurrentValue(int(s.orderedDit.type));
    ui->edit_orderedDither->setValue(s.orderedDit.threshold);
    ui->combo_errorDiffusion_type->setCurrentValue(int(s.errorDiffusion.builtinFilter));
    ui->edit_errorDiffusion->setValue(s.errorDiffusion.threshold);

    ui->check_mark_dualDirection->setChecked(m_prop.dualDirection);
    ui->edit_powerTime->setValue(m_prop.dotTime);
    m_prop.flag4 = true;

    // A method without an entry in the map leaves the page shown before; a registered method with
    // a null page gets the empty one.
    const auto entry = m_methods.find(SegmentMethod(s.method));
    if (entry != m_methods.end())
        ui->stackedWidget->setCurrentWidget(entry->second.page != nullptr ? entry->second.page : ui->page_null);
    // The mode list's tip, once a choice has set it, names the mode shown: of the picture shown
    // now and in the language shown now, not the one chosen last.
    if (!ui->combo_segmment->toolTip().isEmpty())
        ui->combo_segmment->setToolTip(ui->combo_segmment->currentText());
}

// Reads every editor into the record, hidden ones included, so what present() put there is carried
// through unchanged editors. The power map has no editor here and keeps its value in the record.
void ImageWidget::fetch()
{
    m_prop.filePath = ui->edit_file->text().toStdString();
    m_prop.reverse = ui->check_reverse->isChecked();
    m_prop.autoAdjust = !ui->group_adaptiveAdjust->isChecked();
    // The edit's range of -1 to 1 gives -100 to 100, which fits the signed byte; a wider range
    // would need a limit before the cast.
    m_prop.contrast = int8_t(std::trunc(ui->edit_contrast->value() * 100));
    m_prop.brightness = int8_t(std::trunc(ui->edit_brightness->value() * 100));
    m_prop.gamma = int8_t(std::trunc(ui->edit_gamma->value() * 100));

    const int dpi = ui->cbbDPI->currentIndex();
    // Entries 0, 1 and 2 become 200, 400 and 600, for both axes. An index outside that, such as -1
    // for a list without a selection, leaves the resolution as it was.
    if (dpi >= 0 && dpi <= 2) {
        m_prop.dpiX = uint16_t(dpi * 200 + 200);
        m_prop.dpiY = m_prop.dpiX;
    }

    SegmentParam& s = m_prop.segmentParam;
    const QVariant method = ui->combo_segmment->getCurrentValue();
    // Without a valid value, the record keeps its method instead of falling to 0.
    if (method.isValid())
        s.method = uint8_t(method.toInt());
    ui->combo_segmment->setToolTip(ui->combo_segmment->currentText());

    // The hidden editors accept up to 1000; the fields hold a byte, so larger values stay at the top.
    s.blackWhiteBin.threshold = wholeIn<uint8_t>(ui->edit_simpleBinarization->value(), 0, 255);
    s.localBin.blockSize = wholeIn<uint8_t>(ui->edit_localBinarization_block->value(), 0, 255);
    // This field is signed, so its limits differ from its neighbours: an entry of 200 is stored as
    // 127.
    s.localBin.C = wholeIn<int8_t>(ui->edit_localBinarization_c->value(), -128, 127);
    s.orderedDit.threshold = wholeIn<uint8_t>(ui->edit_orderedDither->value(), 0, 255);
    s.errorDiffusion.threshold = wholeIn<uint8_t>(ui->edit_errorDiffusion->value(), 0, 255);
    if (const QVariant type = ui->combo_orderedDither_type->getCurrentValue(); type.isValid())
        s.orderedDit.type = uint8_t(type.toInt());
    if (const QVariant type = ui->combo_errorDiffusion_type->getCurrentValue(); type.isValid())
        s.errorDiffusion.builtinFilter = uint8_t(type.toInt());

    m_prop.dualDirection = ui->check_mark_dualDirection->isChecked();
    m_prop.flag4 = true;
    m_prop.dotTime = wholeIn<uint16_t>(ui->edit_powerTime->value(), 0, 65535);
    // Derived from the method just read, so it must come after s.method is set; it has no editor
    // of its own.
    m_prop.grayScale = s.method == kSegmentGray ? 1 : 0;
}

void ImageWidget::on_edit()
{
    fetch();
    if (const QSharedPointer<PictureObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop);
}

// One slot serves three sliders and picks the matching edit by the sender. The value goes through
// the edit because fetch() reads the edits and not the sliders; a call from any other sender does
// nothing.
void ImageWidget::on_slider()
{
    CNumberDoubleEdit* edit = nullptr;
    QSlider* slider = qobject_cast<QSlider*>(sender());
    if (slider == ui->slider_brightness)
        edit = ui->edit_brightness;
    else if (slider == ui->slider_contrast)
        edit = ui->edit_contrast;
    else if (slider == ui->slider_gamma)
        edit = ui->edit_gamma;
    if (edit == nullptr)
        return;
    edit->setValue(slider->value() / 100.0);
    on_edit();
}

void ImageWidget::on_btn_file_clicked()
{
    const QString file = FileDialogProxy::getOpenFileName(this, QCoreApplication::translate("QObject", "Open File"),
                                                          QString(), QStringLiteral("Images (*.png *.bmp *.jpg)"));
    // A cancelled dialog returns an empty name and leaves the present file in place.
    if (file.isEmpty())
        return;
    ui->edit_file->setText(file);
    // Setting the text from code does not emit editingFinished, so the edit is started here.
    on_edit();
}

// Works only on a picture whose shape is an ImageEntity. The accepted map goes straight into the
// record, and on_edit() then writes it together with the other fields; cancelling changes nothing.
void ImageWidget::on_btn_powerset_clicked()
{
    if (!m_obj || !std::dynamic_pointer_cast<ImageEntity>(m_obj->sdk_shape()))
        return;
    PowerMapDialog dialog(this);
    dialog.setImage(m_obj->getOriginalImage());
    dialog.setParam(m_prop.powerMap);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_prop.powerMap = dialog.getParam();
    on_edit();
}

// Does nothing itself; a change of the method reaches on_edit() through currentValue_changed.
void ImageWidget::on_combo_segmment_currentIndexChanged(int index) { Q_UNUSED(index); }

void ImageWidget::on_btn_Filerobot_clicked()
{
    // Calling a copy keeps the function alive while it runs, even if setPictureEditor() replaces
    // the shared one meanwhile.
    const PictureEditor editor = pictureEditor();
    if (editor && m_obj)
        editor(m_obj);
}

void ImageWidget::onNotifyLanguage() { notifyLanguage(); }

// List entries hold translated text, so both lists and the method map are built anew. present()
// must follow the filling, since it selects entries by the values in the record.
void ImageWidget::notifyLanguage()
{
    ui->combo_segmment->clear();
    m_methods.clear();
    pushMethod(kSegmentNone, {ui->page_null, tr("Original picture")});
    pushMethod(kSegmentGray, {ui->page_null, tr("Gray")});
    pushMethod(kSegmentErrorDiffusion, {ui->page_errorDiffusion, tr("Dither")});
    ui->cbbDPI->clear();
    ui->cbbDPI->insert(0, tr("Low Accuracy"));
    ui->cbbDPI->insert(1, tr("Medium Accuracy"));
    ui->cbbDPI->insert(2, tr("High Accuracy"));
    present();
    ui->retranslateUi(this);
    // Needed once more: the calls from pushMethod() came before the resolution list had its
    // entries.
    keepListsWhole();
}

void ImageWidget::keepListsWhole()
{
    // The page's rows give their list the room left beside the label; the list would be
    // squeezed until its entry is cut. It asks for its longest entry instead, and the panel
    // takes the page's least width from it.
    for (CComboBox* list : {ui->cbbDPI, ui->combo_segmment}) {
        list->ensurePolished();  // its size hint with the theme's padding and arrow
        // The toolkit sizes the box by its entries' ink, which may be a pixel short of the room
        // their text advances.
        int advance = 0;
        // Takes the largest gap between a text's advance and its ink. With an advance of 61 and
        // ink of 60, one pixel is added; starting from 0 keeps a negative gap from narrowing the
        // list.
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->itemText(i);
            advance = qMax(advance, list->fontMetrics().horizontalAdvance(text) -
                                        list->fontMetrics().boundingRect(text).width());
        }
        list->setMinimumWidth(0);
        list->setMinimumWidth(list->sizeHint().width() + advance);
    }
}
