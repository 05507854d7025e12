// Boolean operations and offsets of closed paths (union, intersection, difference, offset)
// on millimetre paths, computed on a 0.1 micrometre integer grid. Open lines (strokes that
// enclose no area) can be kept beside the region: fusion() merges them with it.
#pragma once

#include "param/shapePath.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace geometry {

// What an operation holds, in the form of the polygon library underneath.
struct PathStore;

class PathOperation {
public:
    // Millimetres are scaled by this before the integer polygon operations.
    static constexpr double kScale = 10000.0;

    // Joint kinds of offset: 0 square, 1 bevel, 2 round, 3 miter.
    enum JointType : int { kJointSquare = 0, kJointBevel = 1, kJointRound = 2, kJointMiter = 3 };
    // End kinds of offset: 0 closed polygons; 1 closed lines (both sides of the outline);
    // 2 butt, 3 square and 4 round ends of open lines.
    enum EndType : int { kEndPolygon = 0, kEndJoined = 1, kEndButt = 2, kEndSquare = 3, kEndRound = 4 };

    PathOperation();
    explicit PathOperation(const PathsF2d& paths);
    explicit PathOperation(const PathF2d& path);
    ~PathOperation();
    PathOperation(const PathOperation& other);
    PathOperation& operator=(const PathOperation& other);
    PathOperation(PathOperation&& other) noexcept;
    PathOperation& operator=(PathOperation&& other) noexcept;

    // Adds the paths to the region. Within one call paths combine even-odd (a path inside
    // another is a hole); the result is merged with what the region holds. False when the
    // operation fails (coordinates beyond the grid's range); an empty operand or region is
    // no failure.
    bool addPath(const PathsF2d& paths);
    bool addPath(const PathF2d& path);
    bool union_(const PathsF2d& paths);
    // Adds many operands in one pass: each set combines within itself as addPath does (a set
    // of one path is taken as one outline, whatever its direction), the sets unite with one
    // another and with the region. The same result as one addPath per set, without going
    // over the whole region again for each.
    bool addPathSets(const std::vector<PathsF2d>& sets);
    // The same, releasing each set as soon as it is read, and the list's own storage once
    // all are read (less memory held at once).
    bool addPathSets(std::vector<PathsF2d>&& sets);
    bool union_(const PathF2d& path);
    bool intersect(const PathsF2d& paths);
    bool intersect(const PathF2d& path);
    bool difference(const PathsF2d& paths);
    bool difference(const PathF2d& path);
    // Cuts the other operation's region out of this one, open lines included (only their
    // parts outside that region stay).
    bool difference(const PathOperation& other);

    // Keeps open lines (paths that are not closed outlines) beside the region; two lines
    // that share an end point are joined into one. fusion() settles them against the region.
    bool openUnion_(const PathsF2d& lines);
    // Merges everything held into one result: the region's outlines resolved into
    // non-overlapping ones, and of every open line only the parts outside the region (the
    // region covers the rest).
    bool fusion();
    // Grows (delta > 0) or shrinks the region by delta millimetres. arcTolerance is the
    // largest distance of a round joint's chords from the true arc (millimetres). Unknown
    // joint or end kinds give false.
    bool offset(double delta, double arcTolerance, int joint, int end);
    // Merges into the region the band around open lines, reaching halfWidth to each side,
    // with round joints and ends (a single point gives a disc). False when the operation
    // fails (coordinates beyond the grid's range, a width that is not finite).
    bool addLineBand(const PathsF2d& lines, double halfWidth, double arcTolerance);

    // The region's outlines (closed repeats each path's first point at its end), then the
    // open lines as they are.
    PathsF2d getResult(bool closed) const;
    // The same, leaving the operation empty (its memory released path by path).
    PathsF2d takeResult(bool closed);
    // Drops the region and the open lines.
    void clear();
    // Area of the region (square millimetres, holes subtracted).
    double area() const;

    // A path that is a strictly convex outline on the grid (turning left at every corner,
    // once round) as the operations would give it back alone: its points on the grid,
    // counter-clockwise. False for any other path (one that needs resolving) and for a
    // point beyond the grid's range.
    static bool convexOutline(const PathF2d& path, PathF2d& out);

private:
    bool combine(const PathsF2d& paths, int op);
    bool addSets(std::vector<PathsF2d>* sets, bool release);
    PathStore& store();

    std::unique_ptr<PathStore> m_store;
};

}  // namespace geometry
