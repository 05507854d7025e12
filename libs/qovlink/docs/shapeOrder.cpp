// The serpentine marking order over two ordered key sets.
#include "qovlink/shapeOrder.h"

#include "utils/geometryImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr double kInf = std::numeric_limits<double>::infinity();

// One key of every start point, sorted once both ways; the rule only ever removes points, so
// each end is read through a cursor that passes over the placed ones and never goes back.
// Keys that are no number are never taken by the rule and are left out.
class KeyOrder {
public:
    KeyOrder(const std::vector<double>& keys, const std::vector<bool>& placed) : m_placed(placed) {
        m_up.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!std::isnan(keys[i])) m_up.push_back(Entry{keys[i], i});
        }
        // Ties in input order both ways; -0 and +0 are one key, as the rule compares them.
        std::sort(m_up.begin(), m_up.end(), [](const Entry& l, const Entry& r) {
            return l.key < r.key || (!(r.key < l.key) && l.index < r.index);
        });
        m_down.assign(m_up.rbegin(), m_up.rend());
        for (auto run = m_down.begin(); run != m_down.end();) {
            auto end = std::find_if(run, m_down.end(), [&](const Entry& e) { return e.key != run->key; });
            std::reverse(run, end);
            run = end;
        }
    }
    // The first point of the smallest key, unless that key is +infinity.
    size_t firstOfMin() { return first(m_up, m_upAt, kInf); }
    // The first point of the largest key (the smallest negated key), unless it is -infinity.
    size_t firstOfMax() { return first(m_down, m_downAt, -kInf); }

private:
    struct Entry {
        double key;
        size_t index;
    };

    size_t first(const std::vector<Entry>& order, size_t& at, double never) {
        while (at < order.size() && m_placed[order[at].index]) ++at;
        if (at == order.size() || order[at].key == never) return kNone;
        return order[at].index;
    }

    const std::vector<bool>& m_placed;
    std::vector<Entry> m_up, m_down;
    size_t m_upAt = 0, m_downAt = 0;
};

}  // namespace

std::vector<size_t> serpentineOrder(const std::vector<PointF2d>& starts, double a, double b) {
    const size_t n = starts.size();
    // The rule's keys for each sign of a and b: a*x + b*y is sum or difference of these
    // products, negated when a is, and IEEE negation and rounding are symmetric.
    std::vector<double> sum(n), diff(n);
    for (size_t i = 0; i < n; ++i) {
        const double u = a * starts[i].x, v = b * starts[i].y;
        sum[i] = u + v;
        diff[i] = u - v;
    }
    std::vector<bool> placed(n, false);
    KeyOrder bySum(sum, placed), byDiff(diff, placed);

    const bool alongX = std::fabs(a) > std::fabs(b);
    int signA = 1, signB = 1;  // the working copies of a and b as signs of the originals
    int d = (alongX ? b : a) > 0 ? 1 : -1;
    size_t sinceTurn = 0;
    PointF2d last(0, 0);
    std::vector<size_t> order;
    order.reserve(n);

    // Smallest a*x + b*y (sign of b from the working copy) / a*x - b*y.
    auto candidate = [&](int bSign) -> size_t {
        if (signA > 0) return bSign > 0 ? bySum.firstOfMin() : byDiff.firstOfMin();
        return bSign > 0 ? byDiff.firstOfMax() : bySum.firstOfMax();
    };
    auto distanceTo = [&](size_t i) { return utils::_impl::distance(starts[i].x - last.x, starts[i].y - last.y); };

    while (order.size() < n) {
        const size_t first = candidate(signB);
        if (first == kNone) break;
        if (!order.empty()) {
            if (alongX) {
                const size_t other = candidate(-signB);
                if (other != kNone && distanceTo(first) > distanceTo(other)) {
                    signB = -signB, d = -d, sinceTurn = 0;
                    continue;
                }
            } else if (sinceTurn >= 2 && d * (starts[first].x - last.x) < 0) {
                signA = -signA, d = -d, sinceTurn = 0;
                continue;
            }
        }
        order.push_back(first);
        placed[first] = true;
        ++sinceTurn;
        last = starts[first];
    }
    for (size_t i = 0; i < n; ++i) {
        if (!placed[i]) order.push_back(i);
    }
    return order;
}
