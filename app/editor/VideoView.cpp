// The auxiliary canvas view.
#include "VideoView.h"

#include "DocScene.h"
#include "DrawTool.h"
#include "ViewScale.h"
#include "foundation/styleText.h"
#include "ruler/GeneralAxisRuler.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr double kMaxStepScale = 500;
constexpr double kMinStepScale = 0.01;
constexpr float kStep = 1.1f;
constexpr float kMaxFactor = 10;
// Steps out stop once the factor is below 2 %.
constexpr int kMinPercent = 2;
constexpr double kRulerThicknessEm = 1.2;
constexpr int kShadowPixels = 5;
}  // namespace

VideoView::VideoView(QWidget* parent, bool anchorUnderMouse) : QGraphicsView(parent)
{
    m_colors[View_Background] = QColor(235, 235, 241);
    m_colors[View_PageFill] = Qt::white;
    m_colors[View_PageBorder] = QColor(128, 128, 128);
    m_colors[View_PageShadow] = QColor(128, 128, 128);
    m_ruler = new GeneralAxisRuler(this, int(ternvale::CalcOneEmSize() * kRulerThicknessEm));
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    setAnchorsUnderMouse(anchorUnderMouse);
    setSceneRect(-1000, -1000, 2000, 2000);
    scale(1, -1);
    zoomRect(m_workRect, 20);
}

VideoView::~VideoView() { delete m_ruler; }

void VideoView::setAnchorsUnderMouse(bool underMouse)
{
    if (underMouse) {
        setTransformationAnchor(AnchorUnderMouse);
        setResizeAnchor(AnchorUnderMouse);
    } else {
        setTransformationAnchor(AnchorViewCenter);
        setResizeAnchor(NoAnchor);
    }
}

DocScene* VideoView::docScene() const { return qobject_cast<DocScene*>(scene()); }

void VideoView::zoomRect(QRectF rect, int margin)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int s = m_ruler->rulerSize() + margin;
    const float k = std::min(float(width() - 2 * s) / float(rect.width()), float(height() - 2 * s) / float(rect.height()));
    if (!(k > 0))
        return;
    setTransform(QTransform::fromScale(k, -k));
    centerOn(rect.center());
    m_zoomPercent = float(k / ternvale::realSizePixelsPerMm(this) * 100);
    m_ruler->viewScaleChanged();
    if (DocScene* d = docScene())
        d->tellViewScaled();
}

void VideoView::zoom(float factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const float p = factor * 100;
    const double target = double(factor) * ternvale::realSizePixelsPerMm(this);
    const double current = std::fabs(transform().m11());
    if (current > 0)
        scale(target / current, target / current);
    else
        setTransform(QTransform::fromScale(target, -target));
    m_zoomPercent = p;
    m_ruler->viewScaleChanged();
    if (DocScene* d = docScene())
        d->tellViewScaled();
    emit signal_scale(float(int(p)));
}

void VideoView::scaleChanged() { m_ruler->viewScaleChanged(); }

bool VideoView::stepIn()
{
    if (transform().m11() >= kMaxStepScale)
        return false;
    float f = m_zoomFactor * kStep;
    // Past 11 the step falls back to 10; factors between 10 and 11 stay.
    if (int(f) >= 11)
        f = kMaxFactor;
    m_zoomFactor = f;
    zoom(f);
    return true;
}

bool VideoView::stepOut()
{
    if (transform().m11() <= kMinStepScale || int(100 * m_zoomFactor) < kMinPercent)
        return false;
    m_zoomFactor /= kStep;
    zoom(m_zoomFactor);
    return true;
}

void VideoView::zoomIn() { stepIn(); }

void VideoView::zoomOut() { stepOut(); }

void VideoView::zoom(QPoint viewportPos, bool in)
{
    const QPointF anchor = mapToScene(viewportPos);
    if (in)
        stepIn();
    else
        stepOut();
    const QPointF mapped = transform().map(anchor);
    horizontalScrollBar()->setValue(int(mapped.x() - viewportPos.x()));
    verticalScrollBar()->setValue(int(mapped.y() - viewportPos.y()));
}

void VideoView::zoomArea(int)
{
    m_zoomFactor = 1;
    centerOn(m_workRect.center());
    zoom(1);
}

double VideoView::sizeMapToScene(int pixels) const
{
    return std::fabs(mapToScene(QPoint(pixels, 0)).x() - mapToScene(QPoint(0, 0)).x());
}

void VideoView::setViewColor(EN_View_ColorType type, QColor colour)
{
    if (type < 0 || type >= kViewColorCount)
        return;
    m_colors[size_t(type)] = colour;
    if (type >= View_GridLine)
        m_ruler->setViewColor(type, colour);
}

QColor VideoView::viewColor(EN_View_ColorType type) const
{
    if (type < 0 || type >= kViewColorCount)
        return QColor();
    return m_colors[size_t(type)];
}

void VideoView::setViewElementVisible(EN_View_Element element, bool visible)
{
    m_ruler->setViewElementVisible(element, visible);
}

void VideoView::setToolType(ToolType type) { setCursor(DrawTool::toolCursor(type)); }

bool VideoView::closestToGrid(QPointF point, QPointF& result) const { return m_ruler->closestToGrid(point, result); }

void VideoView::setFixedGrid(bool on)
{
    m_ruler->setFixedGrid(on);
    m_ruler->viewScaleChanged();
}

void VideoView::setFixedGridInterval(int millimetres) { m_ruler->setFixedGridInterval(millimetres); }

void VideoView::regenerateView()
{
    m_ruler->viewScaleChanged();
    viewport()->update();
}

void VideoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        m_lastDragPos = event->pos();
        m_dragging = true;
    }
    QGraphicsView::mousePressEvent(event);
}

void VideoView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::MiddleButton && m_dragging) {
        const QPoint delta = m_lastDragPos - event->pos();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + delta.y());
        m_lastDragPos = event->pos();
        m_ruler->viewScaleChanged();
    }
    m_ruler->updateMousePosition(event->pos());
    QGraphicsView::mouseMoveEvent(event);
}

void VideoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        m_dragging = false;
    QGraphicsView::mouseReleaseEvent(event);
}

void VideoView::wheelEvent(QWheelEvent* event)
{
    if (m_dragging)
        return;
    const QPoint a = event->angleDelta();
    const int delta = std::abs(a.y()) >= std::abs(a.x()) ? a.y() : a.x();
    zoom(event->position().toPoint(), delta > 0);
}

void VideoView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_ruler->viewSizeChanged();
}

void VideoView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    m_ruler->viewScaleChanged();
}

void VideoView::keyPressEvent(QKeyEvent* event)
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

void VideoView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void VideoView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void VideoView::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // The path keeps its leading "/": "file:///home/a.svg" names "/home/a.svg".
    QString text = event->mimeData()->text();
    text.replace("file:///", "/");
    const QPointF p = mapToScene(event->posF().toPoint());
    emit signal_dropFile(text, PointF2d(p.x(), p.y()));
}

void VideoView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    painter->fillRect(exposed, m_colors[View_Background]);
    painter->fillRect(m_workRect, m_colors[View_PageFill]);
    m_ruler->paintGrid(painter, QRectF(), 1);
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(m_colors[View_PageBorder]);
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_workRect);
    const float d = float(sizeMapToScene(kShadowPixels));
    const QRectF& page = m_workRect;
    painter->fillRect(QRectF(page.x() + d, page.y() - d, page.width(), d), m_colors[View_PageShadow]);
    painter->fillRect(QRectF(page.x() + page.width(), page.y() - d, d, page.height()), m_colors[View_PageShadow]);
    painter->restore();
}
