// The document scene.
#include "DocScene.h"

#include "BusyCursor.h"
#include "CanvasView.h"
#include "ToolRegistryLink.h"
#include "canvas/DrawObject.h"
#include "canvas/ObjectFactory.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/UserPermission.h"
#include "qovlink/qovDoc.h"
#include "ruler/AxisPerview.h"
#include "shape/readableEntity.h"
#include "widgets/CMessageBox.h"

#include <QDebug>

namespace {
// Keeps the canvas objects in step with the shapes of one document, matching the two by shape
// pointer. Commands change the document, and its notices return through the application's
// MesObject to on_doc_chagned(), which binds the named shapes again or has readDocumentObject()
// rebuild the list. While the scene's signals are blocked a notice only refreshes the display, so
// whoever blocks them must see that the list is read afterwards. The pencil hook is one pointer
// shared by all scenes.
bool (*g_pencilHistory)(bool) = nullptr;

bool pencilCurrent()
{
    const ToolRegistryLink* tools = ToolRegistryLink::instance();
    return tools != nullptr && tools->currentToolType() == Tool_Pencil;
}
}

// The result can be shorter than objs, so positions in the two lists need not match.
ShapeList DocScene::shapesOf(const InteractiveObjectList& objs)
{
    ShapeList shapes;
    for (const auto& o : objs)
        if (o && o->sdk_shape())
            shapes.push_back(o->sdk_shape());
    return shapes;
}

DocScene::DocScene(std::shared_ptr<QovDoc> doc, CanvasView* view, QObject* parent)
    : Scene(view, parent), m_doc(std::move(doc))
{
    if (CApp::instance() != nullptr && CApp::instance()->m_mesObject != nullptr) {
        MesObject* mes = CApp::instance()->m_mesObject;
        // These notices are not tied to one document, so on_doc_chagned() has to compare the
        // document it is given with its own.
        connect(mes, &MesObject::signal_docShapeChanged, this, &DocScene::on_doc_chagned);
        connect(mes, &MesObject::signal_selectedShapeChanged, this, &DocScene::on_selected_chagned);
    }
    if (ToolRegistryLink* tools = ToolRegistryLink::instance())
        connect(tools, &ToolRegistryLink::signal_nodeEdit_changed, this, &DocScene::on_nodeEdit_changed);
    if (view != nullptr)
        connect(view, &CanvasView::signal_dropFile, this, &DocScene::on_signal_dropFile);
}

DocScene::~DocScene() { m_doc.reset(); }

DocView* DocScene::view() const { return m_view != nullptr ? m_view->docView() : nullptr; }

void DocScene::setPencilHistoryHook(bool (*undoStroke)(bool)) { g_pencilHistory = undoStroke; }

// A refusal also puts up a message. The commands therefore test for a document first and call this
// last, so nothing pops up when there is no document to edit.
bool DocScene::mayEditDoc()
{
    if (!CUiPropertyObj::isItemHasPermision(PermissionFileEdit))
        return true;
    CMessageBox::showMes(m_view, CUiPropertyObj::hasNoPermissionString(PermissionFileEdit),
                         CMessageBox::MSG_STRING_WARN(), 8);
    return false;
}

QSharedPointer<InteractiveObject> DocScene::findObjectByShape(const InteractiveObjectList& list,
                                                              const std::shared_ptr<ShapeEntity>& shape)
{
    // Without this test a null shape would match the first object that has no shape yet.
    if (!shape)
        return nullptr;
    for (const auto& o : list)
        if (o && o->sdk_shape() == shape)
            return o;
    return nullptr;
}

// Builds the new list in the document's order: a known shape keeps its object, a new shape gets
// one, and objects left over are taken off the canvas. With objects for A, B, D and a document
// holding A, C, B, the list becomes A, C, B: C is created and D removed.
bool DocScene::readDocumentObject(InteractiveObjectList objs)
{
    if (!m_doc)
        return false;
    // Document notices that arrive while objects are being added and bound now take the short path
    // in on_doc_chagned() instead of starting another rebuild.
    blockSignals(true);
    const ShapeList shapes = m_doc->getShapeList();
    InteractiveObjectList fresh;
    fresh.reserve(shapes.size());
    for (const auto& s : shapes) {
        if (!s)
            continue;
        QSharedPointer<InteractiveObject> o = findObjectByShape(m_objList, s);
        if (o) {
            // Only shapes behind objs are bound again. An empty objs still adds and removes
            // objects but leaves the surviving ones bound as they were.
            if (findObjectByShape(objs, s))
                o->sdk_setShape(s);
            fresh.push_back(o);
            continue;
        }
        o = createObject(s->type);
        // A shape whose type yields no object stays in the document but is missing from the canvas
        // list.
        if (!o)
            continue;
        addItem(o.data());
        o->sdk_setShape(s);
        fresh.push_back(o);
        if (s->isSelected())
            o->setShapeSelected(true);
    }
    // This runs before m_objList is replaced, so the old list still keeps each leftover object
    // alive while it is removed. An object that is no longer in this scene is passed over.
    for (auto& old : m_objList)
        if (std::find(fresh.begin(), fresh.end(), old) == fresh.end() && old->scene() == this)
            removeObjHandle(old);
    m_objList = fresh;
    syncLayer();
    blockSignals(false);
    postDocChangedMsg();
    invalidate(QRectF(), QGraphicsScene::AllLayers);
    if (m_view != nullptr)
        m_view->viewport()->update();
    return true;
}

void DocScene::on_doc_chagned(QovDocPtr doc, ShapeList shapes)
{
    // The list is not touched here: the code that blocked the signals is in the middle of changing
    // it or will read the document when it has finished.
    if (signalsBlocked()) {
        updateRulerShade();
        postDocChangedMsg();
        return;
    }
    if (doc != m_doc || !m_doc)
        return;
    // An empty list names no shape, so everything is read again. Passing objList() makes every
    // surviving object bind its shape anew.
    if (shapes.empty()) {
        readDocumentObject(objList());
        return;
    }
    // A shape without an object is passed over, so an added shape appears only through a full
    // read.
    for (const auto& s : shapes)
        if (QSharedPointer<InteractiveObject> o = findObjectByShape(m_objList, s))
            o->sdk_setShape(s);
    updateRulerShade();
    if (m_view != nullptr) {
        if (AxisPerview* preview = m_view->axisPerview()) {
            const QRectF all = itemsBoundray(objList(), nullptr);
            qDebug() << "axis  x:" << all.x() << " w:" << all.width();
            preview->m_start = float(all.x());
            preview->m_length = float(all.width());
            preview->update();
        }
    }
    postDocChangedMsg();
}

void DocScene::on_selected_chagned(QovDocPtr)
{
    updateRulerShade();
    postDocChangedMsg();
}

void DocScene::updateRulerShade()
{
    if (m_view != nullptr)
        m_view->setRulerShade(selectedItemsBoundray(nullptr));
}

void DocScene::on_nodeEdit_changed(bool) { updateCollision(); }

void DocScene::setItemsSelected(InteractiveObjectList objs, bool clearOthers)
{
    if (!m_doc)
        return;
    const ShapeList shapes = shapesOf(objs);
    BusyCursor busy(10, objs.size() > 500);
    emit signal_enableShowParamSet(false, true);
    // With clearOthers the shapes replace the document's selection; otherwise they join it.
    if (clearOthers)
        m_doc->selectShape(shapes);
    else
        m_doc->setShapeSelected(shapes, true);
    emit signal_shapeSelected();
    emit signal_enableShowParamSet(true, true);
}

void DocScene::setItemsSelectState(InteractiveObjectList objs, bool selected)
{
    if (!m_doc)
        return;
    const ShapeList shapes = shapesOf(objs);
    emit signal_enableShowParamSet(false, true);
    m_doc->setShapeSelected(shapes, selected);
    emit signal_shapeSelected();
    emit signal_enableShowParamSet(true, true);
}

// Name, pen number and marking values are written before addShape(), so the document receives a
// finished shape.
void DocScene::addObject(QSharedPointer<InteractiveObject> obj, bool select)
{
    if (!obj || !m_doc)
        return;
    std::shared_ptr<ShapeEntity> s = obj->sdk_shape();
    if (!s || !mayEditDoc())
        return;
    blockSignals(true);
    if (select) {
        m_doc->selectShape(ShapeList());
        s->setSelected(true);
    }
    s->name = DrawObject::getTypeNameWithID(QString::fromStdString(s->name), s->type).toStdString();
    const int pen = m_doc->getDefaultPenId();
    s->setPenNo(uint8_t(pen));
    const QovPenArray pens = m_doc->getQovPenArray();
    // With 8 pens in the table, defaults 0 to 7 supply their own values, while 8 or -1 falls
    // through to the fixed values below.
    if (pen >= 0 && size_t(pen) < pens.size()) {
        const auto& p = pens[size_t(pen)];
        obj->setShapeProp("Power", int(p.laserPower), true);
        obj->setShapeProp("Times", int(p.markCount), true);
        obj->setShapeProp("LightId", int(p.penExt.LightId), true);
        obj->setShapeProp("Speed", float(p.runSpeed), true);
        obj->setShapeProp("SpeedPer", int(p.penExt.SpeedPer), true);
    } else {
        obj->setShapeProp("LightId", 1, true);
        obj->setShapeProp("Power", 10, true);
        obj->setShapeProp("Times", 1, true);
        obj->setShapeProp("Speed", 1000.0f, true);
        obj->setShapeProp("SpeedPer", 30, true);
    }
    // Signals must be free again before addShape(): with them blocked, the document's notice would
    // only refresh the display and the new shape would get no object in the list.
    blockSignals(false);
    m_doc->addShape(ShapeList{s});
    emit signal_shapeAdded(true);
}

void DocScene::removeObj(InteractiveObjectList objs)
{
    if (objs.empty() || !m_doc || !mayEditDoc())
        return;
    BusyCursor busy(10, objs.size() > 10);
    const ShapeList shapes = shapesOf(objs);
    // The canvas objects are not removed here; they go when the document's notice has the list
    // read again.
    m_doc->delShape(shapes);
    emit signal_shapeRemoved();
}

bool DocScene::sdk_syncShapeList()
{
    if (!m_doc)
        return false;
    // Here the canvas leads: its order is written to the document, and the list is then read back
    // from the result.
    m_doc->setShapeList(shapeList());
    readDocumentObject({});
    return true;
}

void DocScene::undo()
{
    if (!m_doc || !mayEditDoc())
        return;
    BusyCursor busy(10, true);
    // The hook is asked only while the pencil tool is current. If it answers false, having no
    // stroke to take back, the document goes back one step.
    if (!(pencilCurrent() && g_pencilHistory && g_pencilHistory(false)))
        m_doc->undo(1);
    if (m_view != nullptr)
        m_view->viewport()->update();
    emit signal_shapeAddedOrRemoved();
}

void DocScene::redo()
{
    if (!m_doc || !mayEditDoc())
        return;
    BusyCursor busy(10, true);
    if (!(pencilCurrent() && g_pencilHistory && g_pencilHistory(true)))
        m_doc->redo(1);
    if (m_view != nullptr)
        m_view->viewport()->update();
    emit signal_shapeAddedOrRemoved();
}

int DocScene::selectedObjsId() const
{
    if (!m_doc)
        return -1;
    const ShapeList s = m_doc->getSelectedShapes();
    // With several shapes selected the first one's pen stands for all; -1 means there is none to
    // report.
    return s.empty() || !s.front() ? -1 : int(s.front()->penNo);
}

// Objects on other pens are deselected in the same pass, so the result replaces the selection
// instead of adding to it.
void DocScene::selectObjByPenId(int pen)
{
    for (auto& o : m_objList)
        if (auto s = o->sdk_shape())
            o->setShapeSelected(int(s->penNo) == pen);
    updateCollision();
}

bool DocScene::hasRealShapeSelected() const { return realSelectedShapeCount() > 0; }

int DocScene::realSelectedShapeCount() const
{
    int n = 0;
    for (const auto& o : selectedObjList(false))
        n += o->sdk_shape()->isRealShape() ? 1 : 0;
    return n;
}

// Despite its name this answers yes or no, at the first text found.
bool DocScene::textSelectedShapeCount() const
{
    for (const auto& o : selectedObjList(false))
        if (o->sdk_shape()->type == kShapeText)
            return true;
    return false;
}

bool DocScene::readableSelectedShapeCount() const
{
    // The cast accepts any shape derived from ReadableEntity, whatever its type number.
    for (const auto& o : selectedObjList(false))
        if (std::dynamic_pointer_cast<ReadableEntity>(o->sdk_shape()))
            return true;
    return false;
}

// Looks through the whole scene, not just the selection.
InteractiveObjectList DocScene::datafeedObjects() const
{
    InteractiveObjectList out;
    for (const auto& o : m_objList) {
        auto r = std::dynamic_pointer_cast<ReadableEntity>(o->sdk_shape());
        if (r && r->dsEnabled())
            out.push_back(o);
    }
    return out;
}
