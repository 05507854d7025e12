// Reading a Gerber file with the modal state of a photoplotter: the format and units, the
// aperture and macro tables, the current point, aperture, interpolation and polarity. Draws
// (D01), moves (D02) and flashes (D03) become objects of the polarity merge; a region
// (G36 to G37) is filled from its contours. Step and repeat, mirroring (MI) and negative
// image polarity (IP NEG) are applied; single- (G74) and multi-quadrant (G75) arcs are read.
#pragma once

#include "gerberload/gerberAperture.h"
#include "gerberload/gerberMacro.h"
#include "gerberload/gerberStroke.h"
#include "shape/importSupport.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

enum GerberLayerPolarity : uint32_t { kPolarityClear = 0, kPolarityDark = 1 };

// The format and image parameters of a file, as its extended statements set them.
struct GerberImage {
    uint32_t zeroOmission = 0;    // 0 leading zeros omitted ("L"), 1 trailing ("T")
    uint32_t coordinateMode = 0;  // 0 absolute ("A"), 1 incremental ("I")
    int32_t xIntegerDigits = 0, xDecimalDigits = 4;
    int32_t yIntegerDigits = 0, yDecimalDigits = 4;
    bool inchUnits = true;  // a file without MO (or G71) is in inches
    bool mirrorA = false, mirrorB = false;  // MI: x, y negated
    uint32_t imagePolarity = 0;            // IP: 0 positive, 1 negative
};

// The words of one data block; coordinates stay text until the format reads them.
struct Rs274dCodePara {
    int32_t dCode = -1;
    int32_t mCode = -1;
    std::string_view x, y, i, j;
    bool hasX = false, hasY = false, hasI = false, hasJ = false;
};

class GerberInterpreter {
public:
    // Most points the objects of one file may hold (step and repeat copies counted):
    // beyond it the file is refused.
    static constexpr size_t kMaxPoints = size_t(1) << 25;
    // Arcs wider than this (mm) are no drawing but a broken file.
    static constexpr double kMaxArcRadius = 1e6;

    explicit GerberInterpreter(size_t maxPoints = kMaxPoints) : m_budget(maxPoints) {}

    // Reads the whole file text: 0, or the code of what refused it: kTooManyItems past the
    // point ceiling, the aperture and macro codes (GerberApertureReader, GerberMacro).
    SdkError run(std::string_view text);
    // The merged outlines after run (closed, first point repeated) and, apart from them, the
    // lines (hairlines and draws without an aperture, closed or not): 0 or kOutOfRange.
    SdkError finish(PathsF2d& areas, PathsF2d& lines);
    // The same in one list: the outlines, then the lines.
    SdkError finish(PathsF2d& out);

    const GerberImage& image() const { return m_image; }
    PointF2d currentPoint() const { return m_current; }

private:
    struct Object {
        PathsF2d paths;
        bool clear;
        bool line;
    };

    SdkError macro(const std::string& text);
    SdkError extended(const std::string& text);
    SdkError dataBlock(std::string_view block);
    void formatStatement(const std::string& text);
    void mirrorStatement(const std::string& text);
    SdkError stepAndRepeat(const std::string& text);
    void closeRepeat();
    void gCode(int32_t code);
    void selectAperture(int32_t dcode);
    PointF2d target(const Rs274dCodePara& words) const;
    float coordinate(std::string_view text, bool xAxis) const;
    void draw(const Rs274dCodePara& words, PointF2d to);
    // Whether draws build bare paths (a region's contour, a line without an aperture, a
    // hairline) rather than swept areas.
    bool drawsBare() const { return m_region || m_aperture == nullptr || m_aperture->hairline(); }
    void bareLine(PointF2d from, PointF2d to);
    void startContour(PointF2d from);
    bool arcCentre(PointF2d from, PointF2d to, double i, double j, bool clockwise, PointF2d& centre) const;
    bool singleQuadrantCentre(PointF2d from, PointF2d to, double i, double j, bool clockwise, PointF2d& centre) const;
    void drawArc(PointF2d from, PointF2d to, PointF2d centre, bool clockwise);
    void flash(PointF2d at);
    void flushContour();
    void emit(PathsF2d paths, bool line);
    void emitObject(Object object);
    void note(int level, const std::string& text);

    GerberImage m_image;
    std::map<std::string, GerberMacro> m_macros;
    std::map<int32_t, tagAperture> m_apertures;
    // None selected yet. A later AD of its D-code replaces the entry it points to.
    tagAperture* m_aperture = nullptr;

    // Plotter state.
    PointF2d m_current;
    int32_t m_lastD = -1;
    enum class Motion { Linear, Clockwise, CounterClockwise } m_motion = Motion::Linear;
    // G74 single quadrant, G75 multi quadrant; a file that gives neither is read either way,
    // whichever its arc words fit.
    enum class Quadrant { Unset, Single, Multi } m_quadrant = Quadrant::Unset;
    bool m_region = false;          // between G36 and G37
    bool m_clear = false;           // LP C
    PathF2d m_contour;              // the region contour (or bare line) being drawn
    bool m_contourInRegion = false;
    bool m_contourHairline = false;  // drawn with an aperture of size 0: a line, even when closed

    // Step and repeat: the objects of an open block, copied when it closes.
    bool m_repeatOpen = false;
    uint32_t m_repeatX = 1, m_repeatY = 1;
    double m_stepI = 0, m_stepJ = 0;
    std::vector<Object> m_repeatObjects;

    PolarityMerge m_merge;
    // Around every object placed, for a negative image.
    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
    bool m_anyObject = false;
    importer::PointBudget m_budget;
    SdkError m_error = 0;
    std::set<std::string> m_noted;
};
