// Generic path objects.
#include "PathObject.h"

// Takes a first shape of any type, then only shapes of that same type; null is ignored.
void PathObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    if (!shape)
        return;
    if (m_shape && m_shape->type != shape->type)
        return;
    m_shape = shape;
    appendDirty(4);
    doRedraw(true);
}
