// Picture handles.
#include "PictureCollisionItem.h"

#include <QPainter>

// Scales the picture once when it is set, so that painting is a plain copy.
PictureCollisionItem::PictureCollisionItem(QGraphicsItem* parent, int id, int w, int h)
    : CollisionRectItem(parent, id, w, h)
{
}

void PictureCollisionItem::setPicture(const QPixmap& picture)
{
    // The aspect ratio is dropped: 20 by 10 in a 10 by 10 handle is squeezed. A null picture draws
    // nothing.
    m_picture = picture.isNull() ? picture : picture.scaled(m_w, m_h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    update();
}

void PictureCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (!m_picture.isNull())
        painter->drawPixmap(rect().topLeft(), m_picture);
}
