// The frame rectangle of a canvas object.
#include "RectVertex.h"

#include "QPathHelp.h"

#include <QObject>
#include <QTransform>

// Keeps a frame as centre, size and angle and derives its handle points and outline from them.
// Each change of size, angle or position ends in syncByApex, which recomputes the derived points;
// strecth and scale read the old points first, so that call must stay last. A negative size leaves
// the derived points as they were. The margin variants work on a grown copy and leave the frame
// itself alone.
QString vertexString(SelectionVertex v)
{
    switch (v) {
    case LeftTop: return QObject::tr("LeftTop");
    case Top: return QObject::tr("Top");
    case RightTop: return QObject::tr("RightTop");
    case Right: return QObject::tr("Right");
    case RightBottom: return QObject::tr("RightBottom");
    case Bottom: return QObject::tr("Bottom");
    case LeftBottom: return QObject::tr("LeftBottom");
    case Left: return QObject::tr("Left");
    default: return QString::number(int(v));
    }
}

RectVertex::RectVertex() = default;

RectVertex::RectVertex(QPointF center, float width, float height, float angle)
    : m_center(center), m_width(width), m_height(height), m_angle(angle)
{
    syncByApex();
}

RectVertex::RectVertex(QRectF rect)
    : m_center(rect.topLeft() + QPointF(rect.width(), rect.height()) * 0.5),
      m_width(float(rect.width())), m_height(float(rect.height()))
{
    syncByApex();
}

void RectVertex::syncByApex()
{
    // The negated comparisons also stop a NaN size.
    if (!(m_width >= 0) || !(m_height >= 0))
        return;
    const float hw = m_width / 2;
    const float hh = m_height / 2;
    const QPointF corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    QTransform t;
    // QTransform applies the latest call first, so corners turn about the frame's own centre
    // before they move. With centre (100,50), size 10 by 4 and angle 90, the corner (-5,-2) lands
    // at (102,45).
    t.translate(m_center.x(), m_center.y());
    t.rotate(m_angle);
    // Corners have the even indices 0, 2, 4 and 6.
    for (int i = 0; i < 4; ++i)
        m_vertex[i * 2] = t.map(corners[i]);
    m_vertex[Top] = QPathHelp::midpoint(m_vertex[LeftTop], m_vertex[RightTop]);
    m_vertex[Bottom] = QPathHelp::midpoint(m_vertex[LeftBottom], m_vertex[RightBottom]);
    m_vertex[Left] = QPathHelp::midpoint(m_vertex[LeftTop], m_vertex[LeftBottom]);
    m_vertex[Right] = QPathHelp::midpoint(m_vertex[RightTop], m_vertex[RightBottom]);
    m_vertex[8] = m_vertex[LeftTop];
    m_vertex[9] = m_vertex[RightTop];
    m_vertex[10] = m_vertex[RightBottom];
    m_vertex[11] = m_vertex[LeftBottom];
    m_vertex[12] = m_vertex[Left];
    m_vertex[13] = m_vertex[Top];
    m_vertex[14] = m_vertex[Right];
    m_vertex[15] = m_vertex[Bottom];
    m_boundray.clear();
    m_boundray << m_vertex[LeftTop] << m_vertex[RightTop] << m_vertex[RightBottom] << m_vertex[LeftBottom]
               << m_vertex[LeftTop];
}

void RectVertex::setAngle(float a)
{
    m_angle = a;
    syncByApex();
}

QPointF RectVertex::vertex(SelectionVertex v, float margin) const
{
    RectVertex grown = *this;
    grown.adjust(margin);
    return grown.vertex(v);
}

QPointF RectVertex::opppsiteVertex(SelectionVertex v) const
{
    // Handles are numbered round the frame, so four further on is the opposite one: RightTop 2
    // gives LeftBottom 6.
    if (v <= 7)
        return m_vertex[(v + 4) % 8];
    switch (v) {
    case ShearLeft: return m_vertex[Right];
    case ShearTop: return m_vertex[Bottom];
    case ShearRight: return m_vertex[Left];
    case ShearBottom: return m_vertex[Top];
    case RotateLeftTop:
    case RotateRightTop:
    case RotateRightBottom:
    case RotateLeftBottom: return m_center;
    default: return QPointF(0, 0);
    }
}

void RectVertex::strecth(SelectionVertex v, QPointF pos, float minLength)
{
    // Must match the order in which syncByApex fills entries 8 to 15.
    static const int kDuplicateOf[8] = {LeftTop, RightTop, RightBottom, LeftBottom, Left, Top, Right, Bottom};
    int h = v;
    if (h >= 8 && h <= 15)
        h = kDuplicateOf[h - 8];
    if (h > 15) {
        syncByApex();
        return;
    }
    const QPointF f = m_vertex[(h + 4) % 8];
    // pos is projected onto the line from the fixed handle through the dragged one, so a corner
    // moves along the diagonal and keeps the proportions. On a 10 by 4 frame centred at (0,0),
    // Right pulled to (9,3) gives p (9,0), width 14 and centre (2,0).
    const QPointF p = QPathHelp::projectionExtensionPointOfLine(QLineF(f, m_vertex[h]), pos, minLength);
    auto dist = [&](int a, int b) { return QPathHelp::distanceFromPointToLine(QLineF(m_vertex[a], m_vertex[b]), p); };
    float w = m_width;
    float hgt = m_height;
    switch (h) {
    case LeftTop: w = dist(RightTop, RightBottom); hgt = dist(RightBottom, LeftBottom); break;
    case Top: hgt = dist(LeftBottom, RightBottom); break;
    case RightTop: w = dist(LeftTop, LeftBottom); hgt = dist(RightBottom, LeftBottom); break;
    case Right: w = dist(LeftTop, LeftBottom); break;
    case RightBottom: w = dist(LeftTop, LeftBottom); hgt = dist(LeftTop, RightTop); break;
    case Bottom: hgt = dist(LeftTop, RightTop); break;
    case LeftBottom: w = dist(RightBottom, RightTop); hgt = dist(LeftTop, RightTop); break;
    case Left: w = dist(RightTop, RightBottom); break;
    default: break;
    }
    m_width = w;
    m_height = hgt;
    m_center = QPathHelp::midpoint(f, p);
    syncByApex();
}

void RectVertex::scale(QPointF origin, float sx, float sy)
{
    Matrix2d m;
    m.scale(origin.x(), origin.y(), sx, sy);
    QPointF c = m_center;
    QPointF mids[4] = {m_vertex[Top], m_vertex[Right], m_vertex[Bottom], m_vertex[Left]};
    mapPoint(m, c);
    for (QPointF& p : mids)
        mapPoint(m, p);
    m_center = c;
    // Distances between opposite midpoints give the new size, so it cannot turn negative even if
    // the factors mirror the frame. The angle is kept.
    m_width = QPathHelp::distanceOfPoints(mids[3], mids[1]);
    m_height = QPathHelp::distanceOfPoints(mids[0], mids[2]);
    syncByApex();
}

void RectVertex::adjust(float d)
{
    // d is added on both sides of the fixed centre: 10 by 4 with d = 1 becomes 12 by 6.
    m_width += 2 * d;
    m_height += 2 * d;
    syncByApex();
}

void RectVertex::mapPoint(Matrix2d m, QPointF& p)
{
    p = QPointF(m.m11 * p.x() + m.m21 * p.y() + m.dx, m.m12 * p.x() + m.m22 * p.y() + m.dy);
}

QPolygonF RectVertex::boundray(float margin) const
{
    RectVertex grown = *this;
    grown.adjust(margin);
    return grown.m_boundray;
}
