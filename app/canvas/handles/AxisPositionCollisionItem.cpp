// Axis position markers.
#include "AxisPositionCollisionItem.h"

#include <QPainter>

// Shows one of four pictures, loaded and scaled once at construction; setStatus picks the index
// and asks for a repaint only on a change, and paint draws what currentPicture returns.
AxisPositionCollisionItem::AxisPositionCollisionItem(QGraphicsItem* parent) : CollisionRectItem(parent, -1, 16, 16)
{
    setZValue(1000);
    setAcceptHoverEvents(false);
    m_enabled = false;
    // Indexed by AxisStatus, so the order must follow the enum; Axis_Jump and Axis_Move share a
    // picture.
    const char* files[4] = {":/Resource/icon/mainwindow/Axis_Pos_Jump.png", ":/Resource/icon/mainwindow/Axis_Pos_Jump.png",
                            ":/Resource/icon/mainwindow/Axis_Pos_Mark.png",
                            ":/Resource/icon/mainwindow/Axis_Pos_Collecte.png"};
    for (int i = 0; i < 4; ++i) {
        QPixmap p(files[i]);
        // A picture that failed to load stays null, and paint then draws nothing.
        m_pictures[i] = p.isNull() ? p : p.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

void AxisPositionCollisionItem::setStatus(AxisStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    update();
}

QPixmap AxisPositionCollisionItem::currentPicture() const
{
    return (m_status >= 0 && m_status < 4) ? m_pictures[m_status] : QPixmap();
}

void AxisPositionCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPixmap p = currentPicture();
    if (!p.isNull())
        painter->drawPixmap(rect().topLeft(), p);
}
