// The geometry of Gerber objects: what a draw with an aperture sweeps (a straight draw the
// hull of the aperture at both ends, an arc a ring sector with the aperture at its ends),
// and the merge of all objects with their polarity into filled outlines.
#pragma once

#include "param/shapePath.h"
#include "shape/pathOperation.h"
#include "utils/sdkError.h"
#include "utils/warmHeapRoom.h"

#include <optional>
#include <vector>

// Whether a path ends where it starts (within 0.001 mm); a path of fewer than two points
// counts as closed.
bool isClosed(const PathF2d& path);

// The area a straight draw from start to end sweeps with the convex outline body (centred
// on the origin): the hull of body placed at both ends.
PathF2d sweepStraight(const PathF2d& body, PointF2d start, PointF2d end);
// The ring sector an arc about centre from start to end sweeps with a round aperture of the
// given width (degrees counter-clockwise, sweep signed), without the aperture at its ends.
PathF2d sweepArc(PointF2d centre, double radius, double startDeg, double sweepDeg, double width);
// Body placed at a point.
PathF2d placed(const PathF2d& body, PointF2d at);
PathsF2d placed(const PathsF2d& paths, PointF2d at);

// The final merge: dark objects add, clear objects cut what was dark before them (never what
// comes after), in file order. Objects arrive one by one; runs of one polarity are united at
// once.
class PolarityMerge {
public:
    // A closed object: its paths combine even-odd (holes), objects unite with one another.
    void addArea(PathsF2d paths, bool clear);
    // An open line (a draw without an aperture, a hairline): kept whole, less what clear
    // objects after it cut.
    void addLine(PathF2d line, bool clear);
    // The merged outlines (closed, first point repeated) and, apart from them, the lines left
    // (a line that returns to its start looks like an outline but encloses nothing); 0, or
    // kOutOfRange when coordinates lie beyond the path operations' reach.
    SdkError finish(PathsF2d& areas, PathsF2d& lines);

private:
    bool settle();

    // Every object's paths are copied and converted by the unions: the heap they are written
    // to is advised for large pages before it is first written (faulted in ahead as small
    // pages, a layer of pads took about 1.4 times the processor time; large pages faulted in
    // ahead held more memory). What is left of it is given back before the last union, whose
    // working lists then take it from its start rather than from the heap above it: the
    // heap above stays unwritten, and the shapes made after the merge fill what it frees.
    std::optional<utils::WarmHeapRoom> m_room{utils::WarmHeapRoom::Pages::LargeOnWrite};
    geometry::PathOperation m_dark, m_clear, m_lines;
    std::vector<PathsF2d> m_darkRun, m_clearRun;
    PathsF2d m_darkLines;
    bool m_failed = false;
};
