// A whole import's shapes folded into one number: every shape's kind, name and pen, its
// bounds and the points of its marking path (and a polyline's own paths, a Bezier shape's
// segments), bit for bit, in the tree's order. Two imports with the same digest made the same
// shapes point for point; a test keeps the digest of a drawing's import to see that a faster
// import still makes them.
#pragma once

#include "shape/bezierEntity.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"

#include <cstdint>
#include <cstring>

namespace testing_plugins {

class ShapeDigest {
public:
    // Folds in shape and, for a group, its children in order (marking paths as they are).
    void add(const ShapeEntity& shape) {
        ++m_shapes;
        word(uint64_t(shape.type));
        word(shape.penNo);
        word(shape.name.size());
        bytes(shape.name.data(), shape.name.size());
        rect(shape.range);
        word(shape.logicPath().size());
        for (const PathsF2d& paths : shape.logicPath()) addPaths(paths);
        if (const auto* line = dynamic_cast<const PolylineEntity*>(&shape)) {
            word(line->isClosed());
            addPaths(line->paths());
        }
        if (const auto* bezier = dynamic_cast<const BezierEntity*>(&shape)) {
            word(bezier->paths().size());
            for (const BezierPath& path : bezier->paths()) {
                word(path.size());
                for (const BezierSegment& segment : path) {
                    word(segment.type);
                    word(segment.degree);
                    m_points += segment.size();
                    for (size_t i = 0; i < segment.size(); ++i) {
                        real(segment.data()[i].x);
                        real(segment.data()[i].y);
                    }
                }
            }
        }
        if (const auto* group = dynamic_cast<const GroupEntity*>(&shape)) {
            word(group->getShapes().size());
            for (const auto& child : group->getShapes()) {
                if (child) add(*child);
            }
        }
    }

    uint64_t value() const { return m_hash; }
    size_t shapes() const { return m_shapes; }
    size_t points() const { return m_points; }

private:
    void addPaths(const PathsF2d& paths) {
        word(paths.attribute);
        word(paths.size());
        for (const PathF2d& path : paths) {
            word(path.type);
            word(path.size());
            m_points += path.size();
            for (const PointF2d& p : path) {
                real(p.x);
                real(p.y);
            }
        }
    }
    void rect(const RectF2d& r) {
        real(r.x), real(r.y), real(r.width), real(r.height);
    }
    void real(double v) { bytes(&v, sizeof v); }
    void word(uint64_t v) { bytes(&v, sizeof v); }
    // 64-bit FNV-1a.
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) m_hash = (m_hash ^ p[i]) * 0x100000001b3ull;
    }

    uint64_t m_hash = 0xcbf29ce484222325ull;
    size_t m_shapes = 0, m_points = 0;
};

}  // namespace testing_plugins
