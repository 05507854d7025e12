// Which cell of a grid table holds a point, found without visiting every cell. A grid of buckets
// over the table's set points lists, for each bucket, the cells whose set-point rectangles reach
// into it, in row-major order; a lookup runs the scan's own containment test over one bucket's
// list. So the cell found is always the scan's: the first cell in row-major order that holds the
// point (a point on a shared edge goes to the earlier cell), whatever the set points look like.
#pragma once

#include "vrexcal/lenPar.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vrexcal {

class GridIndex {
public:
    GridIndex() = default;  // indexes nothing: lookups scan
    explicit GridIndex(const tagStack& table);

    // The first cell, in row-major order, whose set-point rectangle holds q (edges included), as the
    // position in table.points of its top-left point; -1 when none does. A table other than the one
    // indexed (another size) is scanned.
    int findCell(const tagStack& table, tagTamselPointF q) const;
    // The same by visiting every cell: the definition the index keeps to.
    static int scanCell(const tagStack& table, tagTamselPointF q);

    // False when the table could not be indexed (too small, or set points so scattered that the
    // lists would grow far beyond the cell count): lookups then scan.
    bool indexed() const { return m_indexed; }

private:
    bool m_indexed = false;
    int m_side = 0;           // nSize of the table indexed
    size_t m_pointCount = 0;  // and its number of points
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_scaleX = 0.0;  // buckets per millimetre
    double m_scaleY = 0.0;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<uint32_t> m_first;  // bucket b lists m_cells[m_first[b]] up to m_cells[m_first[b + 1]]
    std::vector<uint32_t> m_cells;  // cells by their top-left point, ascending within a bucket
};

// One index per grid table of a record, in the order of its tables. Built once the tables are final:
// a table changed afterwards must be indexed again.
using GridIndexes = std::vector<GridIndex>;
GridIndexes indexGrids(const tagLenPar& lens);

}  // namespace vrexcal
