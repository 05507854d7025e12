// The document view.
#include "DocView.h"

#include "DocScene.h"
#include "DrawTool.h"
#include "DrawToolInteractive.h"
#include "canvas/handles/AxisOriginalCollisionItem.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "qovlink/qovParamMgr.h"
#include "ruler/AxisPerview.h"
#include "ruler/GeneralAxisRuler.h"
#include "widgets/AxisDirection.h"
#include "widgets/CAction.h"
#include "widgets/ImageZoomComponent.h"
#include "widgets/QLineWidthCombobox.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Theme values of every view, read once per process; the radius doubles as the "not read" mark.
struct ThemeValues {
    int pageRadius = -1;
    QColor axisLine;
    QColor axisText;
    QColor axisShade;
    QColor background;
    QColor page;
    unsigned int lineFlags = 3;
};
ThemeValues g_theme;

// These ids travel as the values of the zoom actions and are told apart in slot_drawTool. The
// presets below use 0 to 9 and go to the zoom component's slot instead.
enum ZoomAction { ZoomIn = 100, ZoomOut = 101, ZoomFit = 102 };

// Pixels per millimetre beyond which no further step zooms in, and below which none zooms out.
constexpr double kMaxStepScale = 500;
constexpr double kMinStepScale = 0.5;
// These two bound m_zoomFactor when it is stepped, while the scales above bound the view's actual
// transform. One step is ten percent, so eight steps slightly more than double the zoom.
constexpr float kMaxStepFactor = 10;
constexpr float kMinStepFactor = 0.5f;
constexpr float kStep = 1.1f;
// The fitted page fills this many millimetres of screen per pixel of view height: three
// quarters of the height at every resolution.
constexpr double kFitPagePerViewHeight = 96.0 / 25.4 / 5;
// The expanded mode's page always starts at x = 0 and is this wide.
constexpr int kExpandedWidth = 350;
constexpr int kStripThickness = 40;
constexpr int kStripOffset = 20;

// The zoom presets, bottom row first in the menu.
struct ZoomPreset {
    int value;
    const char* text;
    const char* toolTip;
};
// The texts are only marked for translation here; notifyLanguage translates them with tr() each
// time it fills the menu, so a language switch reaches them.
constexpr ZoomPreset kZoomPresets[] = {
    {0, QT_TRANSLATE_NOOP("DocView", "Fit Size"), QT_TRANSLATE_NOOP("DocView", "Fit Image to Window")},
    {1, QT_TRANSLATE_NOOP("DocView", "Actual Size(100%)"), QT_TRANSLATE_NOOP("DocView", "Show Image at Actual Size")},
    {3, "50%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 50%")},
    {4, "75%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 75%")},
    {5, "125%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 125%")},
    {6, "170%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 170%")},
    {7, "300%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 300%")},
    {8, "500%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 500%")},
    {9, "1000%", QT_TRANSLATE_NOOP("DocView", "Scale Image to 1000%")},
};

bool isPencilCurrent() { return DrawToolInteractive::instance()->currentToolType() == Tool_Pencil; }

}  // namespace

// The theme is read by the first view and shared by the later ones. The colours are not read again
// once pageRadius has been set to something other than -1.
void DocView::InitConfig()
{
    if (g_theme.pageRadius != -1)
        return;
    g_theme.pageRadius = ternvale::QSS_GetI("$MainViewPageRadius", 2);
    g_theme.axisLine = ternvale::ColorFromString(ternvale::QSS_Get("$AxisLineColor", "#e4e6e9"));
    g_theme.axisText = ternvale::ColorFromString(ternvale::QSS_Get("$AxisTextColor", "#DCDCDC"));
    g_theme.axisShade = ternvale::ColorFromString(ternvale::QSS_Get("$AxisShadeColor", "#f8f8f8"));
    g_theme.background = ternvale::ColorFromString(ternvale::QSS_Get("$MainViewBgColor", "#f3f3f3"));
    g_theme.page = ternvale::ColorFromString(ternvale::QSS_Get("$MainViewPageColor", "rgba(255,255,255, 200)"));
    g_theme.lineFlags = unsigned(ternvale::QSS_GetI("$AxisLineFlags", 3));
}

DocView::DocView(QWidget* parent, bool anchorUnderMouse)
    : CanvasView(parent, ternvale::CalcOneEmSize(), MouseMode::FollowsTools)
{
    setupLanguage();
    CApp* app = CApp::instance();
    if (app != nullptr)
        connect(app, &CApp::signalLanguageChanage, this, &DocView::onNotifyLanguage);
    m_toolType = Tool_Pick;
    m_pencilDrawing = false;

    InitConfig();
    // Of these four fixed colours only the page shadow lasts; the other three are replaced by
    // theme values a few lines down.
    m_colors[View_Background] = QColor(237, 238, 240);
    m_colors[View_PageFill] = Qt::white;
    m_colors[View_PageBorder] = QColor(227, 229, 232);
    m_colors[View_PageShadow] = QColor(128, 128, 128);

    m_ruler->setViewColor(View_RulerLine, g_theme.axisLine);
    m_ruler->setViewColor(View_GridLine, g_theme.axisLine);
    m_ruler->setViewColor(View_RulerText, g_theme.axisText);
    m_ruler->setViewColor(View_RulerShade, g_theme.axisShade);
    m_colors[View_Background] = g_theme.background;
    m_colors[View_PageFill] = g_theme.page;
    m_colors[View_PageBorder] = g_theme.axisLine;

    setAnchorsUnderMouse(anchorUnderMouse);
    m_axisDirection = new AxisDirection(this);
    m_axisDirection->hide();

    m_zoomPercent = 100;
    m_zoomFactor = 1;
    setSceneRect(Scene::canvasExtent());
    // Qt's y axis points down. The flip makes scene y grow upwards, and it leaves m22 of the
    // transform negative, which is why the zoom limits look at m11.
    scale(1, -1);
    zoomRect(m_workRect, 20);

    buildZoomBar();
    connect(DrawToolInteractive::instance(), &DrawToolInteractive::signal_tool_changed, this,
            &DocView::on_tool_changed);
    // This has to follow buildZoomBar, because it fills the preset menu of the zoom component made
    // there. The line width bar does not exist yet and is skipped.
    notifyLanguage();

    m_axisPerview = new AxisPerview(this);
    m_axisPerview->setAttribute(Qt::WA_TranslucentBackground);
    m_axisPerview->hide();
    m_axisPerview->m_diameter = UiParamMgr::instance()->get().leClamp;
    m_axisPerview->update();

    if (app != nullptr)
        connect(app, &CApp::signalAppParamChanage, this, &DocView::onAppParamChanage);
    // This comes last since it lays out the direction strip and fits the page, which needs
    // m_axisDirection and passes the fit factor to the zoom component.
    setWorkRect(UiParamMgr::instance()->get());
}

// These are children of the view, but deleting them here is sound: a deleted QObject removes
// itself from its parent, so the base destructor does not delete it again.
DocView::~DocView()
{
    delete m_axisPerview;
    delete m_axisDirection;
    delLineWidget();
}

// The bar floats over the canvas as a plain child of the view, outside any layout of the view, so
// placeOverlays has to position it by hand.
void DocView::buildZoomBar()
{
    const int em = ternvale::CalcOneEmSize();
    const int icon = int(1.5 * em);
    m_floatContainer = new QWidget(this);
    m_floatContainer->setObjectName("floatToolBar");
    auto* layout = new QVBoxLayout(m_floatContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaleToolBar = new QToolBar(m_floatContainer);
    m_scaleToolBar->setObjectName("ScaleToolBar");
    m_scaleToolBar->setIconSize(QSize(icon, icon));
    layout->addWidget(m_scaleToolBar);

    m_zoomOutAction = addToolActionWithSlot(
        m_scaleToolBar, ActionSet{ternvale::Theme_ImageFilePath("zoom_out.png"), tr("zoom out"), QString(), ZoomOut},
        this, SLOT(slot_drawTool()), true);
    m_zoomOutAction->setCheckable(false);
    m_zoomOutAction->setObjectName("zoom_out_button");
    // A style sheet selects widgets by object name, and the action's name does not carry over to
    // the button the tool bar made for it, so both are named.
    m_scaleToolBar->widgetForAction(m_zoomOutAction)->setObjectName("zoom_out_button");

    m_zoomComponent = new ImageZoomComponent(m_scaleToolBar);
    m_zoomComponent->setAlignment(Qt::AlignCenter);
    // Leaves room for the widest preset text.
    m_zoomComponent->setMinimumWidth(ternvale::CalcStringWidth("1000%") + 4);
    m_scaleToolBar->addWidget(m_zoomComponent);
    // The chosen factor is stored before zooming so that zoomIn and zoomOut carry on from it:
    // after a factor of 3 the next step in gives 3.3.
    connect(m_zoomComponent, &ImageZoomComponent::signal_zoomAct, this, [this](float factor) {
        m_zoomFactor = factor;
        zoom(factor);
    });

    m_zoomInAction = addToolActionWithSlot(
        m_scaleToolBar, ActionSet{ternvale::Theme_ImageFilePath("zoom_in.png"), tr("zoom in"), QString(), ZoomIn}, this,
        SLOT(slot_drawTool()), true);
    m_zoomInAction->setObjectName("zoom_in_button");
    m_scaleToolBar->widgetForAction(m_zoomInAction)->setObjectName("zoom_in_button");
    // The container takes its final size now, because placeOverlays measures its height to set it
    // above the view's lower edge.
    m_floatContainer->adjustSize();
}

// The bar is built on first request. After delLineWidget the flag prevents a rebuild and the
// result is null, so callers have to check it.
QWidget* DocView::lineWidthBar()
{
    if (m_lineContainer == nullptr && !m_lineBarRemoved)
        buildLineWidthBar();
    return m_lineContainer;
}

void DocView::buildLineWidthBar()
{
    const int em = ternvale::CalcOneEmSize();
    const int icon = int(1.5 * em);
    m_lineContainer = new QWidget(this);
    m_lineContainer->setObjectName("lineToolBar");
    m_lineContainer->move(kStripOffset, kStripOffset);
    m_lineLayout = new QVBoxLayout(m_lineContainer);
    m_lineLayout->setContentsMargins(0, 0, 0, 0);
    m_lineToolBar = new QToolBar(m_lineContainer);
    m_lineToolBar->setStyleSheet("QToolBar{ spacing: 5px; }");
    m_lineToolBar->setIconSize(QSize(icon, icon));
    m_lineToolBar->setMinimumHeight(32);
    m_lineCaption = new QLabel(m_lineToolBar);
    m_lineCaption->setMargin(10);
    m_lineWidthCombo = new QLineWidthCombobox(m_lineToolBar);
    m_lineWidthCombo->setMinimumWidth(4 * em);
    QList<int> widths{1, 2, 3, 4};
    m_lineWidthCombo->SetList(widths);
    // The selection is made before the signal is connected below, so building the bar does not
    // call the pencil's hook. enterPencil passes the width on explicitly.
    m_lineWidthCombo->SetCurrentIndex(1);
    m_lineOk = new QPushButton(m_lineToolBar);
    m_lineCancel = new QPushButton(m_lineToolBar);
    m_lineToolBar->addWidget(m_lineCaption);
    m_lineToolBar->addWidget(m_lineWidthCombo);
    m_lineToolBar->addWidget(m_lineOk);
    m_lineToolBar->addWidget(m_lineCancel);
    m_lineLayout->addWidget(m_lineToolBar);
    m_lineContainer->hide();
    setLineBarTexts();

    // The hook is given the position in the list, not the width itself, and only while the pencil
    // is the current tool.
    connect(m_lineWidthCombo, &QLineWidthCombobox::SelectedItemChanged, this, [this](int) {
        if (isPencilCurrent() && PencilHooks::current().setLineWidthIndex)
            PencilHooks::current().setLineWidthIndex(m_lineWidthCombo->GetCurrentIndex());
    });
    connect(m_lineOk, &QPushButton::clicked, this, [this] { closePencil(true); });
    connect(m_lineCancel, &QPushButton::clicked, this, [this] {
        qDebug() << "linew close";
        closePencil(false);
    });
}

// Ends pencil drawing from the Ok or Cancel button. The matching hook runs while the pencil is
// still the current tool, and only then is the pick tool chosen. If that change is signalled back,
// quitPencil merely hides the bar a second time.
void DocView::closePencil(bool save)
{
    m_pencilDrawing = false;
    if (m_lineContainer != nullptr)
        m_lineContainer->hide();
    if (!isPencilCurrent())
        return;
    if (save && PencilHooks::current().saveClose)
        PencilHooks::current().saveClose();
    else if (!save && PencilHooks::current().noSaveClose)
        PencilHooks::current().noSaveClose();
    DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
}

// The order matters: deleting the container first would take its layout and tool bar with it and
// leave both pointers dangling for the later deletes. The caption, the combo box and the buttons
// are children of the tool bar and go with it, so their pointers are just cleared. If the bar was
// never built, every delete acts on null and does nothing.
void DocView::delLineWidget()
{
    m_lineBarRemoved = true;
    delete m_lineLayout;
    m_lineLayout = nullptr;
    delete m_lineToolBar;
    m_lineToolBar = nullptr;
    m_lineWidthCombo = nullptr;
    m_lineCaption = nullptr;
    m_lineOk = nullptr;
    m_lineCancel = nullptr;
    delete m_lineContainer;
    m_lineContainer = nullptr;
}

// Each part is checked for null, since the line width bar is built late and may be absent. The
// preset menu is emptied and filled anew, so calling this repeatedly does not pile up entries.
void DocView::notifyLanguage()
{
    // The step actions keep their texts in the current language too.
    if (m_zoomOutAction != nullptr)
        m_zoomOutAction->setText(tr("zoom out"));
    if (m_zoomInAction != nullptr)
        m_zoomInAction->setText(tr("zoom in"));
    if (m_zoomComponent != nullptr) {
        QMenu* menu = m_zoomComponent->menu();
        menu->clear();
        for (auto it = std::rbegin(kZoomPresets); it != std::rend(kZoomPresets); ++it) {
            // The entries show no picture.
            ActionSet set{QString(), tr(it->text), tr(it->toolTip), it->value};
            CAction* action = ImageZoomComponent::addMenuActionWithSlot(menu, set, m_zoomComponent,
                                                                        SLOT(slot_drawTool()));
            // Owned by the menu so that clearing it again frees them.
            action->setParent(menu);
        }
    }
    if (m_lineContainer != nullptr)
        setLineBarTexts();
}

// The three widgets must exist. buildLineWidthBar calls this after creating them, and
// notifyLanguage only when the container is there.
void DocView::setLineBarTexts()
{
    m_lineCaption->setText(tr("width") + ":");
    m_lineOk->setText(tr("Ok"));
    m_lineCancel->setText(tr("Cancel"));
}

void DocView::setAnchorsUnderMouse(bool underMouse)
{
    if (underMouse) {
        setTransformationAnchor(AnchorUnderMouse);
        // A resize (a language switch re-laying out the window, a dock opening) keeps the centre:
        // the point "under the mouse" is the last move seen over the view, stale once the pointer
        // went away over a menu or a dialog, and would carry the work area out of sight.
        setResizeAnchor(AnchorViewCenter);
    } else {
        setTransformationAnchor(AnchorViewCenter);
        setResizeAnchor(NoAnchor);
    }
}

// Null when the view has no scene or shows one of another type; callers must check.
DocScene* DocView::docScene() const { return qobject_cast<DocScene*>(scene()); }

// The mode goes straight to the scene's axis item and is not remembered here, so a call without a
// scene has no later effect.
void DocView::setAxisOriginalMode(int mode)
{
    auto* s = qobject_cast<Scene*>(scene());
    if (s == nullptr || s->m_axisOriginal == nullptr)
        return;
    s->m_axisOriginal->setMode(mode);
    s->m_axisOriginal->update();
}

void DocView::showAxisDirection(int direction)
{
    m_axisDirection->m_direction = direction;
    m_axisDirection->show();
    layoutDirectionStrip();
}

// A direction other than 0 puts the strip upright along the left side, 0 lays it along the top.
// QRect counts its second corner as inside, hence the -1: from x = 20 to x = 59 the upright strip
// is 40 pixels thick. m_direction has to be set before the call.
void DocView::layoutDirectionStrip()
{
    if (m_axisDirection->m_direction != 0)
        m_axisDirection->setGeometry(QRect(QPoint(kStripOffset, kStripOffset),
                                           QPoint(kStripOffset + kStripThickness - 1, height() + kStripOffset - 1)));
    else
        m_axisDirection->setGeometry(QRect(QPoint(kStripOffset, kStripOffset),
                                           QPoint(width() + kStripOffset - 1, kStripOffset + kStripThickness - 1)));
    m_axisDirection->update();
}

// Derives the work rectangle from the marking type, stores the resulting size as the view area in
// UiParamMgr, then fits the page and sets the axis mode. It works on a copy, so the caller's
// parameters stay as they were.
void DocView::setWorkRect(const UiParam& param)
{
    UiParam u = param;
    int w = 0;
    int h = 0;
    int originMode = 0;
    switch (u.markType) {
    case 0:
        m_axisDirection->hide();
        w = u.workAreaWidth;
        h = u.workAreaHeight;
        break;
    case 1:
    // Both types unroll a round surface: one side of the page is the circumference, leClamp times
    // pi, cut to a whole number. With leClamp 50 that is 157; a work area of 200 by 100 then gives
    // a page of 200 by 157 for p = 0, and 157 by 100 otherwise.
    case 3: {
        m_axisDirection->show();
        const QovParam set = QovParamMgr::instance()->getQovParam(0);
        // The two types keep their projection direction in different parameter blocks, roller and
        // clamp.
        const bool roller = u.markType == 1;
        const int p = roller ? set.extMarkerPar.rollerPar.nProjectType : set.extMarkerPar.clampPar.nProjectType;
        qDebug() << (roller ? "0 exPara.nProjectType:" : "1 exPara.nProjectType:") << p;
        const int c = int(double(u.leClamp) * M_PI);
        w = p != 0 ? c : u.workAreaWidth;
        h = p != 0 ? u.workAreaHeight : c;
        m_axisDirection->m_direction = p;
        layoutDirectionStrip();
        break;
    }
    case 2:
        m_axisDirection->show();
        w = kExpandedWidth;
        h = u.workAreaHeight;
        m_axisDirection->m_direction = 1;
        layoutDirectionStrip();
        originMode = 1;
        break;
    // An unknown type leaves the work rectangle, the stored parameters and the zoom untouched.
    default:
        return;
    }
    u.viewAreaWidth = w;
    u.viewAreaHeight = h;
    UiParamMgr::instance()->set(u);
    // The expanded page begins at x = 0 and is centred in y only; the others are centred on the
    // origin. The halves are whole-number divisions, so the edges stay on integers: a width of 157
    // runs from -78 to 79.
    if (u.markType == 2)
        m_workRect = QRectF(0, -(h / 2), w, h);
    else
        m_workRect = QRectF(-(w / 2), -(h / 2), w, h);
    zoomArea(20);
    setAxisOriginalMode(originMode);
}

// Changes just the rectangle and the zoom. The parameters in UiParamMgr and the direction strip
// keep their state, unlike in the overload above.
void DocView::setWorkRect(QRectF rect)
{
    m_workRect = rect;
    zoomArea(20);
}

void DocView::tellSceneScaled()
{
    if (DocScene* s = docScene())
        s->tellViewScaled();
}

// The value is already a percentage and is shown without decimals. Signals are blocked so that
// updating the text cannot come back as a new zoom request, and the earlier blocking state is
// restored afterwards.
void DocView::on_view_scale(float value)
{
    if (m_zoomComponent == nullptr)
        return;
    const bool blocked = m_zoomComponent->blockSignals(true);
    m_zoomComponent->setText(QString::number(double(value), 'f', 0) + "%");
    m_zoomComponent->blockSignals(blocked);
}

// Two limits apply: no step is taken once the transform has reached kMaxStepScale, and the factor
// itself is capped. From 9.8 a step would give 10.78, which becomes 10.
void DocView::zoomIn()
{
    if (transform().m11() >= kMaxStepScale)
        return;
    m_zoomFactor = std::min(m_zoomFactor * kStep, kMaxStepFactor);
    zoom(m_zoomFactor);
}

void DocView::zoomOut()
{
    if (transform().m11() <= kMinStepScale)
        return;
    // The lower cap works the same way: from 0.52 a step would give about 0.47, which is raised to
    // 0.5.
    m_zoomFactor = std::max(m_zoomFactor / kStep, kMinStepFactor);
    zoom(m_zoomFactor);
}

void DocView::zoomArea(int)
{
    qDebug() << "zoomArea size:" << QString("%1 - %2").arg(width()).arg(height());
    // An empty rectangle has no fit, and its height is the divisor below.
    if (m_workRect.height() <= 0)
        return;
    // Only the heights decide the fit, so a very wide page may reach past the sides. For a view
    // 800 pixels high and a page 100 high, 800 * 0.756 / 100 gives about 6.05, still to be divided
    // by realSizeScale. The limits of the zoom steps are not applied here.
    const double f = height() * kFitPagePerViewHeight / (m_workRect.height() * realSizeScale());
    m_zoomFactor = float(f);
    if (m_zoomComponent != nullptr)
        m_zoomComponent->m_fitScale = m_zoomFactor;
    centerOn(m_workRect.center());
    zoom(m_zoomFactor);
}

// Each start of the pencil resets the width to the second entry. It is handed to the hook
// directly, so the pencil gets it even if selecting the same entry again raises no signal. The
// page is then fitted anew.
void DocView::enterPencil()
{
    if (lineWidthBar() == nullptr)
        return;
    m_lineWidthCombo->SetCurrentIndex(1);
    if (isPencilCurrent() && PencilHooks::current().setLineWidthIndex)
        PencilHooks::current().setLineWidthIndex(m_lineWidthCombo->GetCurrentIndex());
    m_pencilDrawing = true;
    m_lineContainer->show();
    zoomArea(20);
}

// Tests the member rather than calling lineWidthBar, so that switching between other tools does
// not build the bar just to hide it.
void DocView::quitPencil()
{
    if (m_lineContainer == nullptr)
        return;
    m_pencilDrawing = false;
    m_lineContainer->hide();
}

void DocView::on_tool_changed(ToolType type)
{
    if (type == Tool_Pencil)
        enterPencil();
    else
        quitPencil();
}

// Works from sender(), so it does something only when a CAction with a valid value triggers it; a
// direct call returns at once.
void DocView::slot_drawTool()
{
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->isValueValid())
        return;
    // The current tool is told to leave before the view changes its scale.
    if (DrawTool* tool = DrawToolInteractive::instance()->currentTool())
        tool->leaveCurrentTool();
    const QRect g = viewport()->geometry();
    const QPoint centre((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    switch (action->getValue().toInt()) {
    case ZoomIn:
        zoom(centre, true);
        break;
    case ZoomOut:
        zoom(centre, false);
        break;
    case ZoomFit:
        zoomArea(20);
        break;
    default:
        break;
    }
}

// Must run whenever the view's size changes, as these children are in no layout. The zoom bar sits
// two ems from the lower left corner: with an em of 12, a view 600 high and a bar 30 high, its top
// is at 546.
void DocView::placeOverlays()
{
    const int em = ternvale::CalcOneEmSize();
    if (m_floatContainer != nullptr)
        m_floatContainer->move(2 * em, height() - m_floatContainer->height() - 2 * em);
    if (m_lineContainer != nullptr)
        m_lineContainer->move(kStripOffset, kStripOffset);
    // Centred across the view, shifted left by half the scroll bar's width.
    if (m_axisPerview != nullptr)
        m_axisPerview->move(width() / 2 - m_axisPerview->width() / 2 - verticalScrollBar()->width() / 2,
                            height() - m_axisPerview->height() - 20);
    layoutDirectionStrip();
}

void DocView::resizeEvent(QResizeEvent* event)
{
    placeOverlays();
    CanvasView::resizeEvent(event);
}

// The painting order counts: the background first, then the grid, then the page over both. A page
// colour with transparency, like the default with an alpha of 200, lets the grid show through.
void DocView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    painter->fillRect(exposed, m_colors[View_Background]);
    m_ruler->paintGrid(painter, m_workRect, g_theme.lineFlags);
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(m_colors[View_PageBorder]);
    // A pen of width 0 is cosmetic, so the border stays one pixel wide at every zoom.
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(QBrush(m_colors[View_PageFill], Qt::SolidPattern));
    // With Qt::RelativeSize the radii are percentages of half the page's width and height, not
    // lengths. A theme radius of 2 and an em of 12 give 24 percent, so the corners grow with the
    // page.
    const qreal roundness = qreal(g_theme.pageRadius) * ternvale::CalcOneEmSize();
    painter->drawRoundedRect(m_workRect, roundness, roundness, Qt::RelativeSize);
    painter->restore();
}

// Shows the pencil's strokes while they are being drawn. They are fetched from the hook on every
// repaint and are not scene items, so they disappear from view once another tool is current.
void DocView::drawForeground(QPainter* painter, const QRectF&)
{
    if (!isPencilCurrent() || !PencilHooks::current().strokes)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    for (const PencilStrokePreview& stroke : PencilHooks::current().strokes()) {
        // The pen width is in scene units, so a stroke thickens on screen as the view zooms in.
        painter->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), stroke.penWidth, Qt::SolidLine, Qt::SquareCap,
                             Qt::BevelJoin));
        painter->drawPath(stroke.path);
    }
    painter->restore();
}
