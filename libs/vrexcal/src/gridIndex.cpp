// The bucket index of a grid table. Bucket numbers grow with the coordinate (a rounded difference
// and product keep the order of their inputs), so a point inside a cell's rectangle always falls
// in a bucket that lists the cell; the lists are in row-major order, so the first listed cell that
// holds the point is the first cell of the whole table that does.
#include "vrexcal/gridIndex.h"

#include <algorithm>
#include <cmath>

namespace vrexcal {

namespace {

// Listed cells per cell of the table beyond which the index is not worth its memory.
constexpr uint64_t kMaxListsPerCell = 8;

bool finite(float v) { return std::isfinite(v); }

// The scan's containment test for the cell whose top-left point is pt[a]; never true for NaN.
bool cellHolds(const tagCalData* pt, int n, int a, tagTamselPointF q) {
    const tagCalData& topLeft = pt[a];
    const tagCalData& bottomRight = pt[a + n + 1];
    return topLeft.xSet <= q.x && q.x <= bottomRight.xSet && bottomRight.ySet <= q.y && q.y <= topLeft.ySet;
}

bool hasAllPoints(const tagStack& table) {
    const int n = table.nSize;
    return n >= 2 && table.points.size() >= static_cast<size_t>(n) * static_cast<size_t>(n);
}

int bucketOf(float v, double origin, double scale, int count) {
    if (scale == 0.0) return 0;
    const double b = std::floor((static_cast<double>(v) - origin) * scale);
    return static_cast<int>(std::clamp(b, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

int GridIndex::scanCell(const tagStack& table, tagTamselPointF q) {
    if (!hasAllPoints(table)) return -1;
    const int n = table.nSize;
    const tagCalData* pt = table.points.data();
    for (int r = 1; r < n; ++r) {
        for (int c = 1; c < n; ++c) {
            const int a = (r - 1) * n + c - 1;
            if (cellHolds(pt, n, a, q)) return a;
        }
    }
    return -1;
}

GridIndex::GridIndex(const tagStack& table) {
    if (!hasAllPoints(table)) return;
    const int n = table.nSize;
    const tagCalData* pt = table.points.data();
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool anyX = false, anyY = false;
    for (size_t i = 0; i < count; ++i) {
        if (finite(pt[i].xSet)) {
            minX = anyX ? std::min(minX, pt[i].xSet) : pt[i].xSet;
            maxX = anyX ? std::max(maxX, pt[i].xSet) : pt[i].xSet;
            anyX = true;
        }
        if (finite(pt[i].ySet)) {
            minY = anyY ? std::min(minY, pt[i].ySet) : pt[i].ySet;
            maxY = anyY ? std::max(maxY, pt[i].ySet) : pt[i].ySet;
            anyY = true;
        }
    }
    // About one bucket per cell of an even table.
    m_columns = m_rows = n - 1;
    m_x0 = minX;
    m_y0 = minY;
    const double spanX = static_cast<double>(maxX) - minX;
    const double spanY = static_cast<double>(maxY) - minY;
    m_scaleX = spanX > 0 ? m_columns / spanX : 0.0;
    m_scaleY = spanY > 0 ? m_rows / spanY : 0.0;
    if (!std::isfinite(m_scaleX)) m_scaleX = 0.0;
    if (!std::isfinite(m_scaleY)) m_scaleY = 0.0;

    // Cells that can hold a point at all, with their bucket ranges; counted first, then listed.
    struct Reach {
        int a, x0, x1, y0, y1;
    };
    std::vector<Reach> reach;
    reach.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1));
    uint64_t entries = 0;
    for (int r = 1; r < n; ++r) {
        for (int c = 1; c < n; ++c) {
            const int a = (r - 1) * n + c - 1;
            const tagCalData& topLeft = pt[a];
            const tagCalData& bottomRight = pt[a + n + 1];
            if (!(topLeft.xSet <= bottomRight.xSet && bottomRight.ySet <= topLeft.ySet)) continue;  // empty
            const Reach e{a, bucketOf(topLeft.xSet, m_x0, m_scaleX, m_columns),
                          bucketOf(bottomRight.xSet, m_x0, m_scaleX, m_columns),
                          bucketOf(bottomRight.ySet, m_y0, m_scaleY, m_rows),
                          bucketOf(topLeft.ySet, m_y0, m_scaleY, m_rows)};
            entries += static_cast<uint64_t>(e.x1 - e.x0 + 1) * static_cast<uint64_t>(e.y1 - e.y0 + 1);
            reach.push_back(e);
        }
    }
    if (entries > kMaxListsPerCell * static_cast<uint64_t>(n - 1) * static_cast<uint64_t>(n - 1)) return;

    const size_t buckets = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    m_first.assign(buckets + 1, 0);
    for (const Reach& e : reach)
        for (int by = e.y0; by <= e.y1; ++by)
            for (int bx = e.x0; bx <= e.x1; ++bx) ++m_first[static_cast<size_t>(by) * m_columns + bx + 1];
    for (size_t b = 0; b < buckets; ++b) m_first[b + 1] += m_first[b];
    m_cells.resize(static_cast<size_t>(entries));
    std::vector<uint32_t> fill(m_first.begin(), m_first.end() - 1);
    for (const Reach& e : reach)
        for (int by = e.y0; by <= e.y1; ++by)
            for (int bx = e.x0; bx <= e.x1; ++bx)
                m_cells[fill[static_cast<size_t>(by) * m_columns + bx]++] = static_cast<uint32_t>(e.a);
    m_side = n;
    m_pointCount = table.points.size();
    m_indexed = true;
}

int GridIndex::findCell(const tagStack& table, tagTamselPointF q) const {
    if (!m_indexed || table.nSize != m_side || table.points.size() != m_pointCount) return scanCell(table, q);
    if (std::isnan(q.x) || std::isnan(q.y)) return -1;  // no containment test holds for NaN
    const size_t b = static_cast<size_t>(bucketOf(q.y, m_y0, m_scaleY, m_rows)) * m_columns +
                     bucketOf(q.x, m_x0, m_scaleX, m_columns);
    const tagCalData* pt = table.points.data();
    for (uint32_t i = m_first[b]; i < m_first[b + 1]; ++i) {
        const int a = static_cast<int>(m_cells[i]);
        if (cellHolds(pt, m_side, a, q)) return a;
    }
    return -1;
}

GridIndexes indexGrids(const tagLenPar& lens) {
    GridIndexes out;
    out.reserve(lens.stacks.size());
    for (const tagStack& table : lens.stacks) out.emplace_back(table);
    return out;
}

}  // namespace vrexcal
