// HPGL instructions: a two-letter mnemonic, then parameters up to ";" or the next mnemonic.
// Label texts run to their terminator, so the letters in them are not taken for
// instructions.
#include "pltload/pltAdapter.h"

#include "shape/shapeMgr.h"
#include "utils/logger.h"
#include "utils/ro_mmfile.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace {

// Reads HPGL text into point paths per pen and builds a group of polylines from them. parser opens
// the file, gives its bytes to read, and touches a group only once read has succeeded. read cuts
// the text into instructions for apply, which switches pen, mode or pen state and sends
// coordinates through plot to readPairs. Position, pen, mode, open path and point budget are kept
// in the adapter from one instruction to the next, so instructions must be applied in file order.
constexpr const char* kModule = "pltload";
constexpr double kMillimetresPerUnit = 0.025;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A decimal number at p (blanks, sign, digits, fraction, exponent); false when none starts
// there. A number too large for a double counts as 0.
bool readNumber(const char*& p, const char* end, double& value) {
    // Works on a copy, so p moves only when a number was read and a caller can step on by itself
    // after a failure.
    const char* q = p;
    while (q < end && isBlank(*q)) ++q;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    // The sign stays outside the range given to from_chars, which accepts no leading plus.
    const char* start = q;
    while (q < end && isDigit(*q)) ++q;
    size_t digits = q - start;
    if (q < end && *q == '.') {
        ++q;
        const char* fraction = q;
        while (q < end && isDigit(*q)) ++q;
        digits += q - fraction;
    }
    if (digits == 0) return false;
    // An exponent counts only when a digit follows it: "4e1" gives 40, while "4e" gives 4 and
    // leaves the letter unread.
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        if (e < end && isDigit(*e)) {
            while (e < end && isDigit(*e)) ++e;
            q = e;
        }
    }
    double v = 0;
    const auto result = std::from_chars(start, q, v);
    // A number too small for a double is reported the same way, so 1e-400 also gives 0.
    if (result.ec != std::errc()) v = 0;
    value = negative ? -v : v;
    p = q;
    return true;
}

// Where the parameters of the instruction starting at p end: at ";" or at the next
// mnemonic (two letters; a letter alone, as in 1E5 or PA10,X,20, is no mnemonic).
const char* parametersEnd(const char* p, const char* end) {
    for (; p < end; ++p) {
        if (*p == ';') return p;
        if (isLetter(*p) && p + 1 < end && isLetter(p[1])) return p;
    }
    return end;
}

}  // namespace

void pltAdapter::readPairs(const char* text, size_t length, bool relative, PathF2d& path) {
    const char* p = text;
    const char* end = text + length;
    bool isY = false;
    while (p < end) {
        double v = 0;
        // Skipping a character leaves isY alone, so "10,,20" is still one pair.
        if (!readNumber(p, end, v)) {
            ++p;
            continue;
        }
        v *= kMillimetresPerUnit;
        double& axis = isY ? m_current.y : m_current.x;
        // x moves at once, but a point is added only after y, so a trailing odd number shifts x
        // and draws nothing. Relative pairs build on each other: "40,0,0,40" from (2, 2) gives (3,
        // 2) and (3, 3).
        axis = relative ? axis + v : v;
        if (isY) path.push_back(m_current);
        isY = !isY;
        if (p < end) ++p;  // one separator
    }
}

void pltAdapter::readPoints(const char* text, size_t length, Point2dConcept<double>& current,
                            PathConcept<Point2dConcept<double>>& path) {
    // Lends the caller's point to readPairs as the current position; the second swap hands back
    // the moved point and restores the adapter's own.
    std::swap(current, m_current);
    readPairs(text, length, false, path);
    std::swap(current, m_current);
}

void pltAdapter::readPointsRel(const char* text, size_t length, Point2dConcept<double>& current,
                               PathConcept<Point2dConcept<double>>& path) {
    std::swap(current, m_current);
    readPairs(text, length, true, path);
    std::swap(current, m_current);
}

void pltAdapter::plot(const char* params, size_t length, bool relative) {
    if (!m_pathOpen) {
        // Moves with the pen up still have to be read because they change m_current; their points
        // are dropped and not charged to the budget.
        m_scratch.clear();
        readPairs(params, length, relative, m_scratch);
        return;
    }
    // A path is there whenever m_pathOpen is set: apply sets it right after adding one to this
    // pen, and selectPen clears it on a change of pen.
    PathF2d& path = m_pens[m_pen].back();
    const size_t before = path.size();
    readPairs(params, length, relative, path);
    // The points are charged after reading, and a refused batch is cut off whole.
    if (!m_budget.take(path.size() - before)) path.resize(before);
}

void pltAdapter::selectPen(const char* params, size_t length) {
    const char* p = params;
    const char* end = params + length;
    while (p < end && isBlank(*p)) ++p;
    if (p < end && *p == '+') ++p;
    int64_t n = 0;
    if (p < end) {
        const auto result = std::from_chars(p, end, n);
        if (result.ec != std::errc()) {
            utils::Logger(utils::kLogWarn, kModule).printf("pen number '%.*s' passed over", int(length), params);
            return;
        }
    }
    const int32_t number = static_cast<int32_t>(static_cast<uint32_t>(n));
    // Pens from 1 up are stored one lower, so SP1 and SP0 both mean pen 0; negative numbers stay
    // as they are.
    const int32_t pen = number > 0 ? number - 1 : number;
    // Only a new pen can break the limit; those already in the map can still be selected.
    if (m_pens.find(pen) == m_pens.end() && m_pens.size() >= kMaxPens) {
        m_tooManyPens = true;
        return;
    }
    m_pen = pen;
    m_pens[m_pen];
    m_pathOpen = false;
}

void pltAdapter::apply(const char* m, const char* params, size_t length) {
    if (m[0] == 'P' && m[1] == 'U') {
        m_pathOpen = false;
        plot(params, length, m_relative);
    } else if (m[0] == 'P' && m[1] == 'D') {
        // Lowering the pen starts a path at the current position and charges that point. A PD
        // while the pen is down carries on the same path.
        if (!m_pathOpen && m_budget.take(1)) {
            m_pens[m_pen].push_back(PathF2d{m_current});
            m_pathOpen = true;
        }
        plot(params, length, m_relative);
    } else if (m[0] == 'P' && (m[1] == 'A' || m[1] == 'R')) {
        m_relative = m[1] == 'R';
        plot(params, length, m_relative);
    } else if (m[0] == 'S' && m[1] == 'P') {
        selectPen(params, length);
    } else if (m[0] == 'I' && m[1] == 'N') {
        m_relative = false;
    } else if (m[0] == 'D' && m[1] == 'T') {
        m_labelEnd = length > 0 && params[0] != ',' ? params[0] : '\x03';
    }
}

SdkError pltAdapter::read(const char* text, size_t length) {
    const char* p = text;
    const char* end = text + length;
    while (p < end && !m_budget.exhausted() && !m_tooManyPens) {
        if (!isLetter(*p) || p + 1 >= end || !isLetter(p[1])) {
            ++p;  // separators, blanks and stray characters between instructions
            continue;
        }
        const char mnemonic[2] = {p[0], p[1]};
        p += 2;
        const bool label = (mnemonic[0] == 'L' && mnemonic[1] == 'B') || (mnemonic[0] == 'B' && mnemonic[1] == 'L') ||
                           (mnemonic[0] == 'W' && mnemonic[1] == 'D');
        if (label) {
            // A text runs to its terminator; a file that never sends one ends it at ";".
            const void* stop = std::memchr(p, m_labelEnd, end - p);
            const void* semicolon = std::memchr(p, ';', end - p);
            p = stop ? static_cast<const char*>(stop) + 1 : semicolon ? static_cast<const char*>(semicolon) + 1 : end;
            continue;
        }
        // The DT parameter may itself be a letter, so only ";" ends it here.
        const char* paramsEnd = mnemonic[0] == 'D' && mnemonic[1] == 'T'
                                    ? static_cast<const char*>(std::memchr(p, ';', end - p))
                                    : parametersEnd(p, end);
        if (paramsEnd == nullptr) paramsEnd = end;
        apply(mnemonic, p, paramsEnd - p);
        p = paramsEnd;
    }
    return m_budget.exhausted() || m_tooManyPens ? err::kTooManyItems : 0;
}

SdkError pltAdapter::parser(const std::string& filePath, const std::shared_ptr<ShapeEntity>& target) {
    utils::ro_mmfile file;
    SdkError e = file.open(utils::path(filePath), utils::ro_mmfile::kWholeFile, 0);
    if (e) return e;
    e = read(reinterpret_cast<const char*>(file.data()), file.size());
    file.close();
    // Leaving before targetGroup is what keeps the target unchanged when reading fails.
    if (e) return e;
    auto group = importer::targetGroup(target);
    importer::fillGroup(*group, filePath, importer::penPolylines(m_pens));
    m_group = group;
    return 0;
}
