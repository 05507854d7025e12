// The document scene's editing commands over the selection: turn, resize, align, mirror,
// lock and visibility marks, grouping and breaking up, arrays.
#include "BusyCursor.h"
#include "DocGroupEditorBlock.h"
#include "DocScene.h"
#include "canvas/DrawObject.h"
#include "canvas/ObjectFactory.h"
#include "foundation/MSecsElapse.h"
#include "foundation/Translate.h"
#include "foundation/iniConfig.h"
#include "qovlink/qovDoc.h"
#include "shape/textEntity.h"
#include "widgets/CMessageBox.h"

#include <QGraphicsView>

namespace {

// Carries out the editing commands on the selected objects. Commands that change geometry or
// structure check the document and the editing right, collect the shapes and hand them to document
// operations, whose notices bring the canvas into step. Lock, visibility and size-lock marks are
// set on the objects themselves inside a DocGroupEditorBlock. Where marking values are written
// straight into a shape's property bag, the document or the object has to be told afterwards,
// because the write itself tells no one.
PointF2d centreOf(const QRectF& r) { return PointF2d(r.center().x(), r.center().y()); }

// The marking values of source copied into target's bag: integers through one working
// integer, the speed through a float, each starting at 0.
void copyMarkingValues(const ShapeEntity& source, ShapeEntity& target)
{
    // The bag is changed as a copy and assigned back whole, so the target's other properties
    // survive.
    Variant bag = target.property;
    int value = 0;
    for (const char* key : {"Power", "Times", "LightId", "SpeedPer"}) {
        source.property.get(key, value);
        bag.set(key, value);
    }
    float speed = 0;
    source.property.get("Speed", speed);
    bag.set("Speed", speed);
    target.property = bag;
}

// Whether the object's shape takes part in offset and fill: texts only in fonts of kind 0,
// and only shapes that can be filled. The shape hears of it before it is handed over.
std::shared_ptr<ShapeEntity> participating(const QSharedPointer<InteractiveObject>& o)
{
    std::shared_ptr<ShapeEntity> s = o ? o->sdk_shape() : nullptr;
    if (!s)
        return nullptr;
    // The object's type is the shape type added to UserType, where Qt's numbers for custom items
    // begin.
    if (o->type() == QGraphicsItem::UserType + kShapeText) {
        auto text = std::dynamic_pointer_cast<TextEntity>(s);
        // Only the low four bits count: a kind of 0x10 passes, 0x01 does not. A text without a
        // font is not turned away here.
        if (text && text->font() && (int(text->font()->kind()) & 0x0f) != 0)
            return nullptr;
    }
    if (!s->canFill())
        return nullptr;
    s->markRangeChanged(true);
    return s;
}

}  // namespace

void DocScene::rotate(float angle, QPointF* centre)
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.empty() || !m_doc || !mayEditDoc())
        return;
    QPointF pivot;
    if (centre != nullptr) {
        pivot = *centre;
    } else {
        // Without a given centre the selection turns about the middle of its bounds; if it has no
        // bounds there is no pivot and nothing happens.
        bool ok = false;
        const QRectF b = selectedItemsBoundray(&ok);
        if (!ok)
            return;
        pivot = b.center();
    }
    ShapeList shapes = shapesOf(objs);
    if (shapes.empty())
        return;
    // The first shape ends at the given angle; the others turn by as much.
    const float a0 = float(shapes.front()->angle);
    // With shapes at 30 and 10 degrees and an angle of 90, the turn is 60, so they end at 90 and
    // 70.
    m_doc->rotate(shapes, angle - a0, PointF2d(pivot.x(), pivot.y()));
}

void DocScene::moveTo(QPointF point)
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok || !m_doc || !mayEditDoc())
        return;
    // One document step for the whole selection, not one per object.
    ShapeList shapes = shapesOf(selectedObjList(false));
    // All shapes get the same shift, so their places relative to each other stay. A selection
    // centred at (10, 20) and sent to (50, 50) moves by (40, 30).
    if (!shapes.empty())
        m_doc->translate(shapes, float(point.x() - b.center().x()), float(point.y() - b.center().y()));
}

void DocScene::translate(float dx, float dy)
{
    if (!m_doc || !mayEditDoc())
        return;
    ShapeList shapes = shapesOf(selectedObjList(false));
    if (!shapes.empty())
        m_doc->translate(shapes, dx, dy);
}

void DocScene::setSize(QSizeF size)
{
    bool ok = false;
    const QRectF b = selectedItemsBoundray(&ok);
    if (!ok || !m_doc || !mayEditDoc())
        return;
    // A selection without width, such as a vertical line, keeps the factor 1 because there is
    // nothing to divide by. Going from 40 x 20 to 80 x 20 gives factors 2 and 1, applied about the
    // centre, which stays in place.
    const float sx = b.width() != 0 ? float(size.width() / b.width()) : 1.0f;
    const float sy = b.height() != 0 ? float(size.height() / b.height()) : 1.0f;
    ShapeList shapes = shapesOf(selectedObjList(false));
    if (!shapes.empty())
        m_doc->scale(shapes, sx, sy, centreOf(b));
}

void DocScene::alignSelectedObjs(ShapeAlignType type)
{
    if (!m_doc || !mayEditDoc())
        return;
    // The shapes come from the document's own selection, not from the canvas objects;
    // mirrorSelectedObjs() and array() do the same.
    m_doc->alignShape(m_doc->getSelectedShapes(), type);
}

void DocScene::mirrorSelectedObjs(bool upDown, bool leftRight)
{
    if (!m_doc || !mayEditDoc())
        return;
    ShapeList shapes = m_doc->getSelectedShapes();
    if (shapes.empty())
        return;
    // The mirror axes run through the middle of the common range, so the selection as a whole
    // stays where it is: x 10 and width 40 put the upright axis at 30.
    const RectF2d r = shapes.getRange();
    // The document leaves pictures as they are.
    m_doc->mirror(shapes, upDown, leftRight, PointF2d(r.x + r.width / 2, r.y + r.height / 2));
}

void DocScene::lockObjs(InteractiveObjectList objs)
{
    if (objs.empty())
        return;
    BusyCursor busy(10, objs.size() > 100);
    // Made before the first change, and given the objects that are to be bound again when it ends.
    DocGroupEditorBlock block(this, objs);
    for (const auto& o : objs)
        o->setLock(true);
    emit signal_shapeModified(4, true);
}

void DocScene::unlockObjs(InteractiveObjectList objs)
{
    if (objs.empty())
        return;
    BusyCursor busy(10, objs.size() > 100);
    DocGroupEditorBlock block(this, objs);
    for (const auto& o : objs)
        o->setLock(false);
    emit signal_shapeModified(4, true);
}

// Covers every object of the scene, selected or not.
void DocScene::unlockAllObjs() { unlockObjs(objList()); }

void DocScene::setSelectedObjsVisible(bool visible)
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.empty())
        return;
    BusyCursor busy(10, objs.size() > 100);
    DocGroupEditorBlock block(this, objs);
    for (const auto& o : objs)
        o->setItemVisible(visible);
    emit signal_shapeModified(2, true);
}

void DocScene::setWHLock(bool on)
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.empty())
        return;
    if (on)
        whLockObjs(objs);
    else
        whUnlockObjs(objs);
}

void DocScene::whLockObjs(InteractiveObjectList objs)
{
    if (objs.empty())
        return;
    DocGroupEditorBlock block(this, objs);
    for (const auto& o : objs)
        o->setShapeProp("WHLock", true, true);
}

void DocScene::whUnlockObjs(InteractiveObjectList objs)
{
    if (objs.empty())
        return;
    DocGroupEditorBlock block(this, objs);
    // Unlocking stores false under the key; it does not take the key out of the bag.
    for (const auto& o : objs)
        o->setShapeProp("WHLock", false, true);
}

void DocScene::groupShape()
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.size() < 2 || !m_doc || !mayEditDoc())
        return;
    ShapeList candidates;
    // Pictures and shapes that are not real stay out of the group. Two selected objects, one of
    // them a picture, leave a single candidate, and the document then makes no group.
    for (const auto& s : shapesOf(objs))
        if (s->isRealShape() && s->type != kShapeImage)
            candidates.push_back(s);
    std::shared_ptr<ShapeEntity> group;
    // The document refuses fewer than two shapes.
    if (m_doc->createShapeGroup(candidates, group) != 0 || !group)
        return;
    // The group takes the default pen's marking values, as a new object does.
    Variant bag = group->property;
    const int pen = m_doc->getDefaultPenId();
    const QovPenArray pens = m_doc->getQovPenArray();
    // The same range test and fixed values as in addObject(), so the two must be changed together.
    if (pen >= 0 && size_t(pen) < pens.size()) {
        const auto& p = pens[size_t(pen)];
        bag.set("Power", int(p.laserPower));
        bag.set("Times", int(p.markCount));
        bag.set("LightId", int(p.penExt.LightId));
        bag.set("Speed", float(p.runSpeed));
        bag.set("SpeedPer", int(p.penExt.SpeedPer));
    } else {
        bag.set("Power", 10);
        bag.set("Times", 1);
        bag.set("LightId", 1);
        bag.set("Speed", 1000.0f);
        bag.set("SpeedPer", 30);
    }
    group->property = bag;
    // The bag was assigned directly on the shape, so the document has to announce it. Naming the
    // group makes the scene bind just that shape again.
    m_doc->notifyShapeChanged(ShapeList{group});
    postDocChangedMsg();
    invalidate();
    if (linkedView() != nullptr)
        linkedView()->viewport()->update();
    emit signal_shapeAddedOrRemoved();
}

void DocScene::ungroupShape()
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.empty() || !m_doc || !mayEditDoc())
        return;
    const ShapeList shapes = shapesOf(objs);
    if (shapes.empty())
        return;
    ShapeList members;
    // The call fills members with the shapes that come out of the groups; the loop below relies on
    // it.
    m_doc->breakUpShape(shapes, members, 200);
    // Every member takes the marking values of the first selected shape.
    for (const auto& m : members) {
        // If the first selected group has power 20 and the second 50, the members of both end with
        // 20.
        copyMarkingValues(*shapes.front(), *m);
        // A member that has no object in the list still gets its values; there is just nothing to
        // redraw.
        if (QSharedPointer<InteractiveObject> o = findObjectByShape(objList(), m))
            o->forceRedraw(true);
    }
    emit signal_shapeAddedOrRemoved();
}

void DocScene::comboShape()
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.size() < 2 || !m_doc || !mayEditDoc())
        return;
    ShapeList made;
    ShapeList old;
    for (const auto& s : shapesOf(objs)) {
        if (!s->isRealShape())
            continue;
        // A shape that yields no Bezier goes into neither list, so it is not deleted below and
        // stays as it is. Only shapes with a replacement are removed.
        if (auto bezier = convertToBezier(s)) {
            made.push_back(bezier);
            old.push_back(s);
        }
    }
    if (made.empty())
        return;
    // Adding, grouping and deleting are three document actions; without the block the user would
    // have to undo each one.
    DocGroupEditorBlock block(this, objs);
    m_doc->addShape(made);
    std::shared_ptr<ShapeEntity> group;
    m_doc->createShapeGroup(made, group);
    m_doc->delShape(old);
}

void DocScene::stylingShape(ClipType clip)
{
    const InteractiveObjectList objs = selectedObjList(false);
    if (objs.size() != 2 || !m_doc || !mayEditDoc())
        return;
    // The order of the selected list decides which shape is the first operand, which matters for
    // any clip that is not symmetric.
    std::shared_ptr<ShapeEntity> first = objs[0]->sdk_shape();
    std::shared_ptr<ShapeEntity> second = objs[1]->sdk_shape();
    if (!first || !second)
        return;
    m_doc->styling(first, second, clip, false, false);
    emit signal_shapeAddedOrRemoved();
}

void DocScene::offsetObjs(float distance, bool inner, bool replace)
{
    if (!m_doc || !mayEditDoc())
        return;
    ShapeList sources;
    for (const auto& o : selectedObjList(false))
        if (auto s = participating(o))
            sources.push_back(s);
    if (sources.empty())
        return;
    ShapeList results;
    m_doc->offsetShape(sources, distance, inner, replace, results);
    // Results are paired with sources by position and the loop stops at the shorter list, so
    // neither is read past its end: 3 sources and 2 results copy two pairs.
    for (size_t i = 0; i < std::min(sources.size(), results.size()); ++i)
        copyMarkingValues(*sources[i], *results[i]);
    // The values were copied after offsetShape() had returned, so the results are announced once
    // more.
    m_doc->notifyShapeChanged(results);
}

bool DocScene::getSelectedObjsFillParam(FillParam& out)
{
    for (const auto& o : selectedObjList(false)) {
        std::shared_ptr<ShapeEntity> s = o->sdk_shape();
        // The first shape that can be filled answers for the whole selection; out is left
        // untouched when there is none. canFill() is asked directly because participating() would
        // also mark the shape's range as changed.
        if (s && s->canFill()) {
            out = s->getFillParam();
            return true;
        }
    }
    return false;
}

void DocScene::fillSelectedObjs(FillParam param, bool flag) { fillObjs(selectedObjList(false), param, flag); }

void DocScene::fillObj(QSharedPointer<InteractiveObject> obj, FillParam param, bool flag)
{
    fillObjs(InteractiveObjectList{obj}, param, flag);
}

void DocScene::fillObjs(InteractiveObjectList objs, FillParam param, bool flag)
{
    if (!m_doc || !mayEditDoc())
        return;
    ShapeList shapes;
    for (const auto& o : objs) {
        if (std::shared_ptr<ShapeEntity> s = o ? o->sdk_shape() : nullptr)
            param.layer[0].penID = s->penNo;
        if (auto s = participating(o))
            shapes.push_back(s);
    }
    if (shapes.empty())
        return;
    // The document's argument has the opposite sense: flag true, each shape by itself, is passed
    // as false.
    m_doc->fillShape(shapes, param, !flag);
}

void DocScene::array(ArrayParam param, bool flag)
{
    if (!m_doc)
        return;
    array(m_doc->getSelectedShapes(), param, flag);
}

void DocScene::array(ShapeList shapes, ArrayParam param, bool flag)
{
    if (shapes.empty() || !m_doc || !mayEditDoc())
        return;
    const InteractiveObjectList selected = selectedObjList(false);
    const long long n = selected.size();
    long long expected = 0;
    // The product is widened before it is multiplied, so large counts do not overflow an int. 30
    // rows by 40 columns with 2 selected objects expect 2400 shapes, above the default limit of
    // 2000, so the user is asked.
    if (param.type == kArrayRect)
        expected = (long long)param.rect.rowCount * param.rect.colCount * n;
    else if (param.type == kArrayCircular)
        expected = (long long)param.circular.count * n;
    const int threshold = ternvale::AppIni_GetI("UI", "WarnArrayShapeNum", 2000);
    // A count equal to the limit goes ahead without a question.
    if (threshold < expected) {
        const int answer = CMessageBox::showMes(
            nullptr, tr("This operation will take a long time to complete. Do you want to continue?"), tr("Prompt"),
            CMessageBox::Yes | CMessageBox::Cancel);
        if (answer != CMessageBox::Yes)
            return;
    }
    {
        ternvale::MSecsElapse elapse("array");
        BusyCursor busy(10, true);
        // Declared last, so it ends first: bringing the scene into step still happens under the
        // busy cursor and within the measured time. The inner scope closes before
        // signal_shapeAdded, so its receivers find the list up to date.
        DocGroupEditorBlock block(this, selected);
        m_doc->arrayShape(shapes, param, flag);
        // Deselecting comes before the loop below, so a source that is also in shapes ends with
        // its selected flag set.
        for (const auto& o : selected)
            o->setSelected(false);
        for (const auto& s : shapes) {
            const QString typeName = Translate::shapeTypeString(s->type);
            s->name = DrawObject::getTypeNameWithID(typeName, s->type).toStdString();
            s->setSelected(true);
        }
        postDocChangedMsg();
        invalidate();
        if (linkedView() != nullptr)
            linkedView()->viewport()->update();
    }
    emit signal_shapeAdded(false);
}
