// Direction arrows.
#include "ArrowCollisionItem.h"

#include "canvas/geometry/QPathHelp.h"

#include <QPainter>
#include <QTransform>

// Draws a filled triangular arrow head: setArrow stores the line and the tip and moves the item to
// the tip, and paint subtracts the tip to get item coordinates.
ArrowCollisionItem::ArrowCollisionItem(QGraphicsItem* parent) : CollisionRectItem(parent, -1, 8, 8) {}

void ArrowCollisionItem::setArrow(const QLineF& line, const QPointF& at)
{
    m_line = line;
    m_at = at;
    setPos(at);
}

void ArrowCollisionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double d = rect().height();
    // The base lies d behind the tip and reaches d / 3 to each side: 9 back and 3 each way for a
    // height of 9.
    const QPointF base = QPathHelp::findLineByEndAndDistance(m_line, m_at, float(d)).p1();
    const double a = m_line.angle();
    QLineF side1 = QLineF::fromPolar(d / 3, a + 90).translated(base);
    QLineF side2 = QLineF::fromPolar(d / 3, a - 90).translated(base);
    QPolygonF head;
    head << QPointF(0, 0) << side1.p2() - m_at << side2.p2() - m_at;
    head = QTransform().scale(1, -1).map(head);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(m_colorA, 0));
    painter->setBrush(m_colorA);
    painter->drawPolygon(head);
}
