// The picture editor's view: history, tool switching, zoom and pan.
#include "MyQGraphicsView.h"

#include "AdjustTool.h"
#include "AnnotateTool_Pen.h"
#include "AnnotateTool_Rect.h"
#include "FiltersTool.h"
#include "FinetuneComponent.h"
#include "FinetuneTool.h"
#include "WatermarkTool.h"
#include "ui_Filerobot.h"

#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kCheckerCell = 30;
constexpr QRgb kCheckerGrey = 0xFFEEEEEE;
// A zoom step is refused when the unit square would leave these widths.
constexpr qreal kMinScale = 0.07;
constexpr qreal kMaxScale = 100;
// Qt gives wheel angles in eighths of a degree, so 120 is a turn of 15 degrees.
constexpr int kWheelStep = 120;
constexpr int kEraserStart = 10;
constexpr int kToleranceStart = 30;

}  // namespace

MyQGraphicsView::MyQGraphicsView(QWidget* parent) : QGraphicsView(parent)
{
    m_scene = new QGraphicsScene(this);
    // The background goes in before the image item so that the checkerboard lies beneath the
    // picture.
    m_background = m_scene->addPixmap(QPixmap());
    m_imageItem = m_scene->addPixmap(QPixmap());
    m_imageItem->setPos(0, 0);
    setScene(m_scene);
    m_scene->installEventFilter(this);
    setFrameShape(QFrame::Box);
    // Without tracking, moves would arrive only while a button is held, and a tool's cursor could
    // not follow the pointer.
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

MyQGraphicsView::~MyQGraphicsView()
{
    // The tool goes first: the scene is a child of this view and is destroyed later by the base
    // class, while a tool's destructor may still take its items out of the scene.
    delete m_tool;
    m_tool = nullptr;
}

// Only swaps the current image and its item. History, the tool's copy and the checkerboard are
// left to the callers.
void MyQGraphicsView::showImage(const QImage& image)
{
    m_image = image;
    m_imageRect = image.rect();
    m_imageItem->setPixmap(QPixmap::fromImage(image));
    m_imageItem->setPos(0, 0);
}

void MyQGraphicsView::displayImg(const QImage& image)
{
    // Set ahead of RefreshImg so that the entry it pushes is the new picture itself, which
    // pop_back then discards. The undo stack ends as it was, while the redo stack is emptied.
    m_image = image;
    RefreshImg(image, true);
    m_undo.pop_back();
    fitInView(m_imageItem, Qt::KeepAspectRatio);
    centerOn(m_imageItem);
    if (m_tool != nullptr)
        m_tool->ReInit(m_image);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_scene->update();
}

void MyQGraphicsView::RefreshImg(const QImage& image, bool fit)
{
    // The push must come before showImage, which overwrites m_image. A new commit also ends the
    // redo branch, since those images followed from a state that is no longer current.
    m_undo.push_back(m_image);
    m_redo.clear();
    showImage(image);
    ReCalcImage(fit);
}

// Builds a checkerboard twice the picture's size and centred on it. A 400 x 300 picture gets an
// 800 x 600 board at -200, -150, which leaves a margin of 200 on the left and right and 150 above
// and below.
void MyQGraphicsView::ReCalcImage(bool fit)
{
    const int w = m_image.width();
    const int h = m_image.height();
    m_background->setPos(-(w / 2), -(h / 2));
    QImage board(2 * w, 2 * h, QImage::Format_ARGB32);
    // An empty picture gives a null board, which cannot be painted on; the background then gets an
    // empty pixmap.
    if (!board.isNull()) {
        board.fill(Qt::white);
        QPainter painter(&board);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kCheckerGrey));
        for (int r = 0; r * kCheckerCell < 2 * h; ++r)
            for (int c = 0; c * kCheckerCell < 2 * w; ++c)
                if ((c + r) % 2 == 1)
                    painter.drawRect(c * kCheckerCell, r * kCheckerCell, kCheckerCell, kCheckerCell);
    }
    m_background->setPixmap(QPixmap::fromImage(board));
    if (m_sizeCallback)
        m_sizeCallback(w, h);
    // Measured after the new board is in place, because the scene rectangle sets how far the view
    // can be panned.
    m_scene->setSceneRect(m_scene->itemsBoundingRect());
    if (fit) {
        fitInView(m_imageItem, Qt::KeepAspectRatio);
        centerOn(m_imageItem);
    }
}

// The old tool is deleted before the new one's Init, so the two never have items in the scene
// together. Passing the tool that is already current would leave a dangling pointer; null leaves
// the view without a tool.
void MyQGraphicsView::setTool(IDrawTool* tool)
{
    delete m_tool;
    m_tool = tool;
    if (m_tool != nullptr)
        m_tool->Init(m_scene, this, m_image);
}

void MyQGraphicsView::AdjustModel()
{
    auto* tool = new AdjustTool();
    setTool(tool);
    tool->DrawModel(m_ui != nullptr ? m_ui->Adjust_comboBox->currentIndex() : 0);
    m_scene->update();
}

void MyQGraphicsView::FinetuneModel()
{
    auto* tool = new FinetuneTool();
    setTool(tool);
    float diameter = kEraserStart;
    if (m_ui != nullptr) {
        m_ui->widget_Finetune_1->SetValue(kEraserStart);
        // The value is read back so that the brush starts with what the component really holds.
        diameter = float(m_ui->widget_Finetune_1->GetValue());
    }
    tool->setDiameter(diameter);
    // Init has already drawn the cursor with the tool's default diameter, so it is redrawn for the
    // one just set.
    tool->ReCalcFinetune();
    m_scene->update();
}

void MyQGraphicsView::FiltersModel(QListWidget* list)
{
    auto* tool = new FiltersTool();
    setTool(tool);
    tool->InitControl(list);
    m_scene->update();
}

void MyQGraphicsView::WatermarkModel()
{
    auto* tool = new WatermarkTool();
    setTool(tool);
    if (m_ui != nullptr)
        m_ui->widget_Watermark->SetValue(kToleranceStart);
    tool->setTolerance(float(kToleranceStart));
    m_scene->update();
}

void MyQGraphicsView::AnnotateModel()
{
    setTool(nullptr);
    m_scene->update();
}

void MyQGraphicsView::AnnotateTool_RectModel(int shape)
{
    setTool(new AnnotateTool_Rect(AnnotateTool_Rect::Shape(shape)));
    m_scene->update();
}

void MyQGraphicsView::AnnotateTool_PenModel()
{
    setTool(new AnnotateTool_Pen());
    m_scene->update();
}

void MyQGraphicsView::AdjustFlipX()
{
    // Does nothing unless the crop tool is current.
    if (auto* tool = dynamic_cast<AdjustTool*>(m_tool))
        tool->AdjustFlipX();
}

void MyQGraphicsView::AdjustFlipY()
{
    if (auto* tool = dynamic_cast<AdjustTool*>(m_tool))
        tool->AdjustFlipY();
}

// The step is tried on a copy of the transform first. At a scale of 95 a factor of 1.1 would give
// 104.5, above the limit of 100, so the view, m_zoomFactor and the callback are all left alone.
void MyQGraphicsView::zoom(float factor)
{
    QTransform next = transform();
    next.scale(factor, factor);
    const qreal width = next.mapRect(QRectF(0, 0, 1, 1)).width();
    if (width < kMinScale || width > kMaxScale)
        return;
    scale(factor, factor);
    // This is the product of the accepted steps, starting from 0.6; fitInView changes the
    // transform without changing it.
    m_zoomFactor *= factor;
    if (m_zoomCallback)
        m_zoomCallback(m_zoomFactor);
}

// With A and B on the undo stack and C shown, B becomes current, A remains and C moves to the redo
// stack.
void MyQGraphicsView::undo()
{
    if (m_undo.empty())
        return;
    const QImage image = m_undo.back();
    m_undo.pop_back();
    m_redo.push_back(m_image);
    showImage(image);
    // The tool works on its own copy of the image and would otherwise commit the undone state
    // again. It is told before ReCalcImage so that the scene rectangle is measured with the tool's
    // items already matching the new picture.
    if (m_tool != nullptr)
        m_tool->ReInit(m_image);
    ReCalcImage(true);
}

// The mirror of undo. It avoids RefreshImg, which would clear the remaining redo entries.
void MyQGraphicsView::redo()
{
    if (m_redo.empty())
        return;
    const QImage image = m_redo.back();
    m_redo.pop_back();
    m_undo.push_back(m_image);
    showImage(image);
    if (m_tool != nullptr)
        m_tool->ReInit(m_image);
    ReCalcImage(true);
}

// The image item sits at the scene's origin, so scene positions are image pixels, and may lie
// outside the picture. The event is passed on afterwards, so the scene still handles it too.
bool MyQGraphicsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scene && m_tool != nullptr) {
        const QEvent::Type type = event->type();
        if (type == QEvent::GraphicsSceneMousePress || type == QEvent::GraphicsSceneMouseMove ||
            type == QEvent::GraphicsSceneMouseRelease) {
            auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
            // Truncated toward zero, as the tools count pixels.
            const QPoint pos(int(mouse->scenePos().x()), int(mouse->scenePos().y()));
            const QPoint last(int(mouse->lastScenePos().x()), int(mouse->lastScenePos().y()));
            if (type == QEvent::GraphicsSceneMousePress)
                m_tool->MouseDown(pos, last, mouse->buttons());
            else if (type == QEvent::GraphicsSceneMouseMove)
                m_tool->MouseMove(pos, last, mouse->buttons());
            else
                m_tool->MouseUp(pos, last, mouse->buttons());
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}

void MyQGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // Returning without the base class keeps the press from the scene, so starting to pan does not
    // also start a stroke.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        m_panX = event->pos().x();
        m_panY = event->pos().y();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void MyQGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && (event->modifiers() & Qt::ControlModifier) &&
        (m_panX != 0 || m_panY != 0)) {
        // The scroll bars are hidden but still hold the view's position. A pointer moving from 100
        // to 90 adds 10 to the value, so the picture follows it to the left.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + m_panX - event->pos().x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + m_panY - event->pos().y());
        m_panX = event->pos().x();
        m_panY = event->pos().y();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void MyQGraphicsView::mouseReleaseEvent(QMouseEvent* event) { QGraphicsView::mouseReleaseEvent(event); }

// The base class is not called, so the wheel zooms and does not scroll. Each event makes at most
// one step, and smaller turns are not added up. One step up and one down leave a factor of 0.99,
// not 1.
void MyQGraphicsView::wheelEvent(QWheelEvent* event)
{
    event->ignore();
    const int delta = event->angleDelta().y();
    if (delta >= kWheelStep) {
        zoom(1.1f);
        qDebug() << "Scrolled Up" << m_zoomFactor;
    } else if (delta <= -kWheelStep) {
        zoom(0.9f);
        qDebug() << "Scrolled Down" << m_zoomFactor;
    }
}
