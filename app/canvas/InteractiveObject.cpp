// The canvas object root.
#include "InteractiveObject.h"

#include "CanvasLayerItem.h"
#include "CanvasSceneLink.h"
#include "foundation/themeResources.h"
#include "handles/BoundrayCollisionItem.h"
#include "handles/ControlPointCollisionItem.h"
#include "handles/PictureCollisionItem.h"
#include "handles/VertexCollisionItem.h"
#include "qovlink/qovDoc.h"

#include <QGraphicsScene>
#include <QPainterPathStroker>
#include <QPen>
#include <QPixmap>

// Rebuilds the drawable paths, frame and handles of one shape and turns handle drags into document
// operations. doRedraw does the rebuild when the dirty mask is non-zero, and setCollisionState
// then places the handles from the new frame. A drag passes from collisionControl to scale,
// rotate, translate or shear, where the matching tell hook decides whether to commit now, wait or
// discard. Between beignTransformDrawing and endTransformDrawing the latest transform is held in a
// shared record that can be committed at release. Commits need both the entity from sdk_shape and
// the document from sdk_doc.
bool InteractiveObject::s_matrixDrawing = true;
bool InteractiveObject::s_drawAliasing = true;

// In these masks bit i lets buildRectCollisions create frame handle i, so 0xFFFF allows ids 0 to
// 15 and 0 allows none of them.
unsigned short collisonMask_vertex() { return 0xFFFF; }
unsigned short collisonMask_vertexAndBoundray() { return 0xFFFF; }
unsigned short collisonMask_boundray() { return 0; }

namespace {

// Indexed by handle id minus 8, so id 9 takes the right-top picture.
const char* const kRotatePictures[4] = {"rotate_lefttop.png", "rotate_righttop.png", "rotate_rightbottom.png",
                                        "rotate_leftbottom.png"};

QPixmap themePicture(const char* name) { return QPixmap(ternvale::Theme_ImageFilePath(name)); }

}  // namespace

InteractiveObject::InteractiveObject(QGraphicsItem* parent) : QObject(nullptr), QAbstractGraphicsShapeItem(parent)
{
    QPen p = pen();
    // Width 0 makes a cosmetic pen in Qt: one pixel wide at any zoom.
    p.setWidth(0);
    setPen(p);
    // Qt's own dragging would shift the item without touching the document, so moves go through
    // translate instead.
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    // Without this flag Qt does not report position and transform changes to itemChange, and the
    // layer would miss them.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    notifySceneChange();
}

// Handles are deleted here, while the item is still whole, rather than left to the QGraphicsItem
// destructor that deletes remaining children.
InteractiveObject::~InteractiveObject() { clearCollisionItems(); }

// With a clean mask nothing is rebuilt and at most a repaint is requested. Otherwise the steps
// depend on each other: paths give the union path, that gives the bounding rectangle, then comes
// the frame, and the handles are placed last from the frame.
void InteractiveObject::doRedraw(bool update)
{
    if (m_dirty == 0) {
        if (update) {
            this->update(boundingRect());
            layerChanged(sceneBoundingRect());
        }
        return;
    }
    // Where the object was drawn, which the layer must clear whether or not an update is asked.
    const QRectF before = sceneBoundingRect();
    clearPainterPath();
    clearCollisionItems();
    // Must run before m_boundingRect changes: by default it calls prepareGeometryChange, which
    // keeps the scene's index in step with the item's bounds.
    notifySceneChange();
    beforeBuildPath();
    buildPath();
    generatePainterPath();
    m_boundingRect = shape().boundingRect();
    // A subclass may supply its own frame; otherwise range() is used. That falls back to
    // boundingRect() when there is no entity, so m_boundingRect has to be set first.
    if (!calcRectVertex(m_frame))
        m_frame = RectVertex(range());
    buildPathOrder();
    // Called with the unchanged state to recreate the handles, since their positions and stored
    // pivots come from the frame just computed.
    setCollisionState(collisionState());
    afterRedraw();
    if (update)
        this->update(boundingRect());
    layerChanged(before);
    layerChanged(sceneBoundingRect());
    m_dirty = 0;
}

// Switches between being painted by a layer and painting itself. With a layer, Qt no longer calls
// paint() for the item and its pixmap cache is dropped; on return to null the item needs an update
// to appear again.
void InteractiveObject::setLayer(CanvasLayerItem* layer)
{
    if (m_layer == layer)
        return;
    m_layer = layer;
    setFlag(QGraphicsItem::ItemHasNoContents, layer != nullptr);
    setCacheMode(layer != nullptr ? QGraphicsItem::NoCache : QGraphicsItem::DeviceCoordinateCache);
    if (layer == nullptr)
        update();
}

void InteractiveObject::layerChanged(const QRectF& rect)
{
    if (m_layer != nullptr)
        m_layer->objectChanged(rect);
}

QVariant InteractiveObject::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (m_layer != nullptr) {
        switch (change) {
        // These changes leave the geometry alone, so the current scene rectangle covers all that
        // needs repainting.
        case ItemVisibleHasChanged:
        case ItemOpacityHasChanged:
            layerChanged(sceneBoundingRect());
            break;
        case ItemPositionHasChanged:
        case ItemTransformHasChanged:
        case ItemRotationHasChanged:
        case ItemScaleHasChanged:
        case ItemTransformOriginPointHasChanged:
            // Where it was is no longer known: everything is painted anew.
            m_layer->invalidateAll();
            break;
        default:
            break;
        }
    }
    return QAbstractGraphicsShapeItem::itemChange(change, value);
}

void InteractiveObject::forceRedraw(bool update)
{
    // Any non-zero mask makes doRedraw take the full rebuild; assigning also drops whatever bits
    // were set before.
    m_dirty = 4;
    doRedraw(update);
}

// Discards the existing handles and builds those that fit the state. A locked shape gets only the
// lock badge at its frame centre, even in the hidden state, and nothing if its path is empty. The
// requested state is stored first, so it takes effect again on the first call after unlocking.
void InteractiveObject::setCollisionState(CollisionState state)
{
    m_collisionState = state;
    clearCollisionItems();
    bool locked = false;
    getShapeProp("Lock", locked, false);
    if (locked) {
        if (isPathNull())
            return;
        auto* badge = new PictureCollisionItem(this, kHandleLock, 16, 16);
        badge->setPicture(themePicture("bg-lock.png"));
        badge->move(m_frame.center().x(), m_frame.center().y(), true);
        // The pivot is unused for the badge: collisionControl has no branch for kHandleLock, so
        // dragging it changes nothing.
        m_collisions[kHandleLock] = CollisionNode{QPointF(0, 0), badge};
        badge->setVisible(true);
        return;
    }
    if (state != CollisionState_Shown)
        return;
    if (isCustomCollision())
        buildCollisions();
    else
        buildRectCollisions();
}

// The point is ignored; each handle is asked for its own collisionId, with -1 meaning not hit.
// Walking the map backwards lets the highest id win, so node handles from 1000 up come before
// frame handles 0 to 15.
int InteractiveObject::collides(QPointF const&) const
{
    for (auto it = m_collisions.rbegin(); it != m_collisions.rend(); ++it) {
        CollisionItem* item = it->second.item;
        if (item == nullptr)
            continue;
        const int id = item->collisionId();
        if (id != -1)
            return id;
    }
    return -1;
}

QPointF InteractiveObject::collisionPosition(int id, bool* ok) const
{
    auto it = m_collisions.find(id);
    const bool found = it != m_collisions.end() && it->second.item != nullptr;
    if (ok)
        *ok = found;
    return found ? it->second.item->item()->pos() : QPointF(0, 0);
}

// Returns the pivot stored when the handle was built, which for a frame handle is the opposite
// vertex of the frame at that time. An unknown id gives (0, 0) with ok false.
QPointF InteractiveObject::opposite(int id, bool* ok)
{
    auto it = m_collisions.find(id);
    const bool found = it != m_collisions.end();
    if (ok)
        *ok = found;
    return found ? it->second.pivot : QPointF(0, 0);
}

// Affects control points only. Without exclusive it adds the point to the selection and stops at
// the match; with exclusive it visits the whole map to deselect the others, so an id that matches
// nothing clears the selection.
void InteractiveObject::selectCollision(int id, bool exclusive)
{
    for (auto& entry : m_collisions) {
        auto* point = dynamic_cast<ControlPointCollisionItem*>(entry.second.item);
        if (point == nullptr)
            continue;
        if (point->id() == id) {
            point->setSelected(true);
            point->setItemSelected(true, true);
            if (!exclusive)
                break;
        } else if (exclusive) {
            point->setSelected(false);
            point->setItemSelected(false, true);
        }
    }
}

// The id chooses the operation: 0 to 7 scale, 8 to 11 rotate, 12 to 15 shear, kHandleBody moves,
// and kHandleNodeBase upward goes to the subclass hook. Other ids do nothing. Rotation and shear
// need a pivot from the caller, while scaling looks up its own fixed point.
void InteractiveObject::collisionControl(int id, QPointF from, QPointF to, void* pivot)
{
    const QPointF* pivotPoint = static_cast<const QPointF*>(pivot);
    if (id >= 0 && id <= 7) {
        RectVertex stretched = m_frame;
        stretched.strecth(SelectionVertex(id), to, 0.01f);
        // Stretching a copy of the frame gives the factors: a width going from 100 to 150 yields
        // sx 1.5. A frame of zero width or height keeps factor 1 on that axis, which avoids a
        // division by zero.
        const float sx = m_frame.width() > 0 ? stretched.width() / m_frame.width() : 1.0f;
        const float sy = m_frame.height() > 0 ? stretched.height() / m_frame.height() : 1.0f;
        bool ok = false;
        const QPointF fixed = opposite(id, &ok);
        if (ok)
            scale(fixed, sx, sy);
    } else if (id >= 8 && id <= 11) {
        if (pivotPoint == nullptr)
            return;
        // angleTo counts counter-clockwise from 0 to 360, so measuring from the new line back to
        // the old one gives the clockwise turn on screen. With the pivot at the origin, a drag
        // from (10, 0) to (0, 10) gives 90.
        const float angle = float(QLineF(*pivotPoint, to).angleTo(QLineF(*pivotPoint, from)));
        rotate(*pivotPoint, angle);
    } else if (id >= 12 && id <= 15) {
        if (pivotPoint == nullptr)
            return;
        // Measured the other way round from the rotation above, so a 10 degree drag clockwise on
        // screen reads 350 and the fold below makes it -10. Handles 12 and 14 negate that and pass
        // 10 as the vertical shear.
        float a = float(QLineF(*pivotPoint, from).angleTo(QLineF(*pivotPoint, to)));
        if (a > 270)
            a -= 360;
        if (id == 12 || id == 14)
            shear(*pivotPoint, 0, -a);
        else
            shear(*pivotPoint, a, 0);
    } else if (id == kHandleBody) {
        translate(from, to);
    } else if (id >= kHandleNodeBase) {
        customCollisionControl(id, from, to, nullptr);
    }
}

bool InteractiveObject::isOnPath(QPointF point, int px)
{
    const double unit = CanvasSceneLink::pixelSize(scene());
    if (unit <= 0)
        return false;
    QPainterPathStroker stroker;
    stroker.setWidth(px * unit);
    for (const PainterData& data : m_painterData)
        if (stroker.createStroke(data.path).contains(point))
            return true;
    return false;
}

// Keeps only the latest transform, and only during a mouse drag with s_matrixDrawing on. Each call
// replaces the last instead of adding to it, so the values committed at release are those of the
// final call.
void InteractiveObject::recordTransform(int kind, QPointF point, float a, float b)
{
    if (!(s_matrixDrawing && m_mouseAct))
        return;
    m_transformKind = kind;
    m_transformPoint = point;
    m_transformA = a;
    m_transformB = b;
}

// Also ends the drag by resetting m_mouseAct; later transforms are then not recorded until
// beignTransformDrawing runs again.
void InteractiveObject::clearTransformRecord()
{
    m_transformKind = Transform_None;
    m_transformPoint = QPointF();
    m_transformA = 0;
    m_transformB = 0;
    m_mouseAct = false;
}

// Does nothing without an entity or a document, or when the scene link forbids editing. The
// meaning of a and b depends on the kind: factors for scale, degrees in a for rotate, shear
// amounts for shear, and the target point for translate.
void InteractiveObject::commitTransform(int kind, QPointF point, float a, float b)
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    std::shared_ptr<QovDoc> doc = sdk_doc();
    if (!entity || !doc)
        return;
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    if (link != nullptr && !link->mayEditDoc())
        return;
    ShapeList list{entity};
    const PointF2d pivot = QPathHelp::QPointF2point2d(point);
    switch (kind) {
    case Transform_Scale: doc->scale(list, a, b, pivot); break;
    case Transform_Rotate: doc->rotate(list, a, pivot); break;
    // The document wants an offset while the record holds start and target: from (10, 20) to (15,
    // 18) gives (5, -2).
    case Transform_Translate: doc->translate(list, float(a - point.x()), float(b - point.y())); break;
    case Transform_Shear: doc->shear(list, a, b, pivot); break;
    default: break;
    }
}

// Records first, then asks tellScale. Answer 1 commits at once, 2 discards the record and ends the
// drag, and any other value leaves the record for endTransformDrawing to commit. rotate, translate
// and shear follow the same scheme, and the answer is returned to the caller.
int InteractiveObject::scale(QPointF pivot, float sx, float sy)
{
    recordTransform(Transform_Scale, pivot, sx, sy);
    const int result = tellScale(pivot, sx, sy);
    if (result == 1)
        commitTransform(Transform_Scale, pivot, sx, sy);
    else if (result == 2)
        clearTransformRecord();
    return result;
}

int InteractiveObject::rotate(QPointF pivot, float degrees)
{
    // A rotation has a single value, so the second slot is 0 and commitTransform ignores it.
    recordTransform(Transform_Rotate, pivot, degrees, 0);
    const int result = tellRotate(pivot, degrees);
    if (result == 1)
        commitTransform(Transform_Rotate, pivot, degrees, 0);
    else if (result == 2)
        clearTransformRecord();
    return result;
}

int InteractiveObject::translate(QPointF from, QPointF to)
{
    // Stores the target point itself, not the offset; commitTransform subtracts the start.
    recordTransform(Transform_Translate, from, float(to.x()), float(to.y()));
    const int result = tellTranslate(from, to);
    if (result == 1)
        commitTransform(Transform_Translate, from, float(to.x()), float(to.y()));
    else if (result == 2)
        clearTransformRecord();
    return result;
}

int InteractiveObject::shear(QPointF pivot, float sh, float sv)
{
    recordTransform(Transform_Shear, pivot, sh, sv);
    const int result = tellShear(pivot, sh, sv);
    if (result == 1)
        commitTransform(Transform_Shear, pivot, sh, sv);
    else if (result == 2)
        clearTransformRecord();
    return result;
}

void InteractiveObject::beignTransformDrawing()
{
    // Has to come before m_mouseAct is set, because clearing resets that flag and recordTransform
    // would then refuse everything in the drag.
    clearTransformRecord();
    m_mouseAct = true;
    tellBeignTransformDrawing();
}

// Commits the recorded transform unless the hook answers 0 or 2, nothing was recorded, or the drag
// had already ended. Either way the record is cleared and the reset hook runs, so the next drag
// starts empty.
void InteractiveObject::endTransformDrawing()
{
    const int answer = tellEndTransformDrawing();
    if (answer == 0 || answer == 2 || m_transformKind == Transform_None || !m_mouseAct) {
        clearTransformRecord();
        tellResetTransformDrawing();
        return;
    }
    // Must precede the clearing, which wipes the values passed here.
    commitTransform(m_transformKind, m_transformPoint, m_transformA, m_transformB);
    clearTransformRecord();
    tellResetTransformDrawing();
}

// Calls only the hook; the record and the drag flag stay as they are.
void InteractiveObject::resetTransformDrawing() { tellResetTransformDrawing(); }

// Keeps frame handles at a constant pixel distance from the shape at any zoom: at 0.5 units per
// pixel the frame is grown by 4 units. Ids other than the frame handles, outline and lock badge
// are not moved here.
void InteractiveObject::updateCollisionsPositionWithViewScale()
{
    const double p = CanvasSceneLink::pixelSize(scene());
    if (p <= 0)
        return;
    RectVertex grown = m_frame;
    grown.adjust(float(8 * p));
    for (auto& entry : m_collisions) {
        CollisionItem* item = entry.second.item;
        if (item == nullptr)
            continue;
        const int id = item->id();
        if (id >= 0 && id <= 15) {
            const QPointF at = grown.vertex(SelectionVertex(id));
            const QPointF logic = m_frame.vertex(SelectionVertex(id));
            item->move(at.x(), at.y(), false);
            // The handle is shown on the grown frame but its logical position is the true frame
            // vertex.
            item->setLogicPos(logic.x(), logic.y());
        } else if (id == kHandleBoundray) {
            if (auto* outline = dynamic_cast<BoundrayCollisionItem*>(item))
                outline->setBoundray(m_frame.boundray(float(2 * p)));
        } else if (id == kHandleLock) {
            item->move(m_frame.center().x(), m_frame.center().y(), true);
        }
    }
}

// Handles four apart, such as 0 and 4, share a picture because they stretch along the same
// direction. For the outline, the lock badge and other unlisted ids it returns false and leaves
// cursor untouched.
bool InteractiveObject::collisonCursor(int id, QCursor& cursor)
{
    QString file;
    if (id == 0 || id == 4)
        file = "cursor/cursor_size_2.bmp";
    else if (id == 1 || id == 5)
        file = "cursor/cursor_size_3.bmp";
    else if (id == 2 || id == 6)
        file = "cursor/cursor_size_1.bmp";
    else if (id == 3 || id == 7)
        file = "cursor/cursor_size_4.bmp";
    else if (id >= 8 && id <= 11)
        file = "cursor/cursor_rotate.bmp";
    else if (id == 12 || id == 14)
        file = "cursor/cursor_lean_ver.bmp";
    else if (id == 13 || id == 15)
        file = "cursor/cursor_lean_hor.bmp";
    else if (id == kHandleBody)
        file = "cursor/cursor_move.bmp";
    else if (id >= kHandleNodeBase)
        file = "cursor/cursor_edit.png";
    else
        return false;
    // A negative hot spot makes Qt use the centre of the picture.
    cursor = QCursor(QPixmap(ternvale::Theme_ImageFilePath(file)), -1, -1);
    return true;
}

// Uses the entity's own range, and the drawn bounds only when there is no entity. An empty range
// gives a null rectangle, whose centre is (0, 0).
QRectF InteractiveObject::range()
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity)
        return boundingRect();
    const RectF2d& r = entity->range;
    if (r.isEmpty())
        return QRectF();
    return QRectF(r.x, r.y, r.width, r.height);
}

void InteractiveObject::syncObjProperty(QSharedPointer<InteractiveObject>& other) const
{
    if (other)
        other->setPenAttribute(m_penAttribute);
}

void InteractiveObject::setShapeSelected(bool selected)
{
    if (std::shared_ptr<ShapeEntity> entity = sdk_shape())
        entity->setSelected(selected);
}

// Marks the object dirty without redrawing, so the badge appears or goes at the next doRedraw.
void InteractiveObject::setLock(bool lock) { setShapeProp("Lock", lock, true); }

void InteractiveObject::setItemVisible(bool visible) { setShapeProp("Visible", visible, true); }

std::shared_ptr<QovDoc> InteractiveObject::sdk_doc()
{
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    return link ? link->linkedDoc() : nullptr;
}

void InteractiveObject::buildPath()
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity)
        return;
    clearPainterPath();
    const MultiPathsF2d paths = QovDoc::getShapeLogicPath(entity);
    int lightId = 1;
    getShapeProp("LightId", lightId, 1);
    m_painterData = QPathHelp::multiPathF2ds2PainterData(paths, lightId);
    for (PainterData& data : m_painterData) {
        // Type 2 paths hold points, which have no extent to draw or hit, so each element is
        // replaced by a small circle of diameter viewPointSize().
        if (data.type != 2 || data.path.elementCount() == 0)
            continue;
        // Collected in a separate path: adding circles to data.path would raise the element count
        // the loop runs to.
        QPainterPath dots;
        for (int i = 0; i < data.path.elementCount(); ++i) {
            const QPainterPath::Element e = data.path.elementAt(i);
            dots.addPath(createPointPath(e.x, e.y));
        }
        data.path = dots;
    }
    m_dirty = 0;
}

void InteractiveObject::clearPainterPath()
{
    m_painterData.clear();
    m_unionPath = QPainterPath();
}

// Refreshes what shape() and isPathNull() report. Paths added with pushPath are not seen by them
// until this has run.
void InteractiveObject::generatePainterPath()
{
    m_unionPath = QPainterPath();
    for (const PainterData& data : m_painterData)
        m_unionPath.addPath(data.path);
}

void InteractiveObject::pushPath(const QPainterPath& path, int lightId, PathConceptType kind)
{
    PainterData data;
    data.path = path;
    data.lightId = lightId;
    data.type = kind;
    m_painterData.push_back(std::move(data));
}

QPainterPath InteractiveObject::createPointPath(double x, double y)
{
    QPainterPath p;
    const double d = viewPointSize();
    p.addEllipse(QPointF(x, y), d / 2, d / 2);
    return p;
}

void InteractiveObject::clearCollisionItems()
{
    for (auto& entry : m_collisions) {
        CollisionItem* item = entry.second.item;
        if (item == nullptr)
            continue;
        // A deleted handle must no longer belong to the parent or the scene, so it is detached
        // from both before the delete.
        item->item()->setParentItem(nullptr);
        if (item->item()->scene() != nullptr)
            item->item()->scene()->removeItem(item->item());
        delete item;
    }
    // The map holds raw pointers, which are all dangling by now.
    m_collisions.clear();
}

// Creates either the stretch handles 0 to 7 or, when shifted, the rotate and shear handles 8 to
// 15, never both. The map should be empty beforehand, as setCollisionState ensures, because an
// existing entry would be overwritten without being deleted.
void InteractiveObject::buildRectCollisions()
{
    if (isPathNull())
        return;
    bool whLock = false;
    getShapeProp("WHLock", whLock, false);
    for (int i = 0; i <= 15; ++i) {
        if ((m_collisionMask & (1u << i)) == 0)
            continue;
        // With the width-height lock only the even stretch handles 0, 2, 4 and 6 remain.
        if (whLock && (i == 1 || i == 3 || i == 5 || i == 7))
            continue;
        CollisionItem* item = nullptr;
        if (!m_vertexShifted) {
            if (i > 7)
                continue;
            item = new VertexCollisionItem(this, i, 6, 6);
        } else {
            if (i <= 7)
                continue;
            auto* picture = new PictureCollisionItem(this, i, 10, 10);
            if (i <= 11)
                picture->setPicture(themePicture(kRotatePictures[i - 8]));
            else
                picture->setPicture(themePicture((i == 12 || i == 14) ? "shear_ver.png" : "shear_hor.png"));
            item = picture;
        }
        // The opposite vertex is stored as the pivot that collisionControl holds fixed while
        // scaling.
        m_collisions[i] = CollisionNode{m_frame.opppsiteVertex(SelectionVertex(i)), item};
        item->item()->setVisible(true);
    }
    // The handles have been created without a position, so they are placed here.
    updateCollisionsPosition();
}

CollisionItem* InteractiveObject::collision(int id) const { return CollisionItem::collidesWithId(id, m_collisions); }

void InteractiveObject::setVertexShifted(bool shifted)
{
    // The two handle sets have different items, so they are rebuilt with the state unchanged.
    m_vertexShifted = shifted;
    setCollisionState(collisionState());
}

void InteractiveObject::toggleVertexShifted() { setVertexShifted(!m_vertexShifted); }

bool InteractiveObject::isLock()
{
    bool v = false;
    getShapeProp("Lock", v, false);
    return v;
}

bool InteractiveObject::isWHLock()
{
    bool v = false;
    getShapeProp("WHLock", v, false);
    return v;
}

void InteractiveObject::setWHLock(bool lock) { setShapeProp("WHLock", lock, true); }

bool InteractiveObject::isItemVisible()
{
    // A shape without the property counts as visible, unlike the lock flags, which default to
    // false.
    bool v = true;
    getShapeProp("Visible", v, true);
    return v;
}

// Puts the centre of range() on p through the virtual translate, so the tell hook and commit rules
// apply as in a drag.
void InteractiveObject::moveTo(QPointF p)
{
    const QPointF c = range().center();
    translate(c, p);
}

void InteractiveObject::translate(float dx, float dy)
{
    const QPointF c = range().center();
    translate(c, c + QPointF(dx, dy));
}

QString InteractiveObject::shapeName()
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    return entity ? QString::fromStdString(entity->name) : QString();
}

// Writes the entity directly: no document operation is made and the object is not marked dirty.
void InteractiveObject::setShapeName(const QString& name)
{
    if (std::shared_ptr<ShapeEntity> entity = sdk_shape())
        entity->name = name.toStdString();
}

// Returns whether the key was read; get answers 0 on success. On failure out is set to def, so
// callers may ignore the result and use out.
template <class T>
bool InteractiveObject::getShapeProp(const char* key, T& out, T def)
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity || entity->property.get(key, out) != 0) {
        out = def;
        return false;
    }
    return true;
}

// Without an entity the value is dropped silently. markDirty only makes the next doRedraw rebuild;
// it draws nothing itself.
template <class T>
void InteractiveObject::setShapeProp(const char* key, T value, bool markDirty)
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity)
        return;
    Variant bag = entity->property;
    bag.set(key, value);
    entity->property = bag;
    if (markDirty)
        m_dirty = 4;
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. Another property type needs its own lines.
template bool InteractiveObject::getShapeProp<bool>(const char*, bool&, bool);
template bool InteractiveObject::getShapeProp<int>(const char*, int&, int);
template bool InteractiveObject::getShapeProp<float>(const char*, float&, float);
template void InteractiveObject::setShapeProp<bool>(const char*, bool, bool);
template void InteractiveObject::setShapeProp<int>(const char*, int, bool);
template void InteractiveObject::setShapeProp<float>(const char*, float, bool);

PenAttribute penAttriByPenId(int penId)
{
    static const QColor kColors[16] = {{0, 0, 0},     {0, 0, 255},   {255, 0, 0},   {0, 255, 0},
                                       {208, 208, 0}, {255, 128, 0}, {0, 244, 244}, {255, 0, 255},
                                       {0, 125, 125}, {205, 125, 0}, {0, 125, 195}, {255, 0, 125},
                                       {255, 125, 255}, {145, 145, 0}, {125, 125, 255}, {125, 0, 125}};
    PenAttribute a;
    a.width = 1;
    a.style = 0;
    // Ids 0 to 15 come from the table, 16 to 31 are all grey, and anything else is black: 3 gives
    // pure green, 20 grey, 32 black.
    if (penId < 0 || penId > 31)
        a.color = QColor(0, 0, 0);
    else
        a.color = penId < 16 ? kColors[penId] : QColor(125, 125, 125);
    return a;
}

// Finds the first entry that is the same object or shows the same entity, so a different canvas
// object of that shape also matches. A null object matches only a null entry.
InteractiveObjectList::iterator findObjIteratorFromList(QSharedPointer<InteractiveObject>& object, InteractiveObjectList& list)
{
    std::shared_ptr<ShapeEntity> entity = object ? object->sdk_shape() : nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == object)
            return it;
        if (entity && *it && (*it)->sdk_shape() == entity)
            return it;
    }
    return list.end();
}

// Compares pointers, not contents, so a clone of the shape is not found.
ShapeList::iterator findObjIteratorFromList(std::shared_ptr<ShapeEntity>& shape, ShapeList& list)
{
    if (!shape)
        return list.end();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == shape)
            return it;
    return list.end();
}
