// Group objects and the dynamic reload of vector files.
#include "GroupObject.h"

#include "CanvasSceneLink.h"
#include "GeometricObjectSupport.h"
#include "foundation/Translate.h"
#include "qovlink/qovDoc.h"

namespace {

constexpr const char* kFileNameKey = "FileName";
constexpr const char* kDynLoadKey = "DynLoad";

// The stored settings, or the initial ones when the bag has none or an unreadable one.
DyLoad storedSettings(const ShapeEntity& entity)
{
    DyLoad settings;
    DyLoad stored;
    if (entity.property.contains(kDynLoadKey) && entity.property.getStruct(kDynLoadKey, stored) == 0)
        settings = stored;
    return settings;
}

}  // namespace

GroupObject::GroupObject(QGraphicsItem* parent) : DrawObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapeGroup);
    m_shape = std::make_shared<GroupEntity>(name.toStdString());
    setObjectName(name);
}

GroupObject::~GroupObject() = default;

void GroupObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
    if (!group)
        return;
    m_shape = group;
    appendDirty(4);
    doRedraw(true);
}

DS_Vector GroupObject::prop()
{
    DS_Vector record;
    std::wstring file;
    if (m_shape->property.get(kFileNameKey, file) == 0)
        record.fileName = file;
    record.dynLoad = storedSettings(*m_shape);
    return record;
}

void GroupObject::setProp(std::shared_ptr<GroupEntity> entity, DS_Vector record, QRectF* rect)
{
    if (!entity)
        return;
    Variant bag = entity->property;
    bag.set(kFileNameKey, record.fileName);
    entity->property = bag;
    if (rect != nullptr) {
        entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
        geometric_object::centreOn(*entity, *rect, rect->width(), rect->height());
    }
}

void GroupObject::setPropertyApplyToDoc(DS_Vector record, QRectF* rect)
{
    std::shared_ptr<QovDoc> doc = sdk_doc();
    if (!doc)
        return;
    auto copy = std::dynamic_pointer_cast<GroupEntity>(m_shape->clone(false));
    setProp(copy, record, rect);
    copy->generateLogicPath();
    // The copy is not in the document: the fitting is part of the one edit below.
    doc->doDyload(copy, record.dynLoad, copy->range);
    geometric_object::applyToDoc(*this, copy);
}

void GroupObject::loadDynVector(DS_Vector record)
{
    std::shared_ptr<QovDoc> doc = sdk_doc();
    if (!doc)
        return;
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    if (link != nullptr && !link->mayEditDoc())
        return;
    // The import takes the drawing's place as one step, already fitted by the stored
    // settings against the drawing's extent; fitting and committing it a second time would
    // only add an undo step that changes nothing.
    doc->createVectorGraph(record.fileName.c_str(), m_shape, nullptr, nullptr);
}
