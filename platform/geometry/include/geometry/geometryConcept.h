// Geometry value templates shared by shapes, marking paths and editors: a point, an
// axis-aligned rectangle and the nested path lists (path, path group, list of groups).
#pragma once

#include <cstdint>
#include <vector>

template <class T>
struct Point2dConcept {
    T x{};
    T y{};

    constexpr Point2dConcept() = default;
    constexpr Point2dConcept(T px, T py) : x(px), y(py) {}

    constexpr bool operator==(const Point2dConcept& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point2dConcept& o) const { return !(*this == o); }
};

// A rectangle with a negative width or height is empty; a rectangle around a single
// point (size 0 x 0) is not. New rectangles are empty.
template <class T>
struct Rect2dConcept {
    T x = 0;
    T y = 0;
    T width = -1;
    T height = -1;

    constexpr Rect2dConcept() = default;
    constexpr Rect2dConcept(T px, T py, T w, T h) : x(px), y(py), width(w), height(h) {}

    constexpr bool isEmpty() const { return width < 0 || height < 0; }
    constexpr void setEmpty() { *this = Rect2dConcept(); }

    constexpr bool operator==(const Rect2dConcept& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect2dConcept& o) const { return !(*this == o); }
};

// Kind of a path: 1 for a line path (a new path), 2 for a point path; the shape model
// uses further values for paths that take no part in bounds (16, 17).
using PathConceptType = uint8_t;

// One path: its points in order and its kind.
template <class P>
struct PathConcept : std::vector<P> {
    using std::vector<P>::vector;
    PathConcept() = default;

    PathConceptType type = 1;
};

// A group of paths with one attribute byte (the pen number in marking paths).
template <class Path>
struct PathsConcept : std::vector<Path> {
    using std::vector<Path>::vector;
    PathsConcept() = default;

    uint8_t attribute = 0;
};

// The path groups of one shape.
template <class Paths>
struct MultiPathsConcept : std::vector<Paths> {
    using std::vector<Paths>::vector;
    MultiPathsConcept() = default;
};
