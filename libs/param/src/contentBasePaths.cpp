// Transform, flattening and line choice over all lines of a text.
#include "param/contentBasePaths.h"

#include "pathBound.h"

RectF2d ContentBasePaths::transform(Matrix2d m) {
    bound.setEmpty();
    for (auto& line : lines) param_detail::uniteBound(bound, line.transform(m));
    return bound;
}

PathsF2d ContentBasePaths::merge() const {
    PathsF2d out;
    size_t n = 0;
    for (const auto& line : lines)
        for (const auto& ch : line.chars) n += ch.paths.size();
    out.reserve(n);
    for (const auto& line : lines)
        for (const auto& ch : line.chars) out.insert(out.end(), ch.paths.begin(), ch.paths.end());
    return out;
}

uint64_t ContentBasePaths::totalCharCount() const {
    uint64_t n = 0;
    for (const auto& line : lines) n += line.chars.size();
    return n;
}

namespace {

// Strictly larger wins, so the first of equal lines stays and an empty or flat line
// never replaces the choice.
template <class Measure>
size_t largestLine(const std::vector<LineBasePaths>& lines, Measure measure) {
    double best = 0;
    size_t chosen = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double v = measure(lines[i].bound);
        if (v > best) {
            best = v;
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace

const LineBasePaths& ContentBasePaths::widestLine() const {
    return lines.at(largestLine(lines, [](const RectF2d& r) { return r.width; }));
}

const LineBasePaths& ContentBasePaths::tallestLine() const {
    return lines.at(largestLine(lines, [](const RectF2d& r) { return r.height; }));
}
