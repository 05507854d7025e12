// What the canvas views share.
#include "CanvasView.h"

#include "ViewScale.h"
#include "foundation/themeResources.h"
#include "ruler/GeneralAxisRuler.h"
#include "widgets/CAction.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Gives the canvas views their zoom, panning, file drops and ruler updates. The steps change
// m_zoomFactor, and zoom(float) turns a factor into an absolute scale; fitting a rectangle sets
// the transform directly and leaves m_zoomFactor alone. Changes of scale or scroll position reach
// the ruler through viewScaleChanged(), and changes of scale reach the scene through
// tellSceneScaled(). The mouse handlers share m_dragging and m_lastDragPos from press to release,
// and m_mouseMode decides which buttons and wheel turns they take.
constexpr float kViewStep = 1.1f;
constexpr double kViewMaxScale = 500;
constexpr double kViewMinScale = 0.01;
constexpr float kViewMaxFactor = 10;
// Steps out stop once the factor is below 2 %.
constexpr int kViewMinPercent = 2;

}  // namespace

CanvasView::CanvasView(QWidget* parent, int rulerThickness, MouseMode mode) : QGraphicsView(parent), m_mouseMode(mode)
{
    // Created before the rest of the setup, because the resize and scroll handlers use the ruler
    // without a null check.
    m_ruler = new GeneralAxisRuler(this, rulerThickness);
    setFrameShape(QFrame::NoFrame);
    // Moves must arrive with no button held too, so that the ruler can follow the pointer.
    setMouseTracking(true);
    // Bars that are always shown keep the viewport the same size at every zoom.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
}

CanvasView::~CanvasView() { delete m_ruler; }

QCursor CanvasView::toolCursor(ToolType type)
{
    if (type == Tool_Drag)
        return QCursor(Qt::OpenHandCursor);
    if (type == Tool_Pick)
        return QCursor(Qt::ArrowCursor);
    const char* file = type == Tool_Pencil ? "cursor/cursor_edit.png" : "cursor/cursor_point.png";
    // A hot spot of -1, -1 means the centre of the image.
    return QCursor(QPixmap(ternvale::Theme_ImageFilePath(file)), -1, -1);
}

// Under the mouse, a change of scale keeps the scene point below the pointer in place; otherwise
// it keeps the centre of the view, and a resize does not scroll.
void CanvasView::setAnchorsUnderMouse(bool underMouse)
{
    if (underMouse) {
        setTransformationAnchor(AnchorUnderMouse);
        setResizeAnchor(AnchorUnderMouse);
    } else {
        setTransformationAnchor(AnchorViewCenter);
        setResizeAnchor(NoAnchor);
    }
}

void CanvasView::setViewColor(EN_View_ColorType type, QColor colour)
{
    // Must come before the casts to size_t, which would turn a negative value into a huge index.
    if (type < 0 || type >= kViewColorCount)
        return;
    m_colors[size_t(type)] = colour;
    // Relies on the order of the enum: colours from View_GridLine on are also the ruler's, those
    // before it are only stored here.
    if (type >= View_GridLine)
        m_ruler->setViewColor(type, colour);
}

QColor CanvasView::viewColor(EN_View_ColorType type) const
{
    if (type < 0 || type >= kViewColorCount)
        return QColor();
    return m_colors[size_t(type)];
}

void CanvasView::setViewElementVisible(EN_View_Element element, bool visible)
{
    m_ruler->setViewElementVisible(element, visible);
}

void CanvasView::setFixedGrid(bool on)
{
    m_ruler->setFixedGrid(on);
    m_ruler->viewScaleChanged();
}

void CanvasView::setFixedGridInterval(int millimetres) { m_ruler->setFixedGridInterval(millimetres); }

int CanvasView::fixedGridInterval() const { return m_ruler->fixedGridInterval(); }

void CanvasView::regenerateView()
{
    m_ruler->viewScaleChanged();
    viewport()->update();
}

void CanvasView::scaleChanged() { m_ruler->viewScaleChanged(); }

void CanvasView::setRulerShade(const QRectF& extent) { m_ruler->setShade(extent); }

void CanvasView::setToolType(ToolType type)
{
    m_toolType = type;
    setCursor(toolCursor(type));
}

double CanvasView::realSizeScale() const { return ternvale::realSizePixelsPerMm(this); }

void CanvasView::zoom(float factor)
{
    // Written as a negation so that NaN is refused along with zero and negatives; isfinite() stops
    // infinity.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const float p = factor * 100;
    // The target scale is absolute, so 100 % stays real size whatever fitted the view before.
    const double target = double(factor) * realSizeScale();
    // scale() multiplies the present transform, so only the ratio is applied and the upward y axis
    // survives. At 4 pixels per millimetre, factor 1.5 aims at 6; a view now at 2 is scaled by 3.
    // With no horizontal scale to divide by, the transform is built afresh.
    const double current = std::fabs(transform().m11());
    if (current > 0)
        scale(target / current, target / current);
    else
        setTransform(QTransform::fromScale(target, -target));
    // Stored before anyone is told, so a listener that asks for zoomPercent() gets the new value.
    m_zoomPercent = p;
    m_ruler->viewScaleChanged();
    tellSceneScaled();
    // Listeners get whole percents, cut off rather than rounded: 110.7 is reported as 110, while
    // m_zoomPercent keeps the fraction.
    emit signal_scale(float(int(p)));
    showZoomPercent(float(int(p)));
}

void CanvasView::zoomIn()
{
    if (transform().m11() >= kViewMaxScale)
        return;
    // For example, 9.9 steps to 10.89 and stays there; the next step would give 11.98 and becomes
    // 10.
    float f = m_zoomFactor * kViewStep;
    // Past 11 the step falls back to 10; factors between 10 and 11 stay.
    if (int(f) >= 11)
        f = kViewMaxFactor;
    m_zoomFactor = f;
    zoom(f);
}

void CanvasView::zoomOut()
{
    // Tested before the step: 0.021 still counts as 2 % and steps to about 0.019, which counts as
    // 1 % and stops the next one.
    if (transform().m11() <= kViewMinScale || int(100 * m_zoomFactor) < kViewMinPercent)
        return;
    m_zoomFactor /= kViewStep;
    zoom(m_zoomFactor);
}

void CanvasView::zoom(QPoint viewportPos, bool in)
{
    // Taken before the step, while the old transform still tells which scene point lies under the
    // pointer.
    const QPointF anchor = mapToScene(viewportPos);
    if (in)
        zoomIn();
    else
        zoomOut();
    // A viewport position is the transformed point less the scroll value. If the anchor now maps
    // to x = 900 and the pointer is at 300, the bar must stand at 600.
    const QPointF mapped = transform().map(anchor);
    horizontalScrollBar()->setValue(int(mapped.x() - viewportPos.x()));
    verticalScrollBar()->setValue(int(mapped.y() - viewportPos.y()));
}

void CanvasView::zoomArea(int)
{
    // Reset here because zoom(float) does not touch it; the next step then starts from 100 %.
    m_zoomFactor = 1;
    centerOn(m_workRect.center());
    zoom(1);
}

bool CanvasView::fitTransform(QRectF rect, int margin)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    // Ruler and margin are kept free on both sides: a ruler of 20 and a margin of 20 leave 560 of
    // 640 pixels, so a rectangle 200 wide allows a scale of 2.8. The smaller of the two scales
    // fits both directions.
    const int s = m_ruler->rulerSize() + margin;
    const float availableWidth = float(width() - 2 * s);
    const float availableHeight = float(height() - 2 * s);
    const float k = std::min(availableWidth / float(rect.width()), availableHeight / float(rect.height()));
    // Zero or negative when the rulers and margin take up the whole view; the transform is still
    // untouched then.
    if (!(k > 0))
        return false;
    // The negative y scale makes the scene's y axis point up. Any earlier transform is replaced,
    // not multiplied.
    setTransform(QTransform::fromScale(k, -k));
    centerOn(rect.center());
    return true;
}

// Unlike zoom(float), it emits no signal_scale and does not call showZoomPercent().
void CanvasView::zoomRect(QRectF rect, int margin)
{
    if (!fitTransform(rect, margin))
        return;
    // The percentage keeps standing for the transform.
    m_zoomPercent = float(transform().m11() / realSizeScale() * 100);
    m_ruler->viewScaleChanged();
    tellSceneScaled();
}

double CanvasView::sizeMapToScene(int pixels) const
{
    // The difference of two mapped points cancels the scroll offset: at 4 pixels per millimetre, 8
    // pixels give 2.
    return std::fabs(mapToScene(QPoint(pixels, 0)).x() - mapToScene(QPoint(0, 0)).x());
}

bool CanvasView::closestToGrid(QPointF point, QPointF& result) const { return m_ruler->closestToGrid(point, result); }

CAction* CanvasView::addToolActionWithSlot(QToolBar* bar, ActionSet set, const QObject* receiver, const char* slot,
                                          bool visible)
{
    auto* action = new CAction(QIcon(QPixmap(set.iconPath)), set.text, bar);
    action->setValue(set.actId);
    action->setToolTip(set.toolTip);
    bar->addAction(action);
    action->setVisible(visible);
    // The slot comes as SLOT() text, so a wrong name shows only at run time, as a failed
    // connection.
    connect(action, SIGNAL(triggered(bool)), receiver, slot);
    return action;
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    // In a view that follows the tools, each press sets both flags anew from the current tool,
    // whatever SetDraging() left there.
    if (m_mouseMode == MouseMode::FollowsTools) {
        m_dragging = m_toolType == Tool_Drag;
        m_pencilDrawing = m_toolType == Tool_Pencil;
    }
    const bool leftPans = m_mouseMode == MouseMode::FollowsTools && m_toolType == Tool_Drag;
    if ((event->button() == Qt::LeftButton && leftPans) || event->button() == Qt::MiddleButton) {
        m_lastDragPos = event->pos();
        m_dragging = true;
    }
    // The base gets the press even when it starts a pan, so the scene still sees it.
    QGraphicsView::mousePressEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons held = event->buttons();
    const bool followsTools = m_mouseMode == MouseMode::FollowsTools;
    if (followsTools && held == Qt::LeftButton && m_pencilDrawing)
        viewport()->update();
    // Compared for equality: with a second button held as well, the view does not pan.
    if (((followsTools && held == Qt::LeftButton) || held == Qt::MiddleButton) && m_dragging) {
        // Last position less the present one: a move 10 pixels to the right lowers the bar by 10,
        // and the drawing follows the pointer.
        const QPoint delta = m_lastDragPos - event->pos();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + delta.y());
        // Each move scrolls by its own distance only; without this the whole way since the press
        // would be added again.
        m_lastDragPos = event->pos();
        m_ruler->viewScaleChanged();
    }
    m_ruler->updateMousePosition(event->pos());
    QGraphicsView::mouseMoveEvent(event);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_mouseMode == MouseMode::FollowsTools)
        m_pencilDrawing = false;
    // The left button leaves the flag set. That does not pan by itself, since a move also needs a
    // held button.
    if (event->button() == Qt::MiddleButton)
        m_dragging = false;
    QGraphicsView::mouseReleaseEvent(event);
}

void CanvasView::wheelEvent(QWheelEvent* event)
{
    if (m_mouseMode == MouseMode::Plain && m_dragging)
        return;
    const QPoint a = event->angleDelta();
    // The larger of the two directions counts, so a sideways wheel zooms as well.
    const int delta = std::abs(a.y()) >= std::abs(a.x()) ? a.y() : a.x();
    // Only Ctrl alone matches; Ctrl with Shift zooms at the pointer like a plain turn.
    if (m_mouseMode == MouseMode::FollowsTools && event->modifiers() == Qt::ControlModifier) {
        emit signal_zoom(delta > 0);
        return;
    }
    zoom(event->position().toPoint(), delta > 0);
}

void CanvasView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrow keys move the selection through the main window, never the view's scroll bars.
        QWidget::keyPressEvent(event);
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_ruler->viewSizeChanged();
}

void CanvasView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Accepted without the base class, whose scene would refuse the drag wherever no item takes drops.
void CanvasView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void CanvasView::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // The path keeps its leading "/": "file:///home/a.svg" names "/home/a.svg".
    QString text = event->mimeData()->text();
    text.replace("file:///", "/");
    if (m_mouseMode == MouseMode::FollowsTools) {
        m_toolType = Tool_Pick;
        setCursor(toolCursor(Tool_Pick));
    }
    const QPointF p = mapToScene(event->posF().toPoint());
    emit signal_dropFile(text, PointF2d(p.x(), p.y()));
}

void CanvasView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // Scrolling by the bars, by panning or by centerOn() passes through here, which keeps the
    // rulers in step.
    m_ruler->viewScaleChanged();
}
