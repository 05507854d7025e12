// Cross removal over a whole list. Repeated passes from the head of the list cut the first
// crossing of the first part that has one; this does the same, cut for cut, but remembers
// which parts are known to cross nothing and finds partners through a grid of boxes:
// - a part known clean stays clean until a new piece crosses it, so after a cut only the
//   parts whose boxes meet the new pieces are tested again;
// - the first part not known clean (in list order) is searched against the parts whose boxes
//   meet its own, in list order, which gives the same first crossing as searching them all.
#include "crossRemovalPass.h"

#include "crossCut.h"
#include "shape/readableEntity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace cross_cut {
namespace {

// Spacing of list-order keys; a piece inserted after another takes the middle of the gap.
constexpr int64_t kKeyStep = int64_t(1) << 32;
constexpr int64_t kMinCellsPerPart = 64;
constexpr int kMaxCellsPerSide = 1024;

struct Part {
    std::shared_ptr<ShapeEntity> shape;
    MultiPathsF2d geometry;
    Box all;      // every path: the part as the one crossed
    Box cutBox;   // the first path list: the part as the one cut
    bool cuttable = false;
    bool clean = false;
    int64_t key = 0;
    uint64_t seen = 0;        // last query that returned this part
    bool inGrid = false;
    int64_t wideSlot = -1;    // place in the list of wide parts, when it is one
};

struct ByKey {
    bool operator()(const Part* a, const Part* b) const { return a->key < b->key; }
};

class Remover {
public:
    Remover(ShapeList& parts, double width) : m_list(parts), m_halfGap(width * 0.5) {}

    void run() {
        for (const auto& shape : m_list) m_order.push_back(newPart(shape));
        renumber();
        for (Part* part : m_order) {
            if (part->cuttable) m_pending.insert(part);
        }
        buildGrid();
        while (!m_pending.empty()) {
            Part* first = *m_pending.begin();
            if (!cutFirstCrossing(first)) {
                m_pending.erase(m_pending.begin());
                first->clean = true;
            }
        }
        m_list.clear();
        for (Part* part : m_order) m_list.push_back(part->shape);
    }

private:
    Part* newPart(const std::shared_ptr<ShapeEntity>& shape) {
        m_parts.push_back(std::make_unique<Part>());
        Part* part = m_parts.back().get();
        part->shape = shape;
        if (shape) {
            shape->getLogicPath(part->geometry);
            for (const auto& paths : part->geometry) {
                for (const auto& path : paths) part->all.add(path);
            }
            if (!part->geometry.empty()) {
                for (const auto& path : part->geometry.front()) part->cutBox.add(path);
            }
            // Texts keep their paths whole; they are only ever crossed.
            part->cuttable = !dynamic_cast<const ReadableEntity*>(shape.get()) && !part->cutBox.empty();
        }
        return part;
    }

    // Searches the parts that may cross `part`, in list order; cuts the first crossing found.
    bool cutFirstCrossing(Part* part) {
        std::vector<Part*> partners = query(part->cutBox);
        partners.erase(std::remove_if(partners.begin(), partners.end(),
                                      [&](const Part* other) {
                                          return other->shape == part->shape || !other->all.meets(part->cutBox);
                                      }),
                       partners.end());
        std::sort(partners.begin(), partners.end(), ByKey());
        for (Part* other : partners) {
            Cut cut;
            if (!findFirstCut(part->geometry.front(), other->geometry, m_halfGap, cut)) continue;
            auto pieces = makePieces(cut, part->shape->penNo);
            if (pieces.empty()) continue;
            replace(part, pieces);
            return true;
        }
        return false;
    }

    void replace(Part* cut, const std::vector<std::shared_ptr<ShapeEntity>>& pieces) {
        m_pending.erase(cut);
        removeFromGrid(cut);
        auto at = std::lower_bound(m_order.begin(), m_order.end(), cut, ByKey());
        const size_t index = static_cast<size_t>(at - m_order.begin());
        std::vector<Part*> added;
        for (size_t i = 0; i < pieces.size(); ++i) {
            Part* piece = newPart(pieces[i]);
            if (i == 0) {
                piece->key = cut->key;
                m_order[index] = piece;
            } else {
                m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(index + i), piece);
                placeKey(index + i);
            }
            added.push_back(piece);
        }
        if (m_order.size() > 2 * m_gridParts) {
            buildGrid();  // finer cells for the many small pieces
        } else {
            for (Part* piece : added) addToGrid(piece);
        }
        for (Part* piece : added) {
            if (piece->cuttable) m_pending.insert(piece);
        }
        // A clean part stays clean unless one of the new pieces crosses it.
        for (Part* piece : added) {
            for (Part* part : query(piece->all)) {
                if (!part->clean || part->shape == piece->shape || !part->cutBox.meets(piece->all)) continue;
                Cut cut;
                if (!findFirstCut(part->geometry.front(), piece->geometry, m_halfGap, cut)) continue;
                part->clean = false;
                m_pending.insert(part);
            }
        }
        // Out of the list and the grid, nothing reaches the cut part again.
        cut->geometry = MultiPathsF2d();
        cut->shape.reset();
    }

    // Gives the part at position `index` a key between its neighbours'.
    void placeKey(size_t index) {
        const int64_t before = m_order[index - 1]->key;
        const bool last = index + 1 == m_order.size();
        const int64_t after = last ? before + 2 * kKeyStep : m_order[index + 1]->key;
        if (after - before < 2) {
            renumber();  // keeps the order, so the pending set stays sorted
            return;
        }
        m_order[index]->key = before + (after - before) / 2;
    }

    void renumber() {
        int64_t key = 0;
        for (Part* part : m_order) {
            part->key = key;
            key += kKeyStep;
        }
    }

    // The uniform grid: cells sized so that the parts spread over about as many cells as
    // there are parts; parts spanning many cells, or off the plane, are kept in m_wide.
    void buildGrid() {
        Box extent;
        for (Part* part : m_order) {
            if (part->all.finite && !part->all.empty()) {
                extent.add(PointF2d{part->all.x0, part->all.y0});
                extent.add(PointF2d{part->all.x1, part->all.y1});
            }
        }
        m_cells.clear();
        m_wide.clear();
        m_gridParts = m_order.size();
        if (extent.empty()) {
            m_side = 1;
            m_nx = m_ny = 0;
        } else {
            m_x0 = extent.x0;
            m_y0 = extent.y0;
            const double w = extent.x1 - extent.x0, h = extent.y1 - extent.y0;
            const double perSide = std::ceil(std::sqrt(double(std::max<size_t>(m_order.size(), 1))));
            m_side = std::max({w, h, 1e-6}) / perSide;
            m_nx = std::min(kMaxCellsPerSide, int(w / m_side) + 1);
            m_ny = std::min(kMaxCellsPerSide, int(h / m_side) + 1);
            m_cells.assign(size_t(m_nx) * size_t(m_ny), {});
        }
        for (Part* part : m_order) addToGrid(part);
    }

    bool cellRange(const Box& box, int& cx0, int& cy0, int& cx1, int& cy1) const {
        if (!box.finite || m_nx == 0) return false;
        auto cell = [this](double v, double origin, int count) {
            const double c = std::floor((v - origin) / m_side);
            return int(std::clamp(c, 0.0, double(count - 1)));
        };
        cx0 = cell(box.x0 - Box::kMargin, m_x0, m_nx);
        cx1 = cell(box.x1 + Box::kMargin, m_x0, m_nx);
        cy0 = cell(box.y0 - Box::kMargin, m_y0, m_ny);
        cy1 = cell(box.y1 + Box::kMargin, m_y0, m_ny);
        return true;
    }

    // Parts spanning more cells than this are kept in m_wide: a line across the whole
    // drawing still goes into its row of cells, a large diagonal box does not.
    int64_t maxCellsPerPart() const { return std::max<int64_t>(kMinCellsPerPart, 2 * int64_t(m_nx + m_ny)); }

    void addToGrid(Part* part) {
        if (part->all.empty()) return;  // no path: crosses nothing
        part->inGrid = true;
        int cx0, cy0, cx1, cy1;
        if (!cellRange(part->all, cx0, cy0, cx1, cy1) ||
            int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > maxCellsPerPart()) {
            part->wideSlot = int64_t(m_wide.size());
            m_wide.push_back(part);
            return;
        }
        part->wideSlot = -1;
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) m_cells[size_t(y) * size_t(m_nx) + size_t(x)].push_back(part);
        }
    }

    // Cut parts leave the grid at once, so queries never wade through them.
    void removeFromGrid(Part* part) {
        if (!part->inGrid) return;
        part->inGrid = false;
        auto unlink = [part](std::vector<Part*>& list) {
            auto it = std::find(list.begin(), list.end(), part);
            if (it == list.end()) return;
            *it = list.back();
            list.pop_back();
        };
        if (part->wideSlot >= 0) {
            Part* moved = m_wide.back();
            m_wide[size_t(part->wideSlot)] = moved;
            moved->wideSlot = part->wideSlot;
            m_wide.pop_back();
            part->wideSlot = -1;
            return;
        }
        int cx0, cy0, cx1, cy1;
        if (!cellRange(part->all, cx0, cy0, cx1, cy1)) return;
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) unlink(m_cells[size_t(y) * size_t(m_nx) + size_t(x)]);
        }
    }

    // The living parts whose boxes may meet `box`, each once, in no particular order.
    std::vector<Part*> query(const Box& box) {
        ++m_query;
        std::vector<Part*> found;
        auto take = [&](Part* part) {
            if (part->seen == m_query) return;
            part->seen = m_query;
            found.push_back(part);
        };
        for (Part* part : m_wide) take(part);
        int cx0, cy0, cx1, cy1;
        if (!cellRange(box, cx0, cy0, cx1, cy1)) {
            // A box off the plane: every part is a candidate.
            for (Part* part : m_order) take(part);
            return found;
        }
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) {
                for (Part* part : m_cells[size_t(y) * size_t(m_nx) + size_t(x)]) take(part);
            }
        }
        return found;
    }

    ShapeList& m_list;
    const double m_halfGap;
    std::vector<std::unique_ptr<Part>> m_parts;  // owns every part, cut ones included
    std::vector<Part*> m_order;                  // the living parts in list order
    std::set<Part*, ByKey> m_pending;            // cuttable parts not known clean
    size_t m_gridParts = 0;  // parts in the list when the grid was last laid out
    uint64_t m_query = 0;

    std::vector<std::vector<Part*>> m_cells;
    std::vector<Part*> m_wide;
    double m_x0 = 0, m_y0 = 0, m_side = 1;
    int m_nx = 0, m_ny = 0;
};

}  // namespace

void removeAllCrossings(ShapeList& parts, double width) { Remover(parts, width).run(); }

}  // namespace cross_cut
