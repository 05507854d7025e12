// The canvas scene.
#include "Scene.h"

#include "pathOrderItems.h"

#include "BusyCursor.h"
#include "CanvasView.h"
#include "ObjectSelection.h"
#include "ToolRegistryLink.h"
#include "canvas/CanvasLayerItem.h"
#include "canvas/DrawObject.h"
#include "canvas/handles/ArrowCollisionItem.h"
#include "canvas/handles/AxisOriginalCollisionItem.h"
#include "canvas/handles/CollisionPathItem.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace sel = object_selection;

namespace {

// Node editing shows handles only on objects that edit their nodes.
bool isNodeEditable(const QSharedPointer<InteractiveObject>& o) { return o && o->nodeEditMask() != 0; }

// The pickable objects under the point, the topmost first.
InteractiveObjectList hitsTopFirst(const InteractiveObjectList& all, QPointF point)
{
    // The list is in drawing order, so its last object lies on top and the walk runs backwards.
    InteractiveObjectList hits;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (sel::pickable(*it) && sel::hits(*it, point))
            hits.push_back(*it);
    return hits;
}

}  // namespace

// The order matters: the closing updateCollision uses the selection box, so the box must exist by
// then. As nothing is selected yet, that call takes the box out of the scene again, and it returns
// only when several objects are selected.
Scene::Scene(CanvasView* view, QObject* parent) : QGraphicsScene(parent), m_view(view)
{
    // A rectangle of its own, rather than one grown to the items' bounds, so that a preview or
    // handle moving past everything drawn so far never re-indexes all the objects (on every
    // step of a drag into new ground).
    setSceneRect(canvasExtent());
    m_layer = new CanvasLayerItem();
    addItem(m_layer);
    m_axisOriginal = new AxisOriginalCollisionItem(nullptr);
    addItem(m_axisOriginal);
    m_axisOriginal->setVisible(true);
    m_selectionBox = QSharedPointer<SelectionBoxObjcet>::create(nullptr);
    addItem(m_selectionBox.data());
    if (ToolRegistryLink* tools = ToolRegistryLink::instance()) {
        connect(tools, &ToolRegistryLink::signal_tool_changed, this, &Scene::on_tool_changed);
        if (m_view != nullptr)
            m_view->setCursor(CanvasView::toolCursor(tools->currentToolType()));
    }
    updateCollision();
}

// QGraphicsScene deletes whatever items it still holds when it is destroyed. The objects and the
// selection box belong to shared pointers, so they are taken out first, or they would be deleted
// twice. The layer, the axis item and the path-order items are held by plain pointers and are
// deleted here by hand.
Scene::~Scene()
{
    removeItem(m_layer);
    delete m_layer;
    m_layer = nullptr;
    clearPathOrderItemList();
    for (auto& o : m_objList) {
        o->resetTransformDrawing();
        if (o->scene() == this)
            removeItem(o.data());
    }
    m_objList.clear();
    clearSelectedObject();
    if (m_selectionBox->scene() == this)
        removeItem(m_selectionBox.data());
    removeItem(m_axisOriginal);
    delete m_axisOriginal;
}

QGraphicsView* Scene::linkedView() const { return m_view; }

void Scene::on_tool_changed(ToolType tool)
{
    if (m_view != nullptr)
        m_view->setCursor(CanvasView::toolCursor(tool));
    // Whether nodes are being edited decides which handles show, so they are worked out again with
    // the tool change.
    updateCollision();
}

InteractiveObjectList Scene::selectedObjList(bool withLocked) const { return sel::selected(m_objList, withLocked); }

ShapeList Scene::shapeList() const { return sel::shapes(m_objList); }

ShapeList Scene::selectedShapeList() const { return sel::shapes(selectedObjList(false)); }

// The selection lives in the shapes' selected flags, which every selection path writes.
bool Scene::hasSelectedObj() const { return sel::anySelected(m_objList); }

// Makes the same tests in the same order as hitsTopFirst but stops at the first hit; null when
// nothing pickable lies there.
QSharedPointer<InteractiveObject> Scene::getObjByPointF(QPointF point, bool) const
{
    for (auto it = m_objList.rbegin(); it != m_objList.rend(); ++it)
        if (sel::pickable(*it) && sel::hits(*it, point))
            return *it;
    return nullptr;
}

bool Scene::isObjsContinue(InteractiveObjectList objs) const { return sel::isContiguous(m_objList, objs); }

// Null while the box is out of the scene, as it is with one object selected or none. The scene
// keeps ownership of the pointer it returns.
SelectionBoxObjcet* Scene::selectionBoxObj() const
{
    return m_selectionBox->scene() != nullptr ? m_selectionBox.data() : nullptr;
}

QString Scene::getSelectedObjName() const
{
    const InteractiveObjectList s = selectedObjList(false);
    return s.size() == 1 ? s.front()->shapeName() : QString();
}

// Acts only when exactly one unlocked object is selected; with none or several, nothing changes
// and no signal goes out.
void Scene::setSelectedObjName(const QString& name)
{
    const InteractiveObjectList s = selectedObjList(false);
    if (s.size() != 1)
        return;
    s.front()->setShapeName(name);
    postDocChangedMsg();
}

void Scene::setAxisOriginalVisible(bool visible) { m_axisOriginal->setVisible(visible); }

// The other selecting methods, by index, rectangle, point or path, end here, so the flags are
// written first and the handles and listeners are then updated once. An empty list with
// clearOthers clears the selection.
void Scene::setItemsSelected(InteractiveObjectList objs, bool clearOthers)
{
    sel::select(m_objList, objs, clearOthers);
    postDocChangedMsg();
}

void Scene::setItemSelected(QSharedPointer<InteractiveObject> obj, bool clearOthers)
{
    setItemsSelected({obj}, clearOthers);
}

void Scene::setItemSelected(int index, bool clearOthers)
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    if (index < 0 || size_t(index) >= m_objList.size())
        return;
    setItemsSelected({m_objList[size_t(index)]}, clearOthers);
}

void Scene::setItemsSelectState(InteractiveObjectList objs, bool selected)
{
    sel::setSelectState(objs, selected);
    postDocChangedMsg();
}

void Scene::selectRectF(QRectF rect) { setItemsSelected(sel::inRect(m_objList, rect), true); }

// A click on empty ground clears the selection even when extend is set. Otherwise extend keeps the
// objects already selected and adds the chosen one.
void Scene::selectPointF(QPointF point, bool extend)
{
    const sel::Object chosen = sel::nextInStack(hitsTopFirst(m_objList, point));
    if (!chosen) {
        setItemsSelected({}, true);
        return;
    }
    setItemsSelected({chosen}, !extend);
}

// When the path search finds nothing and keep is set, the current selection, less its locked
// objects, is passed back in place of the empty result, which would clear it.
void Scene::selectPointFByPath(QPointF point, bool keep)
{
    InteractiveObjectList result = sel::firstOnPath(m_objList, point);
    if (result.empty() && keep)
        result = selectedObjList(false);
    setItemsSelected(result, true);
}

void Scene::addObject(QSharedPointer<InteractiveObject> obj, bool)
{
    if (!obj)
        return;
    // Appending puts the new object last in drawing order, above the others.
    m_objList.push_back(obj);
    addItem(obj.data());
    syncLayer();
    postDocChangedMsg();
}

// The list is taken by value, so erasing from m_objList cannot disturb the loop, and its pointers
// keep the objects alive until the end. Null entries are skipped, and an object not in m_objList
// is still taken out of this scene. An empty list returns early without announcing a change.
void Scene::removeObj(InteractiveObjectList objs)
{
    if (objs.empty())
        return;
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
    // Erasing leaves gaps in the z values, so they are closed before the layer gets the shortened
    // list.
    renumberZ();
    syncLayer();
    postDocChangedMsg();
}

void Scene::removeSelectedObj() { removeObj(selectedObjList(false)); }

void Scene::removeAllObj() { removeObj(objList()); }

// Takes the object out of the scene but leaves it in m_objList; a caller that means to drop it
// must also change the list and call syncLayer.
void Scene::removeObjHandle(QSharedPointer<InteractiveObject> obj)
{
    if (!obj)
        return;
    obj->resetTransformDrawing();
    if (obj->scene() == this)
        removeItem(obj.data());
}

// Empties the canvas without postDocChangedMsg, so unlike removeAllObj it neither refreshes the
// handles nor emits signal_doc_changed.
void Scene::removeInteractiveObjs()
{
    for (auto& o : m_objList)
        removeObjHandle(o);
    m_objList.clear();
    syncLayer();
}

// Only empties the selection box. The shapes' selected flags stay as they are, so hasSelectedObj
// gives the same answer afterwards.
void Scene::clearSelectedObject()
{
    if (m_selectionBox)
        m_selectionBox->setProp(QRectF(0, 0, 0, 0), {});
}

// The scene owns the item from here on: clearPathOrderItemList deletes it at the next redraw.
void Scene::insertPathOrderItem(CollisionItem* item) { m_pathOrderItems.push_back(item); }

void Scene::clearPathOrderItemList()
{
    for (CollisionItem* item : m_pathOrderItems) {
        // The graphics item leaves whichever scene holds it before its owner is deleted.
        if (item->item()->scene() != nullptr)
            item->item()->scene()->removeItem(item->item());
        delete item;
    }
    m_pathOrderItems.clear();
}

void Scene::moveTo(QPointF point)
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    // Each object gets the same two points, the centre of the common bounds and the target, rather
    // than its own centre.
    for (auto& o : selectedObjList(false))
        o->translate(b.center(), point);
}

void Scene::setSize(QSizeF size)
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    // Bounds of 40 by 20 with a wanted size of 80 by 10 give factors 2 and 0.5. A side of zero
    // length, as in a straight vertical line, keeps factor 1, since it cannot be stretched and
    // would divide by zero.
    const float sx = b.width() != 0 ? float(size.width() / b.width()) : 1.0f;
    const float sy = b.height() != 0 ? float(size.height() / b.height()) : 1.0f;
    for (auto& o : selectedObjList(false))
        o->scale(b.center(), sx, sy);
}

void Scene::zoomIn()
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    for (auto& o : selectedObjList(false))
        o->scale(b.center(), 1.1f, 1.1f);
}

void Scene::zoomOut()
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok)
        return;
    // 0.9 does not undo the 1.1 of zoomIn: a width of 100 goes to 110 and then to 99.
    for (auto& o : selectedObjList(false))
        o->scale(b.center(), 0.9f, 0.9f);
}

QRectF Scene::selectedItemsBoundray(bool* ok) const { return itemsBoundray(selectedObjList(false), ok); }

QRectF Scene::itemsBoundray(InteractiveObjectList objs, bool* ok) const { return sel::boundary(objs, ok); }

// Lets the handles follow a new view scale, and returns how many unlocked objects are selected.
int Scene::tellViewScaled()
{
    m_selectionBox->updateCollisionsPositionWithViewScale();
    const InteractiveObjectList s = selectedObjList(false);
    for (auto& o : s)
        o->updateCollisionsPositionWithViewScale();
    return int(s.size());
}

// The layer paints from the list given here, so each change to the membership or order of
// m_objList must be followed by this call.
void Scene::syncLayer()
{
    if (m_layer != nullptr)
        m_layer->setObjects(m_objList);
}

// Makes each z value the object's list index, so the first object lies lowest and the scene's
// stacking agrees with the drawing order.
void Scene::renumberZ()
{
    for (size_t i = 0; i < m_objList.size(); ++i)
        m_objList[i]->setZValue(double(i));
}

void Scene::reorderSelection(Reorder how)
{
    const InteractiveObjectList s = selectedObjList(false);
    const sel::Move move = how == ReorderUp ? sel::Move::Up
                           : how == ReorderDown ? sel::Move::Down
                           : how == ReorderTop ? sel::Move::Top
                                               : sel::Move::Bottom;
    // A move that is not possible ends here, before mayEditDoc is consulted and without any
    // signal.
    if (!sel::canMove(m_objList, s, move))
        return;
    if (!mayEditDoc())
        return;
    BusyCursor busy(10, m_objList.size() > 100);
    // The list is reordered first, because the z values and the layer are both derived from it.
    sel::move(m_objList, s, move);
    renumberZ();
    syncLayer();
    // A subclass that returns true from sdk_syncShapeList takes over the announcement; this class
    // returns false and posts the change itself.
    if (!sdk_syncShapeList())
        postDocChangedMsg();
    emit signal_shapeReorder(int(how));
}

void Scene::moveSelectedObjsUp() { reorderSelection(ReorderUp); }
void Scene::moveSelectedObjsDown() { reorderSelection(ReorderDown); }
void Scene::moveSelectedObjsTop() { reorderSelection(ReorderTop); }
void Scene::moveSelectedObjsBottom() { reorderSelection(ReorderBottom); }

// Rebuilds all handles from the selected flags: every object with a shape is first reset to show
// none, then the selection's are turned on. Starting from nothing means no caller has to say what
// was selected before. postDocChangedMsg runs it on every change, so the cost grows with the
// number of objects.
void Scene::updateCollision()
{
    for (auto& o : m_objList) {
        if (!o->sdk_shape())
            continue;
        o->setVisible(o->isItemVisible());
        o->setCollisionState(CollisionState_None);
    }
    const InteractiveObjectList s = selectedObjList(false);
    const ToolRegistryLink* tools = ToolRegistryLink::instance();
    const bool nodeEdit = tools != nullptr && tools->isNodeEditEnable();
    if (s.size() <= 1) {
        clearSelectedObject();
        if (m_selectionBox->scene() != nullptr)
            removeItem(m_selectionBox.data());
        // A single object shows its own handles instead of the box. During node editing it does so
        // only if it has nodes to edit.
        if (s.size() == 1 && (!nodeEdit || isNodeEditable(s.front())))
            s.front()->setCollisionState(CollisionState_Shown);
    } else if (!nodeEdit) {
        bool ok = false;
        const QRectF b = selectedItemsBoundray(&ok);
        if (ok && b.isValid()) {
            // Qt warns when an item is added to a scene that already holds it, so the box is added
            // only when absent.
            if (m_selectionBox->scene() == nullptr)
                addItem(m_selectionBox.data());
            m_selectionBox->setProp(b, s);
            m_selectionBox->setCollisionState(CollisionState_Shown);
        }
    }
    redrawPathOrder();
}

// The old marks are removed even when the overlay is switched off, which is how switching it off
// clears them. The switch is static, so it is shared by all scenes.
void Scene::redrawPathOrder()
{
    clearPathOrderItemList();
    if (DrawObject::s_pathOrderVisible)
        makePathOrderItems(m_objList, [this](CollisionItem* item) { insertPathOrderItem(item); });
}

void Scene::updatePathOrder()
{
    // The copy keeps each object alive and the loop valid even if m_objList changes while the
    // orders are built.
    const InteractiveObjectList list = m_objList;
    for (const auto& o : list)
        o->buildPathOrder();
    redrawPathOrder();
}

// The handles are brought up to date before listeners hear of the change. With signals blocked,
// the handles are still refreshed and only the announcement is lost.
void Scene::postDocChangedMsg()
{
    updateCollision();
    emit signal_doc_changed(QString::fromStdString(uuid()));
}

void Scene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The scene's items, such as handles, get the event before the tool does; moves and releases
    // keep this order. m_bMouseEnabled holds back only the tool, not the items.
    QGraphicsScene::mousePressEvent(event);
    ToolRegistryLink* tools = ToolRegistryLink::instance();
    if (m_bMouseEnabled && tools != nullptr)
        tools->mousePressEvent(event, this);
}

void Scene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
    ToolRegistryLink* tools = ToolRegistryLink::instance();
    if (m_bMouseEnabled && tools != nullptr)
        tools->mouseMoveEvent(event, this);
}

void Scene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    ToolRegistryLink* tools = ToolRegistryLink::instance();
    if (m_bMouseEnabled && tools != nullptr)
        tools->mouseReleaseEvent(event, this);
}

void Scene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    ToolRegistryLink* tools = ToolRegistryLink::instance();
    // The hit test uses the snapped point, as the tools do; without a registry the raw scene point
    // serves.
    const QPointF p = tools != nullptr ? tools->snappedPoint(event, this) : event->scenePos();
    QSharedPointer<InteractiveObject> hit = getObjByPointF(p);
    std::shared_ptr<ShapeEntity> shape = hit ? hit->sdk_shape() : nullptr;
    if (shape && (shape->type == kShapeText || shape->type == kShapeBarcode || shape->type == kShapeQRcode)) {
        // Texts and codes open their own text editing; neither the scene nor the tool sees it.
        sendEvent(hit.data(), event);
        return;
    }
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (m_bMouseEnabled && tools != nullptr)
        tools->mouseDoubleClickEvent(event, this);
}

// Passes an event to the scene's items alone. The calls name QGraphicsScene, so they bypass the
// overrides above and never reach the tool; a tool can therefore call this from its own handler
// without being called again. Other event types are ignored.
void Scene::mouseEvent(QGraphicsSceneMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove: QGraphicsScene::mouseMoveEvent(event); break;
    case QEvent::GraphicsSceneMousePress: QGraphicsScene::mousePressEvent(event); break;
    case QEvent::GraphicsSceneMouseRelease: QGraphicsScene::mouseReleaseEvent(event); break;
    case QEvent::GraphicsSceneMouseDoubleClick: QGraphicsScene::mouseDoubleClickEvent(event); break;
    default: break;
    }
}
