// The picture editor's canvas view.
#include "ImgView.h"

#include "DocScene.h"
#include "DrawTool.h"
#include "DrawToolInteractive.h"
#include "foundation/styleText.h"
#include "ruler/GeneralAxisRuler.h"
#include "widgets/CAction.h"

#include <QPainter>

#include <cmath>

ImgView::ImgView(QWidget* parent, bool anchorUnderMouse)
    : CanvasView(parent, int(ternvale::CalcOneEmSize() * 1.2), MouseMode::FollowsTools)
{
    m_colors[View_Background] = QColor(235, 235, 241);
    m_colors[View_PageFill] = Qt::white;
    m_colors[View_PageBorder] = QColor(128, 128, 128);
    m_colors[View_PageShadow] = QColor(128, 128, 128);
    m_toolType = Tool_Pick;
    setAnchorsUnderMouse(anchorUnderMouse);

    m_zoomPercent = 100;
    m_zoomFactor = 1;
    setSceneRect(-1000, -1000, 2000, 2000);
    // Flips the y axis upwards. This comes before the fit below, whose resulting scale then counts
    // as 100 %, since zoomRect leaves m_zoomPercent alone.
    scale(1, -1);
    zoomRect(m_workRect, 20);
    // The ruler bars and their corner are hidden; the grid's pattern stays.
    m_ruler->setViewElementVisible(EN_View_Element(0), false);
}

ImgView::~ImgView() = default;

// Null when no scene is set or the scene is of another class; tellSceneScaled then does nothing.
DocScene* ImgView::docScene() const { return qobject_cast<DocScene*>(scene()); }

void ImgView::tellSceneScaled()
{
    if (DocScene* d = docScene())
        d->tellViewScaled();
}

void ImgView::zoomRect(QRectF rect, int margin)
{
    if (fitTransform(rect, margin))
        tellSceneScaled();
}

void ImgView::zoom(float factor)
{
    // Written as a negated comparison so that NaN is refused too; infinity is caught by isfinite.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const float p = factor * 100;
    // Qt's scale multiplies the present transform, so the ratio to the last percentage is applied.
    // Going from factor 1.5 to 3 gives 300 / 150 = 2.
    const float step = p / m_zoomPercent;
    scale(step, step);
    m_zoomPercent = p;
    m_ruler->viewScaleChanged();
    tellSceneScaled();
    // Listeners get whole percents, cut rather than rounded: 133.7 is sent as 133.
    emit signal_scale(float(int(p)));
}

void ImgView::slot_drawTool()
{
    // sender() is null on a direct call, so this works just as a slot of a CAction.
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->isValueValid())
        return;
    if (DrawTool* tool = DrawToolInteractive::instance()->currentTool())
        tool->leaveCurrentTool();
}

void ImgView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    painter->save();
    painter->fillRect(exposed, m_colors[View_Background]);
    painter->restore();
    m_ruler->paintGridImg(painter);
}
