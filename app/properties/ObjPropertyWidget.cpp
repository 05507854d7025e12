// Object property panel.
#include "ObjPropertyWidget.h"

#include "ArrayDialog.h"
#include "AxisWidget.h"
#include "CircleWidget.h"
#include "DelayWidget.h"
#include "FillDialog.h"
#include "HelixWidget.h"
#include "ImageWidget.h"
#include "InputWidget.h"
#include "OutputWidget.h"
#include "PolygonWidget.h"
#include "RectWidget.h"
#include "editor/DocScene.h"
#include "foundation/CApp.h"
#include "qovlink/qovDoc.h"
#include "textprops/BarWidget.h"
#include "textprops/PropWidget.h"
#include "textprops/QrCodeWidget.h"
#include "textprops/TextSetDialog.h"
#include "textprops/TextWidget.h"
#include "ui_ObjPropertyWidget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kTypeBarCode = 65544;
constexpr int kTypeQrCode = 65545;
constexpr int kTypeText = 65543;
constexpr int kTypePicture = 65547;

}  // namespace

ObjPropertyWidget::ObjPropertyWidget(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QStringLiteral("ObjPropertyWidget")), ui(new Ui::ObjPropertyWidget)
{
    ui->setupUi(this);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ObjPropertyWidget::onNotifyLanguage);
    // The panel lies over the canvas: it paints the window's background, so the canvas never
    // shows between its rows.
    QPalette background = palette();
    background.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    setPalette(background);
    setAutoFillBackground(true);

    m_propLayout = new QHBoxLayout(ui->widget_prop);
    // A page taller than the panel (a low window; the taller lines of Chinese) scrolls instead of
    // squeezing its rows onto one another; its layout keeps it at least as tall as its rows the
    // moment it is shown.
    m_propLayout->setSizeConstraint(QLayout::SetMinimumSize);
    m_pageScroll = new QScrollArea(ui->widget_obj_background);
    m_pageScroll->setObjectName(QStringLiteral("propPageScroll"));
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setSizePolicy(ui->widget_prop->sizePolicy());
    m_pageScroll->setAutoFillBackground(false);
    m_pageScroll->viewport()->setAutoFillBackground(false);
    delete ui->widget_obj_background->layout()->replaceWidget(ui->widget_prop, m_pageScroll);
    m_pageScroll->setWidget(ui->widget_prop);
    ui->arrayWidget->hide();

    // The text and code pages sit beneath the fill dialog and the scene, so the panel lends them
    // the fill action: the dialog on the shape's current fill, applied by the object's scene on OK.
    PropWidget::setFillAction([](QWidget* parent, QSharedPointer<InteractiveObject> obj) {
        auto shape = obj ? obj->sdk_shape() : nullptr;
        if (!shape)
            return;
        FillDialog dialog(parent);
        FillDialogParam param = dialog.getParam();
        param.param = shape->getFillParam();
        param.keepObj = true;
        dialog.setParam(param);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (auto* scene = dynamic_cast<DocScene*>(obj->scene()))
            scene->fillObj(obj, dialog.getParam().param, true);
    });
    // The code settings dialogs' fill button edits a fill record alone, in the same dialog.
    PropWidget::setFillEditor([](QWidget* parent, FillParam& fill) {
        FillDialog dialog(parent);
        FillDialogParam param = dialog.getParam();
        param.param = fill;
        param.keepObj = true;
        dialog.setParam(param);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        fill = dialog.getParam().param;
        return true;
    });
    // The pages are built when an object of their kind is first selected: most starts never
    // show most of them. The text page's editor for texts typed on the canvas is wanted at once.
    TextSetDialog::installAsTextEditor();
    registerPageMaker(kTypeText, [](QWidget* area) { return new TextWidget(area); });
    registerPageMaker(kTypeBarCode, [](QWidget* area) { return new BarWidget(area); });
    registerPageMaker(kTypeQrCode, [](QWidget* area) { return new QrCodeWidget(area); });
    registerPageMaker(65541, [](QWidget* area) { return new RectWidget(area); });
    registerPageMaker(65537, [](QWidget* area) { return new CircleWidget(area); });
    registerPageMaker(65542, [](QWidget* area) { return new PolygonWidget(area); });
    registerPageMaker(65551, [](QWidget* area) { return new AxisWidget(area); });
    registerPageMaker(65550, [](QWidget* area) { return new DelayWidget(area); });
    registerPageMaker(65548, [](QWidget* area) { return new InputWidget(area); });
    registerPageMaker(65549, [](QWidget* area) { return new OutputWidget(area); });
    registerPageMaker(kTypePicture, [](QWidget* area) { return new ImageWidget(area); });
    registerPageMaker(65552, [](QWidget* area) { return new HelixWidget(area); });

    ui->widget_prop->setContentsMargins(0, 0, 0, 0);
    m_propLayout->setContentsMargins(0, 0, 0, 0);
    connect(ui->vsplit, &SplitWidget::signal_mousemove, this, &ObjPropertyWidget::onSplitMousePos);
    connect(ui->btn_array, &QPushButton::clicked, this, &ObjPropertyWidget::on_btn_array_clicked);
}

ObjPropertyWidget::~ObjPropertyWidget()
{
    disconnect(m_docConnection);
    qDeleteAll(m_widgetMap);
    m_widgetMap.clear();
    m_curWidget = nullptr;
    delete m_propLayout;
    delete ui;
    m_docScene.reset();
}

QWidget* ObjPropertyWidget::pageArea() const { return ui->widget_prop; }

int ObjPropertyWidget::leastWidth() const
{
    if (m_curWidget == nullptr)
        return 0;
    m_curWidget->ensurePolished();  // its least sizes as the theme draws it
    // A page scrolls its fields vertically: what its scroll area holds needs its own least width
    // beside the scroll bar, which the area's own least size does not tell.
    int page = m_curWidget->minimumSizeHint().width();
    for (const QScrollArea* area : m_curWidget->findChildren<QScrollArea*>()) {
        if (area->widget() == nullptr || !area->isVisibleTo(m_curWidget))
            continue;
        const int beside = m_curWidget->width() > area->width() ? m_curWidget->width() - area->width() : 0;
        page = qMax(page, area->widget()->minimumSizeHint().width() + 2 * area->frameWidth() +
                              area->verticalScrollBar()->sizeHint().width() + beside);
    }
    // Beside the page, the room of the scroll bar it shows when the panel is lower than it.
    page += m_pageScroll->verticalScrollBar()->sizeHint().width();
    const QMargins around = ui->widget_obj_background->layout()->contentsMargins();
    return page + ui->vsplit->minimumWidth() + around.left() + around.right();
}

void ObjPropertyWidget::showEvent(QShowEvent* event)
{
    CWidget::showEvent(event);
    // A page's least width is known once the theme has styled it, which showing does.
    QTimer::singleShot(0, this, &ObjPropertyWidget::keepPageWhole);
}

void ObjPropertyWidget::keepPageWhole()
{
    const int least = leastWidth();
    if (least <= width())
        return;
    // The panel lies against its parent's right edge: it grows to the left.
    const int right = geometry().right();
    setFixedWidth(least);
    move(right - least + 1, y());
}

void ObjPropertyWidget::registerPage(int typeId, PropWidget* page)
{
    if (page == nullptr)
        return;
    if (PropWidget* old = m_widgetMap.value(typeId, nullptr); old != nullptr && old != page) {
        if (old == m_curWidget)
            setWidget(nullptr);
        delete old;
    }
    page->setParent(ui->widget_prop);
    page->hide();
    m_widgetMap.insert(typeId, page);
    m_pageMakers.remove(typeId);
}

void ObjPropertyWidget::registerPageMaker(int typeId, PageMaker maker)
{
    if (!maker)
        return;
    if (PropWidget* old = m_widgetMap.take(typeId)) {
        if (old == m_curWidget)
            setWidget(nullptr);
        delete old;
    }
    m_pageMakers.insert(typeId, std::move(maker));
}

PropWidget* ObjPropertyWidget::page(int typeId)
{
    if (PropWidget* made = m_widgetMap.value(typeId, nullptr))
        return made;
    const auto maker = m_pageMakers.constFind(typeId);
    if (maker == m_pageMakers.constEnd())
        return nullptr;
    PropWidget* made = (*maker)(ui->widget_prop);
    registerPage(typeId, made);
    return made;
}

void ObjPropertyWidget::updateObj()
{
    if (m_curWidget != nullptr) {
        m_curWidget->hide();
        m_propLayout->removeWidget(m_curWidget);
        m_curWidget = nullptr;
    }
    for (PropWidget* page : qAsConst(m_widgetMap))
        page->clear();
    if (m_docScene.isNull() || !m_docScene->m_doc)
        return;

    const InteractiveObjectList selected = m_docScene->selectedObjList(false);
    ui->btn_array->setEnabled(selected.size() == 1);
    if (selected.size() != 1) {
        emit signal_visible(false);
        return;
    }
    const QSharedPointer<InteractiveObject> obj = selected.front();
    // A hidden object keeps the panel as it is, with an empty page area.
    if (obj->isLock() || !obj->isItemVisible())
        return;
    PropWidget* page = this->page(obj->type());
    if (page == nullptr) {
        emit signal_visible(false);
        return;
    }
    page->setObject(obj);
    setWidget(page);

    const char* kind = "Graphic";
    switch (obj->type()) {
    case kTypePicture: kind = QT_TR_NOOP("Picture"); break;
    case kTypeBarCode: kind = QT_TR_NOOP("BarCode"); break;
    case kTypeQrCode: kind = QT_TR_NOOP("QrCode"); break;
    case kTypeText: kind = QT_TR_NOOP("Text"); break;
    default: kind = QT_TR_NOOP("Graphic"); break;
    }
    // Chinese words join as they are; words in Latin letters need a space between them.
    const QString word = tr(kind);
    const QString tail = tr("Attribute");
    const bool spaced = !word.isEmpty() && !tail.isEmpty() && word.back().script() == QChar::Script_Latin &&
                        tail.front().script() == QChar::Script_Latin;
    ui->label_5->setText(spaced ? word + QLatin1Char(' ') + tail : word + tail);
}

void ObjPropertyWidget::setWidget(PropWidget* page)
{
    if (page == m_curWidget)
        return;
    if (m_curWidget != nullptr) {
        m_curWidget->hide();
        m_propLayout->removeWidget(m_curWidget);
        m_curWidget = nullptr;
    }
    if (page == nullptr)
        return;
    emit signal_visible(true);
    m_propLayout->addWidget(page);
    m_curWidget = page;
    page->show();
    keepPageWhole();
}

void ObjPropertyWidget::on_currentDoc_changed(DocSceneHandle doc)
{
    disconnect(m_docConnection);
    m_docScene = doc;
    if (doc.isNull()) {
        updateObj();
        return;
    }
    m_docConnection = connect(doc.data(), &Scene::signal_doc_changed, this, &ObjPropertyWidget::on_docChanged);
    on_docChanged(QString::fromStdString(doc->uuid()));
}

void ObjPropertyWidget::on_docChanged(QString id)
{
    if (!m_docScene.isNull() && QString::fromStdString(m_docScene->uuid()) != id)
        return;
    updateObj();
}

void ObjPropertyWidget::onSplitMousePos(int flag, QPoint pt)
{
    QWidget* parent = parentWidget();
    switch (flag) {
    case SplitWidget::Pressed:
        m_splitRight = frameGeometry().right();
        break;
    case SplitWidget::Dragged: {
        if (parent == nullptr)
            return;
        const int left = parent->mapFromGlobal(pt).x() - ui->vsplit->frameGeometry().width() / 2;
        const int width = m_splitRight - left;
        if (width == frameGeometry().width() || width < 200 || width < leastWidth() || width > parent->width() / 2)
            return;
        setFixedWidth(width);
        move(left, y());
        break;
    }
    case SplitWidget::Released:
        saveUiConfig();
        break;
    default:
        break;
    }
}

void ObjPropertyWidget::on_btn_array_clicked()
{
    if (m_docScene.isNull() || !m_docScene->m_doc)
        return;
    ShapeList shapes = m_docScene->m_doc->getSelectedShapes();
    if (shapes.size() != 1)
        return;
    ArrayDialog dialog(this);
    dialog.setMode(true);
    dialog.setParam(shapes.front()->getArrayParam());
    if (dialog.exec() == QDialog::Accepted)
        m_docScene->m_doc->arrayShape(shapes, dialog.getParam(), true);
}

void ObjPropertyWidget::onNotifyLanguage() { notifyLanguage(); }

void ObjPropertyWidget::notifyLanguage()
{
    // The style property is a style-sheet selector, never a translated word.
    ui->widget_obj_background->setProperty("widget_style", QStringLiteral("block"));
    ui->label_5->setText(tr("图形属性"));
    ui->btn_array->setText(tr("阵列"));
    // The pages fill their lists in the new language after this: their widths are known then.
    QTimer::singleShot(0, this, &ObjPropertyWidget::keepPageWhole);
}
