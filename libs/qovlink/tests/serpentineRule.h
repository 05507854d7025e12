// The marking-order rule taken literally, as the reference the library's ordering must
// match step for step: every step scans the remaining shapes for both keys (quadratic).
#pragma once

#include "param/shapePath.h"

#include <cmath>
#include <limits>
#include <vector>

namespace serpentine_rule {

inline std::vector<size_t> order(const std::vector<PointF2d>& starts, double a, double b) {
    std::vector<size_t> remaining(starts.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    std::vector<size_t> sorted;
    const bool alongX = std::fabs(a) > std::fabs(b);
    double d = (alongX ? b : a) > 0 ? 1 : -1;
    size_t n = 0;
    PointF2d last(0, 0);
    const double inf = std::numeric_limits<double>::infinity();
    // Position in remaining of the smallest ka*x + kb*y below +infinity, or -1.
    auto smallest = [&](double ka, double kb) {
        long best = -1;
        double bestKey = inf;
        for (size_t r = 0; r < remaining.size(); ++r) {
            const PointF2d& p = starts[remaining[r]];
            const double key = ka * p.x + kb * p.y;
            if (key < bestKey) bestKey = key, best = long(r);
        }
        return best;
    };
    auto dist = [&](const PointF2d& p) { return std::sqrt((p.x - last.x) * (p.x - last.x) + (p.y - last.y) * (p.y - last.y)); };
    while (!remaining.empty()) {
        const long A = smallest(a, b);
        if (A < 0) break;
        const PointF2d pa = starts[remaining[size_t(A)]];
        if (!sorted.empty() && alongX) {
            const long B = smallest(a, -b);
            if (B >= 0 && dist(pa) > dist(starts[remaining[size_t(B)]])) {
                b = -b, d = -d, n = 0;
                continue;
            }
        }
        if (!sorted.empty() && !alongX && n >= 2 && d * (pa.x - last.x) < 0) {
            a = -a, d = -d, n = 0;
            continue;
        }
        sorted.push_back(remaining[size_t(A)]);
        remaining.erase(remaining.begin() + A);
        ++n;
        last = pa;
    }
    sorted.insert(sorted.end(), remaining.begin(), remaining.end());
    return sorted;
}

}  // namespace serpentine_rule
