// The value records through which the node-editable objects, their drawing tools and property
// pages exchange a polyline's nodes or a Bezier curve's segments, in document coordinates.
// They know nothing of the canvas, the document or undo. Index arguments must be valid: the
// callers check them.
#pragma once

#include "param/bezierPaths.h"
#include "param/matrix.h"
#include "param/shapePath.h"

#include <QMetaType>

#include <cstdint>
#include <vector>

struct DS_Polyline {
    int32_t curIndex = -1;
    PathF2d path;
    bool closed = false;

    int count() const { return int(path.size()); }
    PointF2d getPointByIndex(int i) const { return path[size_t(i)]; }
    void setPointByIndex(int i, PointF2d p) { path[size_t(i)] = p; }
    // p becomes node i + 1.
    void addPointByIndex(int i, PointF2d p);
    void removePointByIndex(int i);
    void push(PointF2d p) { path.push_back(p); }
    // a gets nodes 0..i, b nodes i..last; both start open without a current node and keep
    // the path kind the caller gave them.
    void seperateByIndex(int i, DS_Polyline& a, DS_Polyline& b) const;
    // Every path's points, path after path, become the nodes.
    void setPaths(const PathsF2d& paths);
    PathsF2d getPaths() const;
    void postMatrix(const Matrix2d& m);
};
Q_DECLARE_METATYPE(DS_Polyline)

// Node i is the start of segment i; the end of the last segment is the final node. A node
// where two segments meet is stored twice, and the editing operations keep both copies equal.
struct DS_Bezier {
    std::vector<BezierSegment> segments;
    int32_t curIndex = -1;
    bool closed = false;

    int count() const { return int(segments.size()); }
    BezierSegment& segment(int i) { return segments[size_t(i)]; }
    BezierSegment getSegmentByIndex(int i) const { return segments[size_t(i)]; }
    void setSegmentByIndex(int i, const BezierSegment& seg) { segments[size_t(i)] = seg; }

    PointF2d getBezierPoint1(int i) const;
    PointF2d getBezierPoint2(int i) const;
    bool getBezierCtrl1(int i, PointF2d& p) const;
    bool getBezierCtrl2(int i, PointF2d& p) const;
    void setBezierPoint1(int i, PointF2d p);
    void setBezierPoint2(int i, PointF2d p);
    void setBezierCtrl1(int i, PointF2d p);
    void setBezierCtrl2(int i, PointF2d p);

    // k: 0 start, 1 first control point, 2 second control point, 3 end. Only points the
    // segment's degree has are read or written.
    static bool getBezier(const BezierSegment& seg, int k, PointF2d& p);
    static bool setBezier(BezierSegment& seg, int k, PointF2d p);

    void push(const BezierSegment& seg) { segments.push_back(seg); }
    // Removes segment i; its neighbours are left as they are.
    void removePointByIndex(int i);
    // Divides segment i where it passes closest to p, so that the curve keeps its course and
    // gains a node there.
    void addSegementByIndex(int i, PointF2d p);

    static void reverseBezier(BezierSegment& seg);
    // A straight cubic from p1 to p2, control points at the thirds.
    static BezierSegment convertToBeizerSegment(PointF2d p1, PointF2d p2);

    // a gets segments 0..i-1, b segments i..last; both start open without a current node.
    void seperateByIndex(int i, DS_Bezier& a, DS_Bezier& b) const;
    void setBezierPaths(const BezierPaths& paths);
    BezierPaths getBezierPaths() const;
    void postMatrix(const Matrix2d& m);
};

// One freehand stroke: a marker, the line width index + 1, and its points.
struct DS_PencilLine {
    int32_t marker = -1;
    int32_t lineWidth = 1;
    PathF2d points;

    void push(PointF2d p) { points.push_back(p); }
};
