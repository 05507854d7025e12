// The picture editor dialog: its tool bar and pages, and the way the result leaves it.
#include "Filerobot.h"

#include "AdjustTool.h"
#include "AnnotateTool_Rect.h"
#include "FinetuneTool.h"
#include "MyQGraphicsView.h"
#include "WatermarkTool.h"
#include "canvas/InteractiveObject.h"
#include "canvas/PictureObject.h"
#include "editor/ImgScene.h"
#include "editor/ImgView.h"
#include "foundation/themeResources.h"
#include "qovlink/qovDoc.h"
#include "shape/fontMgr.h"
#include "shape/imageEntity.h"
#include "ui_Filerobot.h"
#include "widgets/CAction.h"
#include "widgets/FileDialogProxy.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Filled on the first construction, kept for the process.
QString g_iconPathPattern;

// Each name is used twice: as the object name of the button in the form and as the base name of
// its icon file. Renaming one side without the other loses the icon.
const char* const kIconButtons[] = {"redo",          "undo",          "zoomIn",          "zoomOut",
                                    "FlipX",         "FlipY",         "Bold",            "Italic",
                                    "LeftAlignment", "CenterAlignment", "RightAlignment", "TextDirection",
                                    "Opacity",       "LetterSpacing", "Outline",         "RoundedCorners",
                                    "Text",          "Rectangle",     "Ellipse",         "Polygon",
                                    "Pen"};
// Buttons that belong to text settings; init_Annotate_hide hides them whenever an annotation tool
// is chosen.
const char* const kAnnotateStyleButtons[] = {"Bold",          "Italic",        "LeftAlignment",
                                             "CenterAlignment", "RightAlignment", "TextDirection",
                                             "Opacity",       "LetterSpacing", "Outline",
                                             "RoundedCorners"};

// The values are positions in the form's stacked widget and also the ids carried by the tool bar
// actions, so they must follow the order of the pages in the form.
enum PageIndex { kPageAdjust = 0, kPageFinetune = 1, kPageFilters = 2, kPageWatermark = 3, kPageAnnotate = 4,
                 kPageResize = 5, kPageNone = 6 };

constexpr float kZoomInStep = 1.1f;
constexpr float kZoomOutStep = 0.9f;
constexpr int kToolIcon = 40;
constexpr int kButtonIcon = 22;

}  // namespace

// replace works in place, so it is applied to a copy; otherwise the first call would use up the
// shared pattern's %1. The constructor must have filled the pattern before this is called.
QString Filerobot::iconPath(const QString& name)
{
    // The theme may hold the picture as a drawing of the same name.
    return ternvale::ThemeDrawingPath(QString(g_iconPathPattern).replace("%1", name));
}

// The order matters: the form comes first, then the icon pattern that iconPath needs, then
// init_view, because the callbacks and zoom connections further down use m_view.
Filerobot::Filerobot(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), "Filerobot"), ui(new Ui::Filerobot)
{
    ui->setupUi(this);
    if (g_iconPathPattern.isEmpty())
        g_iconPathPattern = ternvale::Theme_ImageFilePath("picEdit/%1.png");

    // The first field holds a bare icon name here; the loop below works on a copy of each entry
    // and turns the name into a path. The fourth field is the page that slot_drawTool opens.
    const ActionSet sets[] = {
        {"Watermark", tr("魔术棒"), QString(), kPageWatermark, 0},
        {"Finetune", tr("橡皮擦"), QString(), kPageFinetune, 0},
        {"Adjust", tr("裁剪"), QString(), kPageAdjust, 0},
        {"Filters", tr("过滤器"), QString(), kPageFilters, 0},
    };
    m_toolBar = new QToolBar();
    m_toolBar->setOrientation(Qt::Vertical);
    m_toolBar->setIconSize(QSize(kToolIcon, kToolIcon));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (ActionSet set : sets) {
        set.iconPath = iconPath(set.iconPath);
        addToolActionWithSlot(m_toolBar, set, this, SLOT(slot_drawTool()))->setCheckable(true);
    }
    auto* holder = new QWidget(ui->widget_toolbar);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 4, 1, 2);
    holderLayout->setSpacing(1);
    holderLayout->addWidget(m_toolBar);
    ui->vl_toolbar->addWidget(holder);
    ui->vl_toolbar->addStretch();

    init_view();
    init_QPushButton();
    init_QComboBox();
    init_Watermark();
    init_Finetune();
    init_Annotate();
    init_Resize();
    ui->btn_Adjust_Apply->setStyle(QApplication::style());
    // Connected after init_QComboBox has filled the box, because adding the first item changes the
    // current index from -1 to 0 and would already call the slot.
    connect(ui->Adjust_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Filerobot::onComboBoxIndexChanged);
    // Starts on the page after the tool pages, since no tool has been chosen yet.
    ui->stackedWidget->setCurrentIndex(kPageNone);

    m_view->m_sizeCallback = [this](int w, int h) {
        ui->label_px->setText(QString::asprintf("%d x %d px", w, h));
    };
    // The view reports a factor, and the label shows it as a whole percentage: 0.6 becomes "60%".
    m_view->m_zoomCallback = [this](float factor) {
        ui->label_zoom_menu->setText(QString::asprintf("%.0f%%", double(factor) * 100));
    };
    connect(ui->zoomIn, &QPushButton::clicked, this, [this] { m_view->zoom(kZoomInStep); });
    connect(ui->zoomOut, &QPushButton::clicked, this, [this] { m_view->zoom(kZoomOutStep); });
}

Filerobot::~Filerobot() = default;

// A null object or one that is not a picture is ignored without opening anything. The dialog can
// live on the stack because exec returns only after it has closed. The image comes from
// getOriginalImage, whereas the one-argument setImage uses the display image.
void Filerobot::editPicture(QSharedPointer<InteractiveObject> object)
{
    auto* picture = dynamic_cast<PictureObject*>(object.data());
    if (picture == nullptr)
        return;
    Filerobot dialog;
    dialog.setImage(object, picture->getOriginalImage());
    dialog.exec();
}

// Builds two separate views: m_imgView with m_imgScene, which setImageFile uses, and m_view, which
// is placed in the dialog and which the tools and the save slots work on. Members are destroyed in
// reverse order of declaration, so m_imgScene goes before the m_imgView it was built with.
void Filerobot::init_view()
{
    m_imgView = QSharedPointer<ImgView>(new ImgView(nullptr, false));
    m_imgScene = QSharedPointer<ImgScene>(new ImgScene(m_imgView.data(), nullptr));
    m_imgView->setScene(m_imgScene.data());
    m_view = new MyQGraphicsView();
    // The view borrows the form; ownership stays with the dialog's unique_ptr.
    m_view->m_ui = ui.get();
    auto* layout = new QVBoxLayout(ui->view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->scale(0.6, 0.6);
}

// Looks the buttons up by object name at run time, so a name missing from the form is logged and
// skipped, and the remaining buttons still get their icons.
void Filerobot::init_QPushButton()
{
    for (const char* name : kIconButtons) {
        auto* button = findChild<QPushButton*>(name);
        if (button == nullptr) {
            qDebug() << "init_QPushButton  Button not found: " << name;
            continue;
        }
        setSvgImageWithTransparentBackground(button, iconPath(name));
    }
}

void Filerobot::init_QComboBox()
{
    // The item order is meaningful: position 0 is the free crop and 1 the ellipse, and
    // onComboBoxIndexChanged passes that position on to the crop tool.
    setSvgImageWithTextForComboBox(ui->Adjust_comboBox, {"Custom", "Ellipse"}, {tr("自由比例"), tr("椭圆")});
}

void Filerobot::init_Watermark()
{
    // The range is set before the signal is connected, so the value changes that setSliderRange
    // causes do not reach a tool.
    ui->widget_Watermark->setSliderRange(1, 110);
    ui->widget_Watermark->setFinetune_label_text(tr("色差"));
    connect(ui->widget_Watermark, &FinetuneComponent::valueChanage, this, [this](int value) {
        qDebug() << "Filerobot::init_Watermark:" << value;
        // The tool is looked up on each change because the view's current tool can differ from one
        // change to the next; if it is another kind, the value is dropped.
        if (auto* tool = dynamic_cast<WatermarkTool*>(m_view->currentTool()))
            tool->setTolerance(float(value));
    });
}

void Filerobot::init_Finetune()
{
    ui->widget_Finetune_1->setFinetune_label_text(tr("大小"));
    ui->widget_Finetune_1->setSliderRange(10, 110);
    for (QPushButton* b : {ui->btn_Finetune_Apply, ui->btn_Finetune_2, ui->btn_Finetune_3, ui->btn_Finetune_4})
        b->hide();
    connect(ui->widget_Finetune_1, &FinetuneComponent::valueChanage, this, [this](int value) {
        qDebug() << "Filerobot::init_Finetune:" << value;
        if (auto* tool = dynamic_cast<FinetuneTool*>(m_view->currentTool())) {
            // The diameter is set first, and the recalculation is requested afterwards.
            tool->setDiameter(float(value));
            tool->ReCalcFinetune();
        }
    });
}

// Fills the font box with the installed fonts, cutting each name at its first '[', so "Song[GB]"
// is listed as "Song". Each entry carries its index into the list stored in m_fontList, so the two
// must keep the same order.
void Filerobot::init_Annotate()
{
    ui->Text->hide();
    init_Annotate_hide();
    const std::vector<std::shared_ptr<FontEntity>> fonts = FontMgr::instance()->installedFontList(FontType(0));
    for (size_t i = 0; i < fonts.size(); ++i) {
        QString name = QString::fromUtf8(fonts[i]->name().c_str());
        const int bracket = name.indexOf('[');
        if (bracket >= 0)
            name = name.left(bracket);
        ui->combo_font->insert(QVariant(int(i)), name);
    }
    ui->combo_font->m_fontList = fonts;
}

// Resets the annotation page to its state without text settings. The annotation button slots call
// it first, so that settings shown for text do not stay visible beside another tool.
void Filerobot::init_Annotate_hide()
{
    for (const char* name : kAnnotateStyleButtons) {
        auto* button = findChild<QPushButton*>(name);
        if (button == nullptr) {
            qDebug() << "init_Annotate_hide  Button not found: " << name;
            continue;
        }
        button->hide();
    }
    ui->widget_text->hide();
}

void Filerobot::init_Resize()
{
    ui->widget_Resize->setFinetune_label_text(tr("容差"));
    ui->widget_Resize->setSliderRange(1, 100);
}

// The bar is the action's parent and so owns it. The id travels as the action's value, which
// slot_drawTool reads back. The slot is given as a SLOT() string, so a wrong name shows up as a
// warning at run time and not as a compile error.
CAction* Filerobot::addToolActionWithSlot(QToolBar* bar, const ActionSet& set, const QObject* receiver,
                                          const char* member, bool visible)
{
    auto* action = new CAction(QIcon(set.iconPath), set.text, bar);
    action->setValue(set.actionId);
    action->setToolTip(set.toolTip);
    action->setVisible(visible);
    bar->addAction(action);
    connect(action, SIGNAL(triggered(bool)), receiver, member);
    return action;
}

void Filerobot::setSvgImageWithTransparentBackground(QPushButton* button, const QString& path)
{
    const QIcon icon(path);
    button->setIcon(icon);
    // actualSize may be smaller than the 22 pixels asked for, so a small icon is not given a
    // larger area than it can fill.
    button->setIconSize(icon.actualSize(QSize(kButtonIcon, kButtonIcon)));
    button->setProperty("class", "flatbutton");
    // Set after the "class" property: style sheet rules that select on a property are matched when
    // the widget is polished, and setting the style polishes it again.
    button->setStyle(QApplication::style());
}

// Names and texts are paired by position; if the counts differ, nothing is added.
void Filerobot::setSvgImageWithTextForComboBox(QComboBox* box, const QVector<QString>& iconNames,
                                               const QVector<QString>& texts)
{
    if (iconNames.size() != texts.size()) {
        qDebug() << "Error: PNG file names and item texts count mismatch!";
        return;
    }
    for (int i = 0; i < iconNames.size(); ++i)
        box->addItem(QIcon(iconPath(iconNames[i])), texts[i], QVariant());
}

void Filerobot::setImage(QSharedPointer<InteractiveObject> object, const QImage& image)
{
    // Kept so that on_save_clicked can find the shape and document to write to.
    m_object = object;
    m_view->displayImg(image.format() == QImage::Format_ARGB32 ? image
                                                                : image.convertToFormat(QImage::Format_ARGB32));
}

// An object that is not a picture shows an empty image, but it is still kept as the current
// object.
void Filerobot::setImage(QSharedPointer<InteractiveObject> object)
{
    auto* picture = dynamic_cast<PictureObject*>(object.data());
    setImage(object, picture != nullptr ? picture->displayImage().copy() : QImage());
}

void Filerobot::setImageFile(const QString& path) { m_imgScene->setImageFile(path); }

// Works through sender(), so it has an effect only when a tool bar action triggers it; a direct
// call returns at once.
void Filerobot::slot_drawTool()
{
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->getValue().isValid())
        return;
    const int value = action->getValue().toInt();
    ui->stackedWidget->setCurrentIndex(value);
    // Makes the actions exclusive by hand. Clicking the active tool would otherwise uncheck it;
    // here it is checked again below. setChecked does not emit triggered, so this slot is not
    // entered again.
    for (QAction* a : m_toolBar->actions())
        a->setChecked(false);
    action->setChecked(true);
    switch (value) {
    case kPageAdjust: m_view->AdjustModel(); break;
    case kPageFinetune: m_view->FinetuneModel(); break;
    case kPageFilters: m_view->FiltersModel(ui->lw_page_Filters); break;
    case kPageWatermark: m_view->WatermarkModel(); break;
    case kPageAnnotate: m_view->AnnotateModel(); break;
    default: break;
    }
}

QImage Filerobot::greyForShape(const QImage& image)
{
    // The white base gives transparent parts a defined colour: a black pixel with alpha 128 ends
    // up near grey 127, and a fully transparent one is 255. A new QImage has undefined contents,
    // hence the fill before painting.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat.convertToFormat(QImage::Format_Grayscale8);
}

// The edited pixels go into a clone of the shape, and the document is then asked to replace the
// original with it, so the original is not modified here. Without an object, an image shape or a
// document, nothing is written, but the dialog still closes.
void Filerobot::on_save_clicked()
{
    const QImage image = m_view->currentImage().copy();
    if (m_object) {
        auto entity = std::dynamic_pointer_cast<ImageEntity>(m_object->sdk_shape());
        std::shared_ptr<QovDoc> doc = m_object->sdk_doc();
        std::shared_ptr<ImageEntity> copy =
            entity ? std::dynamic_pointer_cast<ImageEntity>(entity->clone(false)) : nullptr;
        if (copy && doc) {
            const QImage grey = greyForShape(image);
            GreyImage pixels;
            pixels.width = uint32_t(grey.width());
            pixels.height = uint32_t(grey.height());
            pixels.pixels.resize(size_t(pixels.width) * pixels.height);
            // Copied row by row because QImage pads each scan line to a multiple of 4 bytes while
            // the target is packed. With a width of 5, row 2 starts at byte 16 in the image but at
            // index 10 in the target.
            for (int y = 0; y < grey.height(); ++y)
                std::copy(grey.constScanLine(y), grey.constScanLine(y) + grey.width(),
                          pixels.pixels.begin() + std::ptrdiff_t(y) * grey.width());
            if (copy->setImage(pixels) != 0)
                qDebug() << "imgOld.readFromMemory error";
            copy->setFilePath(std::string());
            // Comes after the pixels and the path have been set, and before the copy is handed to
            // the document.
            copy->regenerate();
            doc->editShape(ShapeList{entity}, copy, DatafeedEntityList());
        }
    }
    close();
}

// Writes the current image without passing it through greyForShape, and leaves both the document
// and the dialog as they are.
void Filerobot::on_saveAs_clicked()
{
    const QImage image = m_view->currentImage().copy();
    QString name = FileDialogProxy::getSaveFileName(this, tr("Save Image"), QString(),
                                                    tr("png (*.png);;Image Files (*.png *.jpg *.bmp)"));
    // An empty name means that the file dialog was cancelled.
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    // QImage::save chooses the format by the suffix, so a name without one gets ".png":
    // "/tmp/photo" becomes "/tmp/photo.png".
    if (info.suffix().isEmpty())
        name = info.absolutePath() + "/" + info.baseName() + ".png";
    if (!image.save(name))
        qDebug() << "Filerobot: cannot write" << name;
}

void Filerobot::on_undo_clicked() { m_view->undo(); }

void Filerobot::on_redo_clicked() { m_view->redo(); }

void Filerobot::on_FlipX_clicked()
{
    // The flag starts as true and drives only the caption: the first click shows "Un-Flip X", the
    // second "Flip X". The crop tool receives the same call each time.
    m_flipX = !m_flipX;
    if (auto* tool = dynamic_cast<AdjustTool*>(m_view->currentTool()))
        tool->AdjustFlipX();
    ui->FlipX->setText(m_flipX ? tr("Flip X") : tr("Un-Flip X"));
}

void Filerobot::on_FlipY_clicked()
{
    // A flag separate from the X one, so the two captions change independently.
    m_flipY = !m_flipY;
    if (auto* tool = dynamic_cast<AdjustTool*>(m_view->currentTool()))
        tool->AdjustFlipY();
    ui->FlipY->setText(m_flipY ? tr("Flip Y") : tr("Un-Flip Y"));
}

void Filerobot::on_btn_Adjust_Apply_clicked()
{
    // Calls the virtual Apply of whichever tool is current, not just the crop tool's; without a
    // tool the click does nothing.
    if (m_view->currentTool() != nullptr)
        m_view->currentTool()->Apply();
}

void Filerobot::on_btn_Finetune_Apply_clicked()
{
    if (m_view->currentTool() != nullptr)
        m_view->currentTool()->Apply();
}

void Filerobot::onComboBoxIndexChanged(int index)
{
    // The choice reaches the tool only while the crop tool is current.
    if (auto* tool = dynamic_cast<AdjustTool*>(m_view->currentTool()))
        tool->DrawModel(index);
}

// Shared by the three frame buttons; shape is an AnnotateTool_Rect::Shape value passed on as an
// int.
void Filerobot::startFrameTool(int shape)
{
    init_Annotate_hide();
    qDebug() << "绘制矩形";
    m_view->AnnotateTool_RectModel(shape);
}

void Filerobot::on_Rectangle_clicked() { startFrameTool(AnnotateTool_Rect::kRectangle); }

void Filerobot::on_Ellipse_clicked() { startFrameTool(AnnotateTool_Rect::kEllipse); }

void Filerobot::on_Polygon_clicked() { startFrameTool(AnnotateTool_Rect::kPolygon); }

void Filerobot::on_Pen_clicked()
{
    // Clears away text settings that an earlier click on Text may have left visible.
    init_Annotate_hide();
    qDebug() << "手绘模式";
    m_view->AnnotateTool_PenModel();
}

// Hides everything first and then shows the text panel and its buttons; Outline and RoundedCorners
// stay hidden.
void Filerobot::on_Text_clicked()
{
    init_Annotate_hide();
    ui->widget_text->show();
    for (QPushButton* b : {ui->Bold, ui->Italic, ui->LeftAlignment, ui->CenterAlignment, ui->RightAlignment,
                           ui->TextDirection, ui->Opacity, ui->LetterSpacing})
        b->show();
}
