// Text-bearing canvas objects.
#include "ReadableObject.h"

#include "CanvasSceneLink.h"

#include "qovlink/qovDoc.h"
#include "shape/readableEntity.h"
#include "shape/shapeList.h"

#include <QGraphicsSceneMouseEvent>

namespace {

// Holds what text-bearing canvas objects share: editing text on a double-click through a
// replaceable hook, keeping the list of data sources, and committing changes. A subclass supplies
// getText, changeText and its shape; its edits pass through commitEditedCopy, which alters a clone
// and gives it to the document. One hook serves all objects, kept in a function-local static that
// is created on first use.
ReadableObject::TextEditHook& textEditHook()
{
    static ReadableObject::TextEditHook hook;
    return hook;
}

}  // namespace

ReadableObject::ReadableObject(QGraphicsItem* parent) : DrawObject(parent) {}

ReadableObject::~ReadableObject() { m_datafeeds.clear(); }

void ReadableObject::setTextEditHook(TextEditHook hook) { textEditHook() = std::move(hook); }

void ReadableObject::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    std::shared_ptr<ShapeEntity> shape = sdk_shape();
    // A text fed by data sources is not edited in place.
    if (shape && shape->dsEnabled())
        return;
    // Called through a copy, so replacing the hook while it runs does not destroy the function
    // being executed.
    const TextEditHook hook = textEditHook();
    QString edited;
    // A false result, or no hook at all, leaves the text unchanged; the base class still gets the
    // event.
    if (hook && hook(getText(), edited))
        changeText(edited);
    DrawObject::mouseDoubleClickEvent(event);
}

void ReadableObject::refreshDatafeeds(const std::shared_ptr<ShapeEntity>& entity)
{
    // Without a document the list from before is kept.
    if (std::shared_ptr<QovDoc> doc = sdk_doc())
        m_datafeeds = doc->getDsEntityList(entity);
}

void ReadableObject::moveOntoAnchor(ShapeEntity& entity, const PointF2d* anchor)
{
    // The reference point is read after the path was generated; if generation fails, the entity
    // stays where it is.
    if (anchor == nullptr || entity.generateLogicPath() != 0)
        return;
    const PointF2d ref = entity.referencePoint();
    // Moves by the difference: a reference point (3, 4) and an anchor (10, 4) give a shift of (7,
    // 0).
    entity.translate(anchor->x - ref.x, anchor->y - ref.y);
}

void ReadableObject::storeDataRecord(ShapeEntity& entity, const DataRecordParam& record)
{
    const DataRecordParam have = entity.getDataRecordParam();
    // Compared field by field, so a field added to DataRecordParam must be added here too, or a
    // change in it alone is not stored.
    const bool same = have.writeToFile == record.writeToFile && have.enableDupCheck == record.enableDupCheck &&
                      have.writeTimeToFile == record.writeTimeToFile && have.writeAfterMark == record.writeAfterMark &&
                      have.overwrite == record.overwrite && have.timedReset == record.timedReset &&
                      have.resetTime == record.resetTime && have.filePath == record.filePath;
    if (!same)
        entity.setDataRecordParam(record);
}

bool ReadableObject::commitEditedCopy(const std::function<void(const std::shared_ptr<ShapeEntity>&)>& edit,
                                      const DatafeedEntityList& sources)
{
    std::shared_ptr<QovDoc> doc = sdk_doc();
    if (!doc)
        return false;
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    // An object without a scene link is not held back; with one, a refusal returns before anything
    // is cloned or changed.
    if (link != nullptr && !link->mayEditDoc())
        return false;
    const std::shared_ptr<ShapeEntity> shape = sdk_shape();
    if (!shape)
        return false;
    std::shared_ptr<ShapeEntity> copy = shape->clone(false);
    edit(copy);
    // The document receives both the displayed shape, as the one to edit, and the altered clone,
    // so this method leaves the displayed shape itself unedited.
    doc->editShape(ShapeList{shape}, copy, sources);
    return true;
}
