// The one-byte kind codes of shapes, as stored in documents and read by every caller.
#pragma once

#include <cstdint>

enum ShapeType : uint8_t {
    kShapeNone = 0,
    kShapeCircle = 1,
    kShapeBezier = 2,
    kShapeEllipse = 3,
    kShapePolyline = 4,
    kShapeRectangle = 5,
    kShapePolygon = 6,
    kShapeText = 7,
    kShapeBarcode = 8,
    kShapeQRcode = 9,
    kShapeLemniscate = 10,
    kShapeImage = 11,
    kShapeInput = 12,
    kShapeOutput = 13,
    kShapeTimer = 14,
    kShapeAxis = 15,
    kShapeSpiral = 16,
    kShapePath = 17,
    kShapeCardinalSpline = 18,
    kShapeNurbs = 19,
    kShapePoint = 20,
    kShapeGroup = 22,
};
