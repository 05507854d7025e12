// Icon objects and the picture/matrix conversions.
#include "ImageAbstractObject.h"

#include "CanvasSceneLink.h"
#include "geometry/QPathHelp.h"
#include "geometry/RectVertex.h"
#include "handles/BoundrayCollisionItem.h"
#include "handles/PictureCollisionItem.h"

#include <QGraphicsScene>
#include <QPainter>

// Shows an entity as an icon placed at the centre of the entity's box. buildPath() takes the
// position from the entity, and range() converts the icon's pixel size to scene units and stores
// it in m_range for the outline. During a drag a separate copy of the icon moves while the icon
// itself stays; resetting the gesture deletes the copy.
ImageAbstractObject::ImageAbstractObject(QGraphicsItem* parent, int width, int height)
    : InteractiveObject(parent), m_width(width), m_height(height)
{
    m_imageItem = new PictureCollisionItem(this, -1, width, height);
    m_imageItem->setVisible(true);
    setCollisionMask(collisonMask_boundray());
}

ImageAbstractObject::~ImageAbstractObject()
{
    // The drag copy has no parent item, so it has to be deleted here.
    clearDrawing();
    delete m_imageItem;
    m_imageItem = nullptr;
}

void ImageAbstractObject::setImage(const QPixmap& pixmap) { m_imageItem->setPicture(pixmap); }

void ImageAbstractObject::setImagePosition(QPointF position)
{
    m_imagePosition = position;
    m_imageItem->move(position.x(), position.y(), true);
}

void ImageAbstractObject::clearDrawing()
{
    if (m_dragItem == nullptr)
        return;
    if (m_dragItem->scene() != nullptr)
        m_dragItem->scene()->removeItem(m_dragItem);
    delete m_dragItem;
    m_dragItem = nullptr;
}

// The extent depends on the zoom: an icon 24 wide at a pixel size of 0.5 covers 12 scene units.
// Without a usable pixel size the base class answers and m_range keeps its former value.
QRectF ImageAbstractObject::range()
{
    const double k = CanvasSceneLink::pixelSize(scene());
    if (k <= 0)
        return InteractiveObject::range();
    const RectVertex frame(m_imagePosition, float(m_width * k), float(m_height * k), 0);
    m_range = frame.rect();
    return m_range;
}

void ImageAbstractObject::buildPath()
{
    std::shared_ptr<ShapeEntity> entity = sdk_shape();
    if (!entity)
        return;
    const RectF2d& box = entity->range;
    setImagePosition(QPathHelp::point2d2QPointF(PointF2d(box.x + box.width / 2, box.y + box.height / 2)));
    // range() builds on m_imagePosition, so the position has to be set first.
    m_boundingRect = range();
    // Reached only with an entity; without one the dirty bits stay set.
    m_dirty = 0;
}

void ImageAbstractObject::buildCollisions()
{
    auto* outline = new BoundrayCollisionItem(this);
    // Entered in the map before the position update so that the new outline is there to be placed.
    m_collisions[16] = CollisionNode{QPointF(0, 0), outline};
    outline->setVisible(true);
    updateCollisionsPosition();
}

// Works from the stored m_range, so a new zoom shows here only after range() has run again.
void ImageAbstractObject::updateCollisionsPositionWithViewScale()
{
    const RectVertex frame(m_range);
    for (auto& entry : m_collisions) {
        CollisionItem* item = entry.second.item;
        if (item == nullptr)
            continue;
        if (item->id() == kHandleBoundray) {
            if (auto* outline = dynamic_cast<BoundrayCollisionItem*>(item))
                outline->setBoundray(frame.boundray());
        } else if (item->id() == kHandleLock) {
            item->move(frame.center().x(), frame.center().y(), true);
        }
    }
}

int ImageAbstractObject::tellBeignTransformDrawing()
{
    if (scene() == nullptr || !s_matrixDrawing || !isMouseActDrawing())
        return 1;
    // Drops a copy left from an earlier gesture before the pointer is overwritten.
    clearDrawing();
    // A translucent light-blue copy of the icon follows the pointer while dragging.
    QPixmap ghost = m_imageItem->picture();
    {
        QPainter painter(&ghost);
        painter.fillRect(ghost.rect(), QColor(155, 155, 255, 60));
    }
    // Without a parent the copy moves independently of this object.
    m_dragItem = new PictureCollisionItem(nullptr, -1, m_width, m_height);
    m_dragItem->setPicture(ghost);
    m_dragItem->move(m_imagePosition.x(), m_imagePosition.y(), true);
    scene()->addItem(m_dragItem);
    m_dragItem->setVisible(true);
    return 1;
}

int ImageAbstractObject::tellResetTransformDrawing()
{
    clearDrawing();
    return 1;
}

int ImageAbstractObject::tellTranslate(QPointF from, QPointF to)
{
    if (!s_matrixDrawing || !isMouseActDrawing())
        return 1;
    if (m_dragItem != nullptr) {
        // The offset is taken from the unmoved icon position, so steps do not add up: an icon at
        // (10, 10) dragged from (0, 0) to (3, 0) puts the copy at (13, 10).
        const QPointF at = m_imagePosition + (to - from);
        m_dragItem->move(at.x(), at.y(), true);
    }
    return 0;
}
