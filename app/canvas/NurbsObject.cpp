// NURBS objects.
#include "NurbsObject.h"

#include "foundation/Translate.h"

// Holds the NURBS entity shown on the canvas, starting with a fresh one and ignoring null or any
// other kind of shape, so m_shape is never null.
NurbsObject::NurbsObject(QGraphicsItem* parent) : DrawObject(parent)
{
    m_shape = std::make_shared<NurbsEntity>(Translate::shapeTypeString(kShapeNurbs).toStdString());
}

void NurbsObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto nurbs = std::dynamic_pointer_cast<NurbsEntity>(shape);
    if (!nurbs)
        return;
    m_shape = nurbs;
    appendDirty(4);
    doRedraw(true);
}
