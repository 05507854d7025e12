// The possibly rotated frame rectangle around a canvas object: centre, size and angle, the
// eight handle points it derives (with their duplicates for the rotation and shear handles)
// and its outline. A plain value.
#pragma once

#include "param/matrix.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// Handle points of a frame; 8 to 15 repeat the corners (rotation handles) and the edge
// midpoints (shear handles). Top and left refer to the unrotated frame in the y-down plane.
enum SelectionVertex : unsigned short {
    LeftTop = 0,
    Top = 1,
    RightTop = 2,
    Right = 3,
    RightBottom = 4,
    Bottom = 5,
    LeftBottom = 6,
    Left = 7,
    RotateLeftTop = 8,
    RotateRightTop = 9,
    RotateRightBottom = 10,
    RotateLeftBottom = 11,
    ShearLeft = 12,
    ShearTop = 13,
    ShearRight = 14,
    ShearBottom = 15,
};

QString vertexString(SelectionVertex v);

class RectVertex {
public:
    RectVertex();
    RectVertex(QPointF center, float width, float height, float angle);
    explicit RectVertex(QRectF rect);

    void syncByApex();
    bool isValid() const { return m_width >= 0 && m_height >= 0; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    float angle() const { return m_angle; }
    QPointF center() const { return m_center; }
    void setAngle(float a);

    QPointF vertex(SelectionVertex v) const { return m_vertex[v <= 16 ? v : 16]; }
    QPointF vertex(SelectionVertex v, float margin) const;
    QPointF opppsiteVertex(SelectionVertex v) const;
    // Moves handle v towards pos with its opposite handle fixed, never closer than minLength.
    void strecth(SelectionVertex v, QPointF pos, float minLength);
    void scale(QPointF origin, float sx, float sy);
    void adjust(float d);
    static void mapPoint(Matrix2d m, QPointF& p);

    QPolygonF boundray() const { return m_boundray; }
    QPolygonF boundray(float margin) const;
    QRectF rect() const { return m_boundray.boundingRect(); }

private:
    QPointF m_vertex[17];
    QPolygonF m_boundray;
    QPointF m_center;
    float m_width = -1;
    float m_height = -1;
    float m_angle = 0;
};
