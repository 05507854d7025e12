// The picture editor's canvas scene.
#include "ImgScene.h"

#include "pathOrderItems.h"

#include "CanvasView.h"
#include "DrawToolInteractive.h"
#include "ObjectSelection.h"
#include "canvas/DrawObject.h"
#include "canvas/ObjectFactory.h"
#include "canvas/PictureObject.h"
#include "canvas/handles/ArrowCollisionItem.h"
#include "canvas/handles/CollisionPathItem.h"
#include "shape/shapeMgr.h"
#include "utils/path.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace sel = object_selection;

// The view may be null, in which case no cursor is set. The cursor is taken from the current tool
// at once, since signal_tool_changed reports later changes.
ImgScene::ImgScene(CanvasView* view, QObject* parent) : QGraphicsScene(parent), m_view(view)
{
    connect(DrawToolInteractive::instance(), &DrawToolInteractive::signal_tool_changed, this,
            &ImgScene::on_tool_changed);
    if (m_view != nullptr)
        m_view->setCursor(CanvasView::toolCursor(DrawToolInteractive::instance()->currentToolType()));
    updateCollision();
}

// The objects belong to shared pointers, but QGraphicsScene deletes items it still holds when it
// is destroyed. Taking them out first prevents a double delete. The path order marks go before the
// objects they were made from.
ImgScene::~ImgScene()
{
    clearPathOrderItemList();
    for (auto& o : m_objList) {
        o->resetTransformDrawing();
        if (o->scene() == this)
            removeItem(o.data());
    }
    m_objList.clear();
    m_shapeList.clear();
    m_imageShape.reset();
    m_sourceObject.reset();
}

QGraphicsView* ImgScene::linkedView() const { return m_view; }

// The handles are refreshed along with the cursor because updateCollision depends on whether node
// editing is on.
void ImgScene::on_tool_changed(ToolType tool)
{
    if (m_view != nullptr)
        m_view->setCursor(CanvasView::toolCursor(tool));
    updateCollision();
}

// Built from the object list, not from m_shapeList, so the shape of a removed object is missing
// here while m_shapeList still holds it.
ShapeList ImgScene::shapeList() const { return sel::shapes(m_objList); }

InteractiveObjectList ImgScene::selectedObjList() const { return sel::selected(m_objList, false); }

ShapeList ImgScene::selectedShapeList() const { return sel::shapes(selectedObjList()); }

// Locked objects count here, unlike in selectedObjList, so this can be true while that list is
// empty.
bool ImgScene::hasSelectedObj() const { return sel::anySelected(m_objList); }

QString ImgScene::getSelectedObjName() const
{
    const InteractiveObjectList s = selectedObjList();
    return s.size() == 1 ? s.front()->shapeName() : QString();
}

// Does nothing unless exactly one unlocked object is selected, matching getSelectedObjName.
void ImgScene::setSelectedObjName(const QString& name)
{
    const InteractiveObjectList s = selectedObjList();
    if (s.size() != 1)
        return;
    s.front()->setShapeName(name);
    postDocChangedMsg();
}

bool ImgScene::isObjsContinue(InteractiveObjectList objs) const { return sel::isContiguous(m_objList, objs); }

void ImgScene::setItemsSelected(InteractiveObjectList objs, bool clearOthers)
{
    sel::select(m_objList, objs, clearOthers);
    postDocChangedMsg();
}

void ImgScene::setItemSelected(QSharedPointer<InteractiveObject> obj, bool clearOthers)
{
    setItemsSelected({obj}, clearOthers);
}

// An index outside the list leaves the selection as it was.
void ImgScene::setItemSelected(int index, bool clearOthers)
{
    if (index < 0 || size_t(index) >= m_objList.size())
        return;
    setItemsSelected({m_objList[size_t(index)]}, clearOthers);
}

void ImgScene::setItemsSelectState(InteractiveObjectList objs, bool selected)
{
    sel::setSelectState(objs, selected);
    postDocChangedMsg();
}

void ImgScene::selectRectF(QRectF rect) { setItemsSelected(sel::inRect(m_objList, rect), true); }

// Candidates are gathered in list order and one is taken. With A, B and C under the point and B
// selected, C is chosen, and the next click wraps to A. A click that hits nothing clears the
// selection.
void ImgScene::selectPointF(QPointF point)
{
    InteractiveObjectList hits;
    for (const auto& o : m_objList)
        if (sel::pickable(o) && sel::hits(o, point))
            hits.push_back(o);
    const sel::Object chosen = sel::nextInStack(hits);
    setItemsSelected(chosen ? InteractiveObjectList{chosen} : InteractiveObjectList{}, true);
}

// With keep, a miss selects the current objects again instead of clearing them. Locked objects are
// not in selectedObjList, so they lose their selected flag even then.
void ImgScene::selectPointFByPath(QPointF point, bool keep)
{
    InteractiveObjectList result = sel::firstOnPath(m_objList, point);
    if (result.empty() && keep)
        result = selectedObjList();
    setItemsSelected(result, true);
}

// The shape is not added to m_shapeList, so an object whose shape is not there already lasts until
// the next readDocumentObject. The bool is ignored.
void ImgScene::addObject(QSharedPointer<InteractiveObject> obj, bool)
{
    if (!obj)
        return;
    m_objList.push_back(obj);
    addItem(obj.data());
    postDocChangedMsg();
}

// The list is taken by value, so erasing from m_objList cannot disturb the loop even when all
// objects are removed. Null entries are skipped, and one change message covers the whole batch.
void ImgScene::removeObj(InteractiveObjectList objs)
{
    for (auto& o : objs) {
        if (!o)
            continue;
        o->resetTransformDrawing();
        if (o->scene() == this)
            removeItem(o.data());
        auto it = std::find(m_objList.begin(), m_objList.end(), o);
        if (it != m_objList.end())
            m_objList.erase(it);
    }
    postDocChangedMsg();
}

void ImgScene::removeSelectedObj() { removeObj(selectedObjList()); }

void ImgScene::removeAllObj() { removeObj(objList()); }

// Takes the object out of the scene but leaves it in m_objList; removeInteractiveObjs clears the
// list afterwards.
void ImgScene::removeObjHandle(QSharedPointer<InteractiveObject> obj)
{
    if (!obj)
        return;
    obj->resetTransformDrawing();
    if (obj->scene() == this)
        removeItem(obj.data());
}

void ImgScene::removeInteractiveObjs()
{
    for (auto& o : m_objList)
        removeObjHandle(o);
    m_objList.clear();
}

// The marks in m_pathOrderItems are owned by this scene and deleted here. Their graphics items are
// first taken out of whichever scene holds them, so that no scene keeps a pointer to a deleted
// item.
void ImgScene::clearPathOrderItemList()
{
    for (CollisionItem* item : m_pathOrderItems) {
        if (item->item()->scene() != nullptr)
            item->item()->scene()->removeItem(item->item());
        delete item;
    }
    m_pathOrderItems.clear();
}

// The centre is computed once, before anything moves, and every object gets the same pair of
// points, which keeps their distances to one another.
void ImgScene::moveTo(QPointF point)
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    for (auto& o : selectedObjList())
        o->translate(b.center(), point);
}

void ImgScene::setSize(QSizeF size)
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    // A side of zero length cannot be scaled to a size, so its factor stays 1 and the division by
    // zero is avoided. A selection 50 wide and 0 high set to 100 by 30 gets the factors 2 and 1.
    const float sx = b.width() != 0 ? float(size.width() / b.width()) : 1.0f;
    const float sy = b.height() != 0 ? float(size.height() / b.height()) : 1.0f;
    for (auto& o : selectedObjList())
        o->scale(b.center(), sx, sy);
}

void ImgScene::zoomIn()
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    for (auto& o : selectedObjList())
        o->scale(b.center(), 1.1f, 1.1f);
}

// Not the exact inverse of zoomIn: one step in and one out give 1.1 * 0.9 = 0.99 of the size.
void ImgScene::zoomOut()
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    for (auto& o : selectedObjList())
        o->scale(b.center(), 0.9f, 0.9f);
}

QRectF ImgScene::selectedItemsBoundray(bool* ok) const { return itemsBoundray(selectedObjList(), ok); }

QRectF ImgScene::itemsBoundray(InteractiveObjectList objs, bool* ok) const { return sel::boundary(objs, ok); }

void ImgScene::tellViewScaled()
{
    for (auto& o : selectedObjList())
        o->updateCollisionsPositionWithViewScale();
}

void ImgScene::reorderSelection(Reorder how)
{
    const InteractiveObjectList s = selectedObjList();
    const sel::Move move = how == Up ? sel::Move::Up
                           : how == Down ? sel::Move::Down
                           : how == Top ? sel::Move::Top
                                        : sel::Move::Bottom;
    // sel::move relies on this check, as it would otherwise step outside the list.
    if (!sel::canMove(m_objList, s, move))
        return;
    sel::move(m_objList, s, move);
    // A subclass whose sdk_syncShapeList returns true takes over the change message; here it
    // returns false, so the message is posted.
    if (!sdk_syncShapeList())
        postDocChangedMsg();
}

void ImgScene::moveSelectedObjsUp() { reorderSelection(Up); }
void ImgScene::moveSelectedObjsDown() { reorderSelection(Down); }
void ImgScene::moveSelectedObjsTop() { reorderSelection(Top); }
void ImgScene::moveSelectedObjsBottom() { reorderSelection(Bottom); }

// Handles are first switched off for the objects with a shape, then shown for a lone unlocked
// selected object. In node editing that object must also have a non-zero nodeEditMask.
// postDocChangedMsg calls this, so visibility and handles follow every posted change.
void ImgScene::updateCollision()
{
    for (auto& o : m_objList) {
        if (!o->sdk_shape())
            continue;
        o->setVisible(o->isItemVisible());
        o->setCollisionState(CollisionState_None);
    }
    const InteractiveObjectList s = selectedObjList();
    const bool nodeEdit = DrawToolInteractive::instance()->isNodeEditEnable();
    if (s.size() == 1 && (!nodeEdit || s.front()->nodeEditMask() != 0))
        s.front()->setCollisionState(CollisionState_Shown);
    redrawPathOrder();
}

// The old marks are deleted even when the path order is hidden, which is how switching it off
// clears them. New marks come back through the callback into m_pathOrderItems, where the next
// clear finds them.
void ImgScene::redrawPathOrder()
{
    clearPathOrderItemList();
    if (DrawObject::s_pathOrderVisible)
        makePathOrderItems(m_objList, [this](CollisionItem* item) { insertPathOrderItem(item); });
}

void ImgScene::updatePathOrder()
{
    // Iterating over a copy keeps the loop valid should m_objList change meanwhile.
    const InteractiveObjectList list = m_objList;
    for (const auto& o : list)
        o->buildPathOrder();
    redrawPathOrder();
}

// The handles are updated before the signal, so that slots find the scene in its new state. With
// signals blocked the update still runs and just the notification is dropped.
void ImgScene::postDocChangedMsg()
{
    updateCollision();
    emit signal_doc_changed(QString::fromStdString(uuid()));
}

// The qualified calls go straight to Qt's handlers, past any override of the event functions.
// Other event types are ignored.
void ImgScene::mouseEvent(QGraphicsSceneMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove: QGraphicsScene::mouseMoveEvent(event); break;
    case QEvent::GraphicsSceneMousePress: QGraphicsScene::mousePressEvent(event); break;
    case QEvent::GraphicsSceneMouseRelease: QGraphicsScene::mouseReleaseEvent(event); break;
    case QEvent::GraphicsSceneMouseDoubleClick: QGraphicsScene::mouseDoubleClickEvent(event); break;
    default: break;
    }
}

// The drawing tools never see this scene's mouse.
void ImgScene::mousePressEvent(QGraphicsSceneMouseEvent* event) { QGraphicsScene::mousePressEvent(event); }
void ImgScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event) { QGraphicsScene::mouseMoveEvent(event); }
void ImgScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) { QGraphicsScene::mouseReleaseEvent(event); }
void ImgScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseDoubleClickEvent(event);
}

// Compares pointers, not contents, so a clone does not match its source. A null shape is refused
// first, since it would otherwise match an object that has no shape.
QSharedPointer<InteractiveObject> ImgScene::findObjectByShape(const InteractiveObjectList& list,
                                                              const std::shared_ptr<ShapeEntity>& shape)
{
    if (!shape)
        return nullptr;
    for (const auto& o : list)
        if (o && o->sdk_shape() == shape)
            return o;
    return nullptr;
}

// Expects a non-null picture. It is remembered as the newest one, then changed, positioned,
// limited in size and appended to m_shapeList. The canvas object appears once readDocumentObject
// runs.
void ImgScene::addImageShape(const std::shared_ptr<ImageEntity>& e, PointF2d pos, uint8_t method,
                             const std::string* name)
{
    m_imageShape = e;
    SegmentParam settings = e->segmentParam();
    settings.method = SegmentMethod(method);
    // Compared before setSegmentParam, while the picture still holds its old settings. The picture
    // is marked as changed when the new method gives a different effect.
    if (!settings.isSameEffect(e->segmentParam())) {
        e->pictureChanged(true);
        e->markChanged(true);
    }
    e->setSegmentParam(settings);
    // The range is read after a successful path generation, and the paths are generated again
    // after the move. A range at (10, 20) sized 60 by 40 with pos (0, 0) moves by (-40, -40). If
    // generation fails, centring is skipped but the picture is still appended.
    if (e->generateLogicPath() == 0) {
        const RectF2d r = e->range;
        e->translate(pos.x - (r.x + r.width / 2), pos.y - (r.y + r.height / 2));
        e->generateLogicPath();
    }
    if (name != nullptr)
        e->name = *name;
    const double w = e->range.width, h = e->range.height;
    if (w > kMaxImageSize || h > kMaxImageSize) {
        // The longer side sets one factor for both axes, so proportions hold: 250 by 125 gives 0.4
        // and becomes 100 by 50. Scaling about the centre keeps the picture in place.
        const double s = kMaxImageSize / std::max(w, h);
        e->scale(e->range.x + w / 2, e->range.y + h / 2, s, s);
        e->generateLogicPath();
    }
    m_shapeList.insertShapes(m_shapeList.size(), ShapeList{e});
}

// Works on a clone, leaving the source object's shape alone. A clone that is not a picture is
// returned without being added, and m_imageShape stays as it was; an object without a shape gives
// null.
std::shared_ptr<ShapeEntity> ImgScene::createImageFromObj(QSharedPointer<InteractiveObject> obj, PointF2d pos)
{
    std::shared_ptr<ShapeEntity> shape = obj ? obj->sdk_shape() : nullptr;
    std::shared_ptr<ShapeEntity> copy = shape ? shape->clone(false) : nullptr;
    auto picture = std::dynamic_pointer_cast<ImageEntity>(copy);
    if (!picture)
        return copy;
    addImageShape(picture, pos, kSegmentGray, nullptr);
    return copy;
}

std::shared_ptr<ShapeEntity> ImgScene::createImage(const wchar_t* file, PointF2d pos)
{
    const utils::path path(QString::fromWCharArray(file).toUtf8().toStdString());
    SdkError error = 0;
    std::shared_ptr<ShapeEntity> shape =
        ShapeMgr::instance()->importBitmapFile(path.getPathA(), std::string(), nullptr, error);
    // On an error the importer's result is returned as it came and nothing is added to the scene's
    // list. A shape that is not a picture is treated the same way below.
    if (error != 0) {
        qWarning("createImage failed,error=0x%08x", unsigned(error));
        return shape;
    }
    auto picture = std::dynamic_pointer_cast<ImageEntity>(shape);
    if (!picture)
        return shape;
    const std::string name = path.getFileNameA();
    addImageShape(picture, pos, kSegmentNone, &name);
    return shape;
}

void ImgScene::setImage(QSharedPointer<InteractiveObject> obj)
{
    m_sourceObject = obj;
    createImageFromObj(obj, PointF2d(0, 0));
    readDocumentObject();
}

void ImgScene::setImageFile(QString file)
{
    m_sourceObject.reset();
    const std::wstring name = file.toStdWString();
    createImage(name.c_str(), PointF2d(0, 0));
    readDocumentObject();
}

// Brings m_objList in line with m_shapeList: objects whose shape is still listed are reused,
// missing ones are created, and the rest leave the scene. The resulting order is that of
// m_shapeList.
void ImgScene::readDocumentObject()
{
    // Keeps listeners from seeing a half-built list. The block is lifted before postDocChangedMsg,
    // or its signal would be lost; this also ends a block set by a caller.
    blockSignals(true);
    InteractiveObjectList fresh;
    for (size_t i = 0; i < m_shapeList.size(); ++i) {
        const std::shared_ptr<ShapeEntity>& s = m_shapeList.at(i);
        if (!s)
            continue;
        QSharedPointer<InteractiveObject> o = findObjectByShape(m_objList, s);
        if (o) {
            o->sdk_setShape(s);
            fresh.push_back(o);
            continue;
        }
        o = createObject(s->type);
        if (!o)
            continue;
        addItem(o.data());
        o->sdk_setShape(s);
        fresh.push_back(o);
        // Added at once, so a repeated shape later in the loop finds this object instead of
        // creating another.
        m_objList.push_back(o);
        if (s->isSelected())
            o->setShapeSelected(true);
    }
    for (auto& old : m_objList)
        if (std::find(fresh.begin(), fresh.end(), old) == fresh.end() && old->scene() == this) {
            old->resetTransformDrawing();
            removeItem(old.data());
        }
    m_objList = fresh;
    blockSignals(false);
    postDocChangedMsg();
    updateCollision();
    // A null rectangle makes Qt repaint the whole scene.
    update(QRectF());
}

QSharedPointer<InteractiveObject> ImgScene::getNewImageShape() { return findObjectByShape(m_objList, m_imageShape); }

void ImgScene::setRotate(float angle)
{
    // The raw pointer outlives the temporary shared pointer because m_objList holds the object
    // too. With no newest picture the cast yields null and nothing happens.
    if (auto* picture = dynamic_cast<PictureObject*>(getNewImageShape().data()))
        picture->setRotate(angle);
}
