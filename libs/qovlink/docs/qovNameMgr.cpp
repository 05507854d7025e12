// The default-name registry.
#include "qovlink/qovNameMgr.h"

#include "threadsStop.h"

#include <cstdio>

namespace {

// Stems of the shape types 1 to 23; 64 to 73 are the user's own kinds.
constexpr const char* kShapeStems[] = {
    "Unknown", "CirCle",  "Bezier", "Ellipse", "Polyline", "Rect",  "Polygon", "Text",
    "Barcode", "QRcode",  "Lemniscate", "Image", "Input",  "Output", "Timer",  "Axis",
    "Spiral",  "Sine",    "Spline", "Nurbs",   "Point",    "Custom", "Group",  "Curve",
};
constexpr unsigned kUserKindFirst = 64;
constexpr unsigned kUserKindLast = 73;

// Stems of the data-source types 1 to 12.
constexpr const char* kDatafeedStems[] = {
    "User", "Fixed", "Sequence", "Date", "Time", "Shift", "Socket",
    "Serial", "File", "User", "User", "Keyboard", "Database",
};

template <size_t N>
const char* stemOf(const char* const (&table)[N], unsigned type, const char* other) {
    // The table's length comes from its type, so the check follows when a stem is added: shape
    // type 23 gives "Curve", 24 the fallback. Stems must stay in the order of the type numbers.
    return type < N ? table[type] : other;
}

}  // namespace

QovNameMgr* QovNameMgr::instance() {
    static QovNameMgr registry;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &registry;
}

std::string QovNameMgr::HeaderString(ShapeType type) {
    const unsigned t = type;
    // Tested before the table, which ends far below 64 and would answer "Unknown".
    if (t >= kUserKindFirst && t <= kUserKindLast) return "User";
    return stemOf(kShapeStems, t, "Unknown");
}

std::string QovNameMgr::datafeedStem(DatafeedType type) { return stemOf(kDatafeedStems, type, "User"); }

std::string QovNameMgr::create(NameSet& set, const std::string& stem) {
    // Counting starts after the set's size, not at the lowest free number: with "Text3" and "Logo"
    // registered, n starts at 3, "Text3" is taken and "Text4" is returned.
    for (size_t n = set.size() + 1;; ++n) {
        char number[24];
        std::snprintf(number, sizeof number, "%zu", n);
        std::string candidate = stem + number;
        if (set.find(candidate) == set.end()) {
            set.insert(candidate);
            return candidate;
        }
    }
}

std::string QovNameMgr::createUnder(uint32_t key, const std::string& stem) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The first use of a key makes an empty set, so numbering starts at 1. The inner create relies
    // on the lock held here and must not take it again.
    return create(m_names[key], stem);
}

void QovNameMgr::registers(ShapeType type, const std::string& name) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Registering a name twice changes nothing.
    m_names[type].insert(name);
}

std::string QovNameMgr::create(ShapeType type) { return createUnder(type, HeaderString(type)); }

// Shapes and data sources share one map; the added key sets their type numbers apart.
std::string QovNameMgr::create(DatafeedType type) { return createUnder(kDatafeedKey + type, datafeedStem(type)); }

// All stems passed here share one set, so a second stem continues the count: after "Doc1", "Plan"
// gives "Plan2".
std::string QovNameMgr::create(const std::string& stem) { return createUnder(kDocumentKey, stem); }
