// Pencil objects.
#include "PencilObject.h"

#include "GeometricObjectSupport.h"
#include "PictureObject.h"
#include "foundation/Translate.h"

#include <QGraphicsScene>

// Keeps an image entity for the pencil tool and lets PictureObject translate its settings to and
// from records. setPropertyApplyToDoc works on a clone that goes to applyToDoc, and it does
// nothing while the object has no document. The entity exists from construction and is replaced
// only by another ImageEntity, so the methods use it unchecked.
DS_Pencil PencilObject::ds_pencil;

// Clearing 0xF0FF leaves at most bits 8 to 11 of the low sixteen bits in the collision mask.
PencilObject::PencilObject(QGraphicsItem* parent) : InteractiveObject(parent)
{
    // Only the rotation handles.
    setCollisionMask(collisionMask() & ~0xF0FF);
    const QString name = Translate::shapeTypeString(kShapeImage);
    m_entity = std::make_shared<ImageEntity>(name.toStdString());
    setObjectName(name);
}

PencilObject::~PencilObject() { clearDrawing(); }

void PencilObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto image = std::dynamic_pointer_cast<ImageEntity>(shape);
    if (!image)
        return;
    image->generateLogicPath();
    m_entity = image;
    appendDirty(4);
    doRedraw(true);
}

void PencilObject::buildPath()
{
    clearPainterPath();
    // The logic path is generated before range is read, so the rectangle pushed below follows the
    // entity's present content.
    m_entity->generateLogicPath();
    const RectF2d& r = m_entity->range;
    QPainterPath path;
    path.addRect(QRectF(r.x, r.y, r.width, r.height));
    pushPath(path, 0, PathConceptType(1));
    generatePainterPath();
    setUnDirty();
}

int PencilObject::tellResetTransformDrawing()
{
    clearDrawing();
    return 1;
}

void PencilObject::setProp(std::shared_ptr<ImageEntity> entity, DS_Pencil record)
{
    if (entity)
        PictureObject::writeSettings(*entity, record, true);
}

DS_Picture PencilObject::prop() const
{
    DS_Picture r = PictureObject::readSettings(*m_entity);
    // When this index goes to writeSettings with its last argument true, 600 and 400 both set the
    // fixed-resolution flag, and any other resolution clears it.
    r.fixedDpi = r.dpiX == 600 ? 2 : r.dpiX == 400 ? 1 : 0;
    return r;
}

void PencilObject::setPropertyApplyToDoc(DS_Pencil record)
{
    if (!sdk_doc())
        return;
    auto copy = std::dynamic_pointer_cast<ImageEntity>(m_entity->clone(false));
    setProp(copy, record);
    // One undoable edit for one apply.
    geometric_object::applyToDoc(*this, copy);
    doRedraw(true);
}

QImage PencilObject::getOriginalImage() const
{
    const GreyImage& grey = m_entity->originalImage();
    if (grey.empty())
        return QImage();
    // This QImage constructor only wraps the entity's buffer, so copy() is what lets the result
    // outlive those pixels. The width is passed as the line length because the grey rows are
    // packed without padding.
    return QImage(grey.pixels.data(), int(grey.width), int(grey.height), int(grey.width), QImage::Format_Grayscale8)
        .copy();
}

void PencilObject::clearDrawing()
{
    if (m_preview == nullptr)
        return;
    if (m_preview->scene() != nullptr)
        m_preview->scene()->removeItem(m_preview);
    delete m_preview;
    m_preview = nullptr;
}
