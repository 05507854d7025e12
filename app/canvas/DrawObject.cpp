// Drawn canvas objects.
#include "DrawObject.h"

#include "handles/ArrowCollisionItem.h"
#include "handles/CollisionPathItem.h"
#include "handles/ControlPointCollisionItem.h"
#include "qovlink/qovDoc.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

// Paints the object's paths and manages two temporary overlays, the path order markers and the
// transform preview. tellBeignTransformDrawing() creates the preview, the other tell methods only
// replace its transform, and tellResetTransformDrawing() drops it. A result of 0 from those
// gesture steps means the step was previewed, 1 that the caller has to commit it. The object owns
// both overlays and deletes them in its destructor.
QMap<int, int> DrawObject::s_typeIdMap;
bool DrawObject::s_pathOrderVisible = false;

namespace {
void (*g_propertyApplyHook)(DrawObject*, void*) = nullptr;
}

DrawObject::DrawObject(QGraphicsItem* parent) : InteractiveObject(parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setZValue(1);
}

DrawObject::~DrawObject()
{
    // The preview is a top-level scene item without a parent, so Qt does not delete it together
    // with this object.
    clearDrawing();
    clearPathOrderItemList();
}

void DrawObject::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, s_drawAliasing);
    for (const PainterData& data : m_painterData) {
        QPen pen = painter->pen();
        pen.setStyle(Qt::SolidLine);
        // A cosmetic pen of width 0 stays one pixel wide at every zoom.
        pen.setWidth(0);
        pen.setCosmetic(true);
        pen.setColor(data.lightId == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
        painter->setPen(pen);
        // Types 16 and 17 draw nothing here; type 2 is filled and the rest are outlined.
        if (data.type == 16 || data.type == 17)
            continue;
        if (data.type == 2) {
            painter->fillPath(data.path, QBrush(pen.color(), Qt::SolidPattern));
        } else {
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(data.path);
        }
    }
    painter->restore();
}

// Does nothing until a hook is installed; the hook is shared by all draw objects.
void DrawObject::OnPropertyApply(void* data)
{
    if (g_propertyApplyHook != nullptr)
        g_propertyApplyHook(this, data);
}

void DrawObject::setPropertyApplyHook(void (*hook)(DrawObject*, void*)) { g_propertyApplyHook = hook; }

QString DrawObject::getTypeNameWithID(const QString& name, int shapeType)
{
    return name + QString::number(getTypeID(shapeType));
}

// Each call uses up a number: a shape type not yet in the map gives 1, the next call 2. Calling it
// just to look therefore leaves a gap in the names.
int DrawObject::getTypeID(int shapeType)
{
    const int next = s_typeIdMap.value(shapeType, 0) + 1;
    s_typeIdMap[shapeType] = next;
    return next;
}

// Sets the flag only; markers already on screen change when buildPathOrder() next runs.
void DrawObject::setPathOrderVisible(bool visible) { s_pathOrderVisible = visible; }

void DrawObject::clearDrawing()
{
    if (m_preview == nullptr)
        return;
    // removeItem() hands ownership back to the caller, which is why the delete follows.
    if (m_preview->scene() != nullptr)
        m_preview->scene()->removeItem(m_preview);
    delete m_preview;
    m_preview = nullptr;
}

void DrawObject::clearPathOrderItemList()
{
    for (CollisionItem* item : m_pathOrderItems) {
        // Taking the item off its parent leaves it in the scene as a top-level item, so it still
        // has to be removed from the scene before the delete.
        item->item()->setParentItem(nullptr);
        if (item->item()->scene() != nullptr)
            item->item()->scene()->removeItem(item->item());
        item->setParent(nullptr);
        delete item;
    }
    m_pathOrderItems.clear();
}

void DrawObject::insertPathOrderItem(CollisionItem* item) { m_pathOrderItems.push_back(item); }

// The old markers go before the flag is tested, so a rebuild with the flag off hides them. The
// position reached is carried across the path lists, so a jump from the last path of one list to
// the first of the next is shown too.
void DrawObject::buildPathOrder()
{
    clearPathOrderItemList();
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity || !s_pathOrderVisible)
        return;
    const MultiPathsF2d paths = QovDoc::getShapeLogicPath(entity);
    bool havePrevious = false;
    QPointF previousEnd;
    for (const PathsF2d& list : paths) {
        for (const PathF2d& p : list) {
            // An empty path has no front or back point; previousEnd stays as it was, so the jump
            // spans the gap.
            if (p.empty())
                continue;
            const QPointF s(p.front().x, p.front().y);
            const QPointF e(p.back().x, p.back().y);
            // A path ending at (10, 0) followed by one starting at (20, 0) gets a dotted line
            // between them and an arrow at (20, 0); a start at (10, 0) needs neither.
            if (havePrevious && !QPathHelp::isPointEqual(previousEnd, s)) {
                auto* jump = new CollisionPathItem(this, -1);
                jump->setPenStyle(Qt::DotLine);
                QPainterPath line(previousEnd);
                line.lineTo(s);
                jump->setPath(line);
                jump->setVisible(true);
                insertPathOrderItem(jump);
                auto* arrow = new ArrowCollisionItem(this);
                arrow->setArrow(QLineF(previousEnd, s), s);
                arrow->setVisible(true);
                insertPathOrderItem(arrow);
            }
            // The direction comes from the last segment: (0, 0), (5, 0), (5, 5) puts an arrow at
            // (5, 5) pointing along (5, 0) to (5, 5). A single point has no direction.
            if (p.size() >= 2) {
                const QPointF beforeEnd(p[p.size() - 2].x, p[p.size() - 2].y);
                auto* arrow = new ArrowCollisionItem(this);
                arrow->setArrow(QLineF(beforeEnd, e), e);
                arrow->setVisible(true);
                insertPathOrderItem(arrow);
            }
            // Only open paths get a start marker; on a closed one the start and the end coincide.
            if (!QPathHelp::isPointEqual(s, e)) {
                auto* start = new ControlPointCollisionItem(this, -1);
                start->setRect(-2, -2, 4, 4);
                start->setColorA(QColor(0, 0, 0));
                start->setColorB(QColor(0, 0, 0));
                start->move(s.x(), s.y(), true);
                start->setVisible(true);
                insertPathOrderItem(start);
            }
            previousEnd = e;
            havePrevious = true;
        }
    }
}

int DrawObject::tellBeignTransformDrawing()
{
    clearDrawing();
    // When a condition fails m_preview stays null, and outside box mode the later steps then
    // return 1.
    if (scene() != nullptr && s_matrixDrawing && isMouseActDrawing() && !m_previewByBox) {
        m_preview = new QGraphicsPathItem(painterPath());
        m_preview->setZValue(9999);
        m_preview->setPen(QPen(QColor(155, 155, 255), 0));
        // The path is drawn once into the preview's pixmap; each step only sets the preview's
        // transform, which a move merely shifts.
        m_preview->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        scene()->addItem(m_preview);
    }
    return 1;
}

int DrawObject::tellResetTransformDrawing()
{
    clearDrawing();
    return 1;
}

// In box mode no preview item is made, yet the gesture steps return 0 as long as s_matrixDrawing
// is set.
bool DrawObject::setPreviewByBox(bool on)
{
    m_previewByBox = on;
    return true;
}

// Qt applies the last listed operation first: the pivot moves to the origin, the scale follows,
// and the pivot moves back. With pivot (10, 0) and sx 2, the point (15, 0) becomes (5, 0), (10, 0)
// and then (20, 0).
QTransform DrawObject::scalingAbout(QPointF pivot, float sx, float sy)
{
    return QTransform::fromTranslate(pivot.x(), pivot.y()).scale(sx, sy).translate(-pivot.x(), -pivot.y());
}

QTransform DrawObject::rotationAbout(QPointF pivot, float angle)
{
    return QTransform::fromTranslate(pivot.x(), pivot.y()).rotate(angle).translate(-pivot.x(), -pivot.y());
}

bool DrawObject::shearingAbout(QPointF pivot, float sh, float sv, QTransform& out)
{
    // Written as a negated range test so that NaN is refused as well.
    if (!(sh > -90 && sh < 90 && sv > -90 && sv < 90))
        return false;
    // Degrees to radians. An sh of 45 gives a tangent of 1, so a point 10 below the pivot moves 10
    // sideways.
    const float k = 0.017453292f;
    out = QTransform::fromTranslate(pivot.x(), pivot.y())
              .shear(std::tan(sh * k), std::tan(sv * k))
              .translate(-pivot.x(), -pivot.y());
    return true;
}

int DrawObject::preview(const QTransform& t)
{
    // Tested before m_preview, which is null in box mode and would otherwise ask for a commit.
    if (m_previewByBox && s_matrixDrawing)
        return 0;
    if (m_preview == nullptr || !s_matrixDrawing)
        return 1;
    // Replaces the former transform instead of adding to it, so t has to be measured from the
    // start of the gesture.
    m_preview->setTransform(t);
    return 0;
}

int DrawObject::tellScale(QPointF pivot, float sx, float sy) { return preview(scalingAbout(pivot, sx, sy)); }

int DrawObject::tellRotate(QPointF pivot, float angle) { return preview(rotationAbout(pivot, angle)); }

int DrawObject::tellTranslate(QPointF from, QPointF to)
{
    const QPointF d = to - from;
    return preview(QTransform::fromTranslate(d.x(), d.y()));
}

// Repeats the tests of preview() because an angle out of range has no transform to pass on. In
// that case the last valid preview stays and the result is still 0.
int DrawObject::tellShear(QPointF pivot, float sh, float sv)
{
    if (m_previewByBox && s_matrixDrawing)
        return 0;
    if (m_preview == nullptr || !s_matrixDrawing)
        return 1;
    QTransform t;
    if (shearingAbout(pivot, sh, sv, t))
        m_preview->setTransform(t);
    return 0;
}
