// The picture editor's canvas scene.
#include "ImgScene.h"

#include "pathOrderItems.h"

#include "DrawTool.h"
#include "DrawToolInteractive.h"
#include "ImgView.h"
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

namespace {

bool imgPickable(const QSharedPointer<InteractiveObject>& o) { return o && o->isItemVisible() && !o->isLock(); }

bool imgSelected(const QSharedPointer<InteractiveObject>& o)
{
    std::shared_ptr<ShapeEntity> s = o ? o->sdk_shape() : nullptr;
    return s && s->isSelected();
}

bool imgHits(const QSharedPointer<InteractiveObject>& o, QPointF p)
{
    const QRectF r = o->range();
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

}  // namespace

ImgScene::ImgScene(ImgView* view, QObject* parent) : QGraphicsScene(parent), m_view(view)
{
    connect(DrawToolInteractive::instance(), &DrawToolInteractive::signal_tool_changed, this,
            &ImgScene::on_tool_changed);
    if (m_view != nullptr)
        m_view->setCursor(DrawTool::toolCursor(DrawToolInteractive::instance()->currentToolType()));
    updateCollision();
}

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

void ImgScene::on_tool_changed(ToolType tool)
{
    if (m_view != nullptr)
        m_view->setCursor(DrawTool::toolCursor(tool));
    updateCollision();
}

ShapeList ImgScene::shapeList() const
{
    ShapeList out;
    for (const auto& o : m_objList)
        if (auto s = o->sdk_shape())
            out.push_back(s);
    return out;
}

InteractiveObjectList ImgScene::selectedObjList() const
{
    InteractiveObjectList out;
    for (const auto& o : m_objList)
        if (imgSelected(o) && !o->isLock())
            out.push_back(o);
    return out;
}

ShapeList ImgScene::selectedShapeList() const
{
    ShapeList out;
    for (const auto& o : selectedObjList())
        out.push_back(o->sdk_shape());
    return out;
}

bool ImgScene::hasSelectedObj() const { return std::any_of(m_objList.begin(), m_objList.end(), imgSelected); }

QString ImgScene::getSelectedObjName() const
{
    const InteractiveObjectList s = selectedObjList();
    return s.size() == 1 ? s.front()->shapeName() : QString();
}

void ImgScene::setSelectedObjName(const QString& name)
{
    const InteractiveObjectList s = selectedObjList();
    if (s.size() != 1)
        return;
    s.front()->setShapeName(name);
    postDocChangedMsg();
}

bool ImgScene::isObjsContinue(InteractiveObjectList objs) const
{
    if (objs.empty())
        return false;
    if (objs.size() == 1)
        return true;
    auto first = std::find(m_objList.begin(), m_objList.end(), objs.front());
    auto last = std::find(m_objList.begin(), m_objList.end(), objs.back());
    if (first == m_objList.end() || last == m_objList.end())
        return false;
    return size_t(std::distance(first, last) + 1) == objs.size();
}

void ImgScene::setItemsSelected(InteractiveObjectList objs, bool clearOthers)
{
    if (clearOthers)
        for (auto& o : m_objList)
            o->setShapeSelected(false);
    for (auto& o : objs)
        if (o)
            o->setShapeSelected(true);
    postDocChangedMsg();
}

void ImgScene::setItemSelected(QSharedPointer<InteractiveObject> obj, bool clearOthers)
{
    setItemsSelected({obj}, clearOthers);
}

void ImgScene::setItemSelected(int index, bool clearOthers)
{
    if (index < 0 || size_t(index) >= m_objList.size())
        return;
    setItemsSelected({m_objList[size_t(index)]}, clearOthers);
}

void ImgScene::setItemsSelectState(InteractiveObjectList objs, bool selected)
{
    for (auto& o : objs)
        if (o)
            o->setShapeSelected(selected);
    postDocChangedMsg();
}

void ImgScene::selectRectF(QRectF rect)
{
    InteractiveObjectList taken;
    for (const auto& o : m_objList) {
        if (!imgPickable(o))
            continue;
        const QRectF b = o->range();
        if (rect.contains(b)) {
            taken.push_back(o);
        } else if (b.width() <= 1e-5 || b.height() <= 1e-5) {
            if (rect.contains(b.topLeft()) && rect.contains(b.topLeft() + QPointF(b.width(), b.height())))
                taken.push_back(o);
        }
    }
    setItemsSelected(taken, true);
}

void ImgScene::selectPointF(QPointF point)
{
    InteractiveObjectList hits;
    for (const auto& o : m_objList)
        if (imgPickable(o) && imgHits(o, point))
            hits.push_back(o);
    if (hits.empty()) {
        setItemsSelected({}, true);
        return;
    }
    int k = -1;
    for (size_t i = 0; i < hits.size(); ++i)
        if (imgSelected(hits[i]))
            k = int(i);
    const QSharedPointer<InteractiveObject> chosen =
        (k >= 0 && size_t(k) + 1 < hits.size()) ? hits[size_t(k) + 1] : hits.front();
    setItemsSelected({chosen}, true);
}

void ImgScene::selectPointFByPath(QPointF point, bool keep)
{
    InteractiveObjectList result;
    for (const auto& o : m_objList) {
        if (o->isOnPath(point, 3)) {
            result.push_back(o);
            break;
        }
    }
    if (result.empty() && keep)
        result = selectedObjList();
    setItemsSelected(result, true);
}

void ImgScene::addObject(QSharedPointer<InteractiveObject> obj, bool)
{
    if (!obj)
        return;
    m_objList.push_back(obj);
    addItem(obj.data());
    postDocChangedMsg();
}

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

void ImgScene::clearPathOrderItemList()
{
    for (CollisionItem* item : m_pathOrderItems) {
        if (item->item()->scene() != nullptr)
            item->item()->scene()->removeItem(item->item());
        delete item;
    }
    m_pathOrderItems.clear();
}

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

QRectF ImgScene::itemsBoundray(InteractiveObjectList objs, bool* ok) const
{
    if (ok)
        *ok = !objs.empty();
    if (objs.empty())
        return QRectF(0, 0, 0, 0);
    QRectF r = objs.front()->range();
    for (size_t i = 1; i < objs.size(); ++i)
        r = r | objs[i]->range();
    return r;
}

void ImgScene::tellViewScaled()
{
    for (auto& o : selectedObjList())
        o->updateCollisionsPositionWithViewScale();
}

void ImgScene::reorderSelection(Reorder how)
{
    const InteractiveObjectList s = selectedObjList();
    if (s.empty() || !isObjsContinue(s))
        return;
    const auto first = size_t(std::find(m_objList.begin(), m_objList.end(), s.front()) - m_objList.begin());
    const size_t last = first + s.size() - 1;
    if ((how == Up || how == Top) && first == 0)
        return;
    if ((how == Down || how == Bottom) && last + 1 == m_objList.size())
        return;
    InteractiveObjectList list = m_objList;
    auto runBegin = list.begin() + long(first);
    auto runEnd = list.begin() + long(last) + 1;
    switch (how) {
    case Up: std::rotate(runBegin - 1, runBegin, runEnd); break;
    case Down: std::rotate(runBegin, runEnd, runEnd + 1); break;
    case Top: std::rotate(list.begin(), runBegin, runEnd); break;
    case Bottom: std::rotate(runBegin, runEnd, list.end()); break;
    }
    m_objList = list;
    if (!sdk_syncShapeList())
        postDocChangedMsg();
}

void ImgScene::moveSelectedObjsUp() { reorderSelection(Up); }
void ImgScene::moveSelectedObjsDown() { reorderSelection(Down); }
void ImgScene::moveSelectedObjsTop() { reorderSelection(Top); }
void ImgScene::moveSelectedObjsBottom() { reorderSelection(Bottom); }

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

void ImgScene::redrawPathOrder()
{
    clearPathOrderItemList();
    if (DrawObject::s_pathOrderVisible)
        makePathOrderItems(m_objList, [this](CollisionItem* item) { insertPathOrderItem(item); });
}

void ImgScene::updatePathOrder()
{
    const InteractiveObjectList list = m_objList;
    for (const auto& o : list)
        o->buildPathOrder();
    redrawPathOrder();
}

void ImgScene::postDocChangedMsg()
{
    updateCollision();
    emit signal_doc_changed(QString::fromStdString(uuid()));
}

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

void ImgScene::addImageShape(const std::shared_ptr<ImageEntity>& e, PointF2d pos, uint8_t method,
                             const std::string* name)
{
    m_imageShape = e;
    SegmentParam settings = e->segmentParam();
    settings.method = SegmentMethod(method);
    if (!settings.isSameEffect(e->segmentParam())) {
        e->pictureChanged(true);
        e->markChanged(true);
    }
    e->setSegmentParam(settings);
    if (e->generateLogicPath() == 0) {
        const RectF2d r = e->range;
        e->translate(pos.x - (r.x + r.width / 2), pos.y - (r.y + r.height / 2));
        e->generateLogicPath();
    }
    if (name != nullptr)
        e->name = *name;
    const double w = e->range.width, h = e->range.height;
    if (w > kMaxImageSize || h > kMaxImageSize) {
        const double s = kMaxImageSize / std::max(w, h);
        e->scale(e->range.x + w / 2, e->range.y + h / 2, s, s);
        e->generateLogicPath();
    }
    m_shapeList.insertShapes(m_shapeList.size(), ShapeList{e});
}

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

void ImgScene::readDocumentObject()
{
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
    update(QRectF());
}

QSharedPointer<InteractiveObject> ImgScene::getNewImageShape() { return findObjectByShape(m_objList, m_imageShape); }

void ImgScene::setRotate(float angle)
{
    if (auto* picture = dynamic_cast<PictureObject*>(getNewImageShape().data()))
        picture->setRotate(angle);
}
