// Aperture definitions ("AD"): a D-code, a template (circle C, rectangle R, obround O,
// regular polygon P, or the name of an aperture macro) and its modifiers, turned into the
// outlines a flash places and the outline a draw sweeps.
#pragma once

#include "gerberload/gerberMacro.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The parameters of one "AD" statement as written (file units).
struct GerberAperture {
    enum Type : uint32_t { kRectangle = 0, kCircle = 1, kObround = 2, kPolygon = 3, kMacro = 4 };
    uint32_t dcode = 0;
    uint32_t type = kRectangle;
    double circleDiameter = 0, circleHoleX = 0, circleHoleY = 0;
    double rectX = 0, rectY = 0, rectHoleX = 0, rectHoleY = 0;
    double obroundX = 0, obroundY = 0, obroundHoleX = 0, obroundHoleY = 0;
    double polygonDiameter = 0;
    uint32_t polygonVertices = 0;
    double polygonRotation = 0, polygonHoleX = 0, polygonHoleY = 0;
    std::string macroName;
    std::vector<double> macroModifiers;
};

// One entry of the aperture table, centred on the origin, in millimetres.
struct tagAperture {
    int32_t type = GerberAperture::kRectangle;
    PathsF2d flash;  // what a flash places: outlines and holes (even-odd)
    // The convex outline a draw sweeps (the flash's hull): made by makeBody when the aperture is
    // first drawn with, since files (and fuzzers) define apertures they never draw with.
    PathF2d body;
    RectF2d bound;   // the rectangle around the flash
    double width = 0;  // what an arc drawn with it sweeps across: a circle's diameter, else bound's width
    bool zeroSize = true;  // the flash has fewer than two different points

    // An aperture of size 0 (a circle of diameter 0, common for board outlines and
    // silkscreen): its draws are hairlines, lines without width, and its flashes place nothing.
    bool hairline() const { return zeroSize; }
    // Makes body, once.
    void makeBody();

private:
    bool m_bodyMade = false;
};

// Reads "AD" statements into the aperture table.
class GerberApertureReader {
public:
    // Most corners of a regular polygon aperture.
    static constexpr uint32_t kMaxPolygonVertices = 10000;

    // statement: from "AD" to the end, without "*". Enters the aperture under its D-code
    // (replacing an earlier one). Statements without a template are passed over (0).
    // Errors: kParserFailed for a D-code that is no number, kNotFound for a macro that was
    // not defined, kTooFewItems / kTooManyItems for a polygon of fewer than 3 or more than
    // kMaxPolygonVertices corners, kIllegalParam for a size that is no finite number, and
    // what the macro's evaluation gives.
    static SdkError read(const std::string& statement, bool inchUnits,
                         const std::map<std::string, GerberMacro>& macros, std::map<int32_t, tagAperture>& table);
    // The record of a statement (no shapes): 0, kParserFailed or 1 when there is no template.
    static SdkError parse(const std::string& statement, GerberAperture& record);
    // The entry of a standard template's record (file units scaled to millimetres).
    static SdkError build(const GerberAperture& record, bool inchUnits, tagAperture& entry);
};

// Most points an aperture's circle is flattened into: 1 um holds up to circles 6.8 m across;
// a larger one (a broken file) is flattened coarser rather than into ever more points.
constexpr double kMostAperturePoints = 4096;
// The flattening tolerance of an aperture's curve of the given radius (mm).
double apertureFlattenTolerance(double radius);

// The convex hull of the points, counter-clockwise from the lowest of the leftmost points,
// without repeating the first point.
PathF2d convexHull(PathF2d points);
// The convex hull of all points of the paths (the same as of their points in one list).
PathF2d convexHull(const PathsF2d& paths);
