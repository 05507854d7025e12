// The auxiliary canvas view.
#include "VideoView.h"

#include "DocScene.h"
#include "foundation/styleText.h"
#include "ruler/GeneralAxisRuler.h"

#include <QPainter>

namespace {
constexpr double kRulerThicknessEm = 1.2;
constexpr int kShadowPixels = 5;
}  // namespace

VideoView::VideoView(QWidget* parent, bool anchorUnderMouse)
    : CanvasView(parent, int(ternvale::CalcOneEmSize() * kRulerThicknessEm), MouseMode::Plain)
{
    m_colors[View_Background] = QColor(235, 235, 241);
    m_colors[View_PageFill] = Qt::white;
    m_colors[View_PageBorder] = QColor(128, 128, 128);
    m_colors[View_PageShadow] = QColor(128, 128, 128);
    setAnchorsUnderMouse(anchorUnderMouse);
    // An explicit rectangle stops the view from following the scene's own bounds, so the
    // scrollable area doesn't change with what the scene holds.
    setSceneRect(-1000, -1000, 2000, 2000);
    scale(1, -1);
    zoomRect(m_workRect, 20);
}

VideoView::~VideoView() = default;

DocScene* VideoView::docScene() const { return qobject_cast<DocScene*>(scene()); }

void VideoView::tellSceneScaled()
{
    // The cast gives null without a scene or with one of another type, so such a view zooms
    // without telling anyone.
    if (DocScene* d = docScene())
        d->tellViewScaled();
}

void VideoView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    painter->fillRect(exposed, m_colors[View_Background]);
    painter->fillRect(m_workRect, m_colors[View_PageFill]);
    m_ruler->paintGrid(painter, QRectF(), 1);
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(m_colors[View_PageBorder]);
    // A zero-width pen is cosmetic: the border stays one pixel wide at any zoom.
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_workRect);
    const float d = float(sizeMapToScene(kShadowPixels));
    const QRectF& page = m_workRect;
    // With y up, page.y() is the lower edge, so subtracting d goes below the page. For a page at
    // (0, 0) of 100 by 80 and d = 2, this strip covers x 2 to 102 and y -2 to 0, the next one x
    // 100 to 102 and y -2 to 78.
    painter->fillRect(QRectF(page.x() + d, page.y() - d, page.width(), d), m_colors[View_PageShadow]);
    painter->fillRect(QRectF(page.x() + page.width(), page.y() - d, d, page.height()), m_colors[View_PageShadow]);
    painter->restore();
}
