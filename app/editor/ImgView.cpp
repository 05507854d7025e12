// The picture editor's canvas view.
#include "ImgView.h"

#include "DocScene.h"
#include "DrawTool.h"
#include "DrawToolInteractive.h"
#include "foundation/styleText.h"
#include "ruler/GeneralAxisRuler.h"
#include "widgets/CAction.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kImgZoomStep = 1.1f;
constexpr double kImgMaxScale = 500.0;   // horizontal scale where zooming in stops
constexpr float kImgMinScale = 0.01f;    // and zooming out
constexpr float kImgMaxFactor = 10.0f;

}  // namespace

ImgView::ImgView(QWidget* parent, bool anchorUnderMouse) : QGraphicsView(parent)
{
    m_colors[View_Background] = QColor(235, 235, 241);
    m_colors[View_PageFill] = Qt::white;
    m_colors[View_PageBorder] = QColor(128, 128, 128);
    m_colors[View_PageShadow] = QColor(128, 128, 128);
    m_ruler = new GeneralAxisRuler(this, int(ternvale::CalcOneEmSize() * 1.2));
    m_toolType = Tool_Pick;

    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAnchorsUnderMouse(anchorUnderMouse);
    setAcceptDrops(true);

    m_zoomPercent = 100;
    m_zoomFactor = 1;
    setSceneRect(-1000, -1000, 2000, 2000);
    scale(1, -1);
    zoomRect(m_workRect, 20);
    // The ruler bars and their corner are hidden; the grid's pattern stays.
    m_ruler->setViewElementVisible(EN_View_Element(0), false);
}

ImgView::~ImgView() { delete m_ruler; }

void ImgView::setAnchorsUnderMouse(bool underMouse)
{
    if (underMouse) {
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    } else {
        setTransformationAnchor(QGraphicsView::AnchorViewCenter);
        setResizeAnchor(QGraphicsView::NoAnchor);
    }
}

DocScene* ImgView::docScene() const { return qobject_cast<DocScene*>(scene()); }

void ImgView::zoomRect(QRectF rect, int margin)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int s = m_ruler->rulerSize() + margin;
    const float availableWidth = float(width() - 2 * s);
    const float availableHeight = float(height() - 2 * s);
    const float k = std::min(availableWidth / float(rect.width()), availableHeight / float(rect.height()));
    if (!(k > 0))
        return;
    setTransform(QTransform::fromScale(k, -k));
    centerOn(rect.center());
    if (DocScene* d = docScene())
        d->tellViewScaled();
}

void ImgView::zoom(float factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const float p = factor * 100;
    const float step = p / m_zoomPercent;
    scale(step, step);
    m_zoomPercent = p;
    m_ruler->viewScaleChanged();
    if (DocScene* d = docScene())
        d->tellViewScaled();
    emit signal_scale(float(int(p)));
}

void ImgView::zoomIn()
{
    if (transform().m11() >= kImgMaxScale)
        return;
    float f = m_zoomFactor * kImgZoomStep;
    if (int(f) >= 11)
        f = kImgMaxFactor;
    m_zoomFactor = f;
    zoom(f);
}

void ImgView::zoomOut()
{
    if (float(transform().m11()) <= kImgMinScale || int(100 * m_zoomFactor) < 2)
        return;
    m_zoomFactor = m_zoomFactor / kImgZoomStep;
    zoom(m_zoomFactor);
}

void ImgView::zoom(QPoint viewportPos, bool in)
{
    const QPointF anchor = mapToScene(viewportPos);
    if (in)
        zoomIn();
    else
        zoomOut();
    const QPointF mapped = transform().map(anchor);
    const double vw = viewport()->width();
    const double vh = viewport()->height();
    horizontalScrollBar()->setValue(int(mapped.x() - (vw > 0 ? viewportPos.x() / vw * vw : viewportPos.x())));
    verticalScrollBar()->setValue(int(mapped.y() - (vh > 0 ? viewportPos.y() / vh * vh : viewportPos.y())));
}

void ImgView::zoomArea(int)
{
    m_zoomFactor = 1;
    centerOn(m_workRect.center());
    zoom(1);
}

void ImgView::scaleChanged() { m_ruler->viewScaleChanged(); }

void ImgView::regenerateView()
{
    m_ruler->viewScaleChanged();
    viewport()->update();
}

double ImgView::sizeMapToScene(int pixels) const
{
    return std::fabs(mapToScene(QPoint(pixels, 0)).x() - mapToScene(QPoint(0, 0)).x());
}

void ImgView::setToolType(ToolType type)
{
    m_toolType = type;
    setCursor(DrawTool::toolCursor(type));
}

bool ImgView::closestToGrid(QPointF point, QPointF& result) const { return m_ruler->closestToGrid(point, result); }

void ImgView::setViewElementVisible(EN_View_Element element, bool visible)
{
    m_ruler->setViewElementVisible(element, visible);
}

void ImgView::setFixedGridInterval(int millimetres) { m_ruler->setFixedGridInterval(millimetres); }

void ImgView::setFixedGrid(bool on)
{
    m_ruler->setFixedGrid(on);
    m_ruler->viewScaleChanged();
}

CAction* ImgView::addToolActionWithSlot(QToolBar* bar, ActionSet set, const QObject* receiver, const char* slot,
                                        bool visible)
{
    auto* action = new CAction(QIcon(QPixmap(set.iconPath)), set.text, bar);
    action->setValue(set.actId);
    action->setToolTip(set.toolTip);
    bar->addAction(action);
    action->setVisible(visible);
    connect(action, SIGNAL(triggered(bool)), receiver, slot);
    return action;
}

void ImgView::slot_drawTool()
{
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->isValueValid())
        return;
    if (DrawTool* tool = DrawToolInteractive::instance()->currentTool())
        tool->leaveCurrentTool();
}

void ImgView::mousePressEvent(QMouseEvent* event)
{
    m_dragging = m_toolType == Tool_Drag;
    m_pencilDrawing = m_toolType == Tool_Pencil;
    if ((event->button() == Qt::LeftButton && m_toolType == Tool_Drag) || event->button() == Qt::MiddleButton) {
        m_lastDragPos = event->pos();
        m_dragging = true;
    }
    QGraphicsView::mousePressEvent(event);
}

void ImgView::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::MouseButtons held = event->buttons();
    if (held == Qt::LeftButton && m_pencilDrawing)
        viewport()->update();
    if ((held == Qt::LeftButton || held == Qt::MiddleButton) && m_dragging) {
        const QPoint delta = m_lastDragPos - event->pos();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + delta.y());
        m_lastDragPos = event->pos();
        m_ruler->viewScaleChanged();
    }
    m_ruler->updateMousePosition(event->pos());
    QGraphicsView::mouseMoveEvent(event);
}

void ImgView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pencilDrawing = false;
    if (event->button() == Qt::MiddleButton)
        m_dragging = false;
    QGraphicsView::mouseReleaseEvent(event);
}

void ImgView::mouseDoubleClickEvent(QMouseEvent* event) { QGraphicsView::mouseDoubleClickEvent(event); }

void ImgView::wheelEvent(QWheelEvent* event)
{
    const QPoint a = event->angleDelta();
    const int delta = std::abs(a.y()) >= std::abs(a.x()) ? a.y() : a.x();
    if (event->modifiers() == Qt::ControlModifier) {
        emit signal_zoom(delta > 0);
        return;
    }
    zoom(event->position().toPoint(), delta > 0);
}

void ImgView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        QWidget::keyPressEvent(event);
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void ImgView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_ruler->viewSizeChanged();
}

void ImgView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ImgView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void ImgView::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    QString text = event->mimeData()->text();
    text.replace("file:///", "/");
    const QPointF p = mapToScene(event->posF().toPoint());
    emit signal_dropFile(text, PointF2d(p.x(), p.y()));
    m_toolType = Tool_Pick;
    setCursor(DrawTool::toolCursor(Tool_Pick));
}

void ImgView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    m_ruler->viewScaleChanged();
}

void ImgView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    painter->save();
    painter->fillRect(exposed, m_colors[View_Background]);
    painter->restore();
    m_ruler->paintGridImg(painter);
}
