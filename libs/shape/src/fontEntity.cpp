// Glyph outlines: FreeType for outline fonts, the Hershey stroke format for single-stroke fonts.
#include "shape/fontEntity.h"

#include "utils/logger.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Chords of a glyph curve stay within this distance of the curve, in units of the capital
// height: 5 micrometres on a 10 mm text.
constexpr double kGlyphTolerance = 0.0005;
// Hershey coordinates are letters counted from 'R'; " R" lifts the pen.
constexpr char kHersheyOrigin = 'R';
// The ASCII Hershey files hold the printable characters from the space onwards, in order.
constexpr uint32_t kHersheyFirstChar = 32;

// State handed to the FreeType outline callbacks through their user pointer. FreeType passes only
// the control and end points of a segment, so last keeps the point where the next one starts. The
// paths belong to the caller.
struct OutlineSink {
    PathsF2d* paths;
    double scale;
    PointF2d last;
};

PointF2d toPoint(const FT_Vector* v, double scale) { return PointF2d(v->x * scale, v->y * scale); }

// Opens a new contour. The other callbacks append to the last path, so they depend on a move
// having come first. Returning 0 lets the decomposition go on.
int moveTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    s->last = toPoint(to, s->scale);
    s->paths->push_back(PathF2d());
    s->paths->back().push_back(s->last);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    s->last = toPoint(to, s->scale);
    s->paths->back().push_back(s->last);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    const PointF2d p0 = s->last, p1 = toPoint(control, s->scale), p2 = toPoint(to, s->scale);
    // A quadratic strays at most |p0 - 2 p1 + p2| / 4 from its chord, and n equal parameter steps
    // divide that by n squared. A deviation of 0.007 is 14 times the tolerance, and the root 3.74
    // rounds up to 4 chords.
    const double dev = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y) / 4;
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(dev / kGlyphTolerance))));
    // Starts at 1 because p0 already ends the contour.
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        s->paths->back().push_back(PointF2d(u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                            u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y));
    }
    s->last = p2;
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    const PointF2d p0 = s->last, p1 = toPoint(c1, s->scale), p2 = toPoint(c2, s->scale), p3 = toPoint(to, s->scale);
    // Bounds the chord error by the second derivative, which is at most 6 times the larger control
    // point difference; an eighth of that gives the factor 0.75.
    const double dev = 0.75 * std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                       std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(dev / kGlyphTolerance))));
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        s->paths->back().push_back(PointF2d(a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                            a * p0.y + b * p1.y + c * p2.y + d * p3.y));
    }
    s->last = p3;
    return 0;
}

// Reads an ASCII Hershey font: each glyph is "nnnnn" (id), "ccc" (pair count), the margin
// pair and then coordinate pairs; long glyphs run on over several lines.
bool readHershey(const std::string& file, std::map<uint32_t, GlyphOutline>& glyphs) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string text;
    {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    std::vector<GlyphOutline> raw;
    size_t pos = 0;
    auto skipBreaks = [&]() {
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
    };
    skipBreaks();
    while (pos + 8 <= text.size()) {
        int count = 0;
        try {
            // The count includes the margin pair, so a count of 3 means the margins and two
            // coordinate pairs. Text that is no number makes stoi throw, and the whole font is
            // refused.
            count = std::stoi(text.substr(pos + 5, 3));
        } catch (...) {
            return false;
        }
        pos += 8;
        std::string pairs;
        while (pairs.size() < size_t(count) * 2 && pos < text.size()) {
            if (text[pos] != '\n' && text[pos] != '\r') pairs.push_back(text[pos]);
            ++pos;
        }
        // A glyph cut short by the end of the file fails the load; glyphs is filled only after all
        // of the file has parsed, so it is still untouched here.
        if (count < 1 || pairs.size() < size_t(count) * 2) return false;
        GlyphOutline g;
        // Margins "JZ" give left -8 and right 8, so the advance is 16. Subtracting left from each
        // x puts the left margin at 0: the letter 'R' then lands at x = 8.
        const int left = pairs[0] - kHersheyOrigin, right = pairs[1] - kHersheyOrigin;
        g.advance = right - left;
        PathF2d stroke;
        for (int i = 1; i < count; ++i) {
            const char cx = pairs[2 * i], cy = pairs[2 * i + 1];
            if (cx == ' ' && cy == kHersheyOrigin) {
                // A stroke needs two points to draw anything; a single one is dropped.
                if (stroke.size() > 1) g.paths.push_back(stroke);
                stroke.clear();
                continue;
            }
            // Hershey y grows downwards with the baseline at 9.
            stroke.push_back(PointF2d(cx - kHersheyOrigin - left, 9 - (cy - kHersheyOrigin)));
        }
        // The last stroke has no pen lift after it, so it is stored here.
        if (stroke.size() > 1) g.paths.push_back(stroke);
        raw.push_back(std::move(g));
        skipBreaks();
    }
    if (raw.empty()) return false;
    // Scale by the capital H (or, in fonts without it, by the tallest glyph).
    const uint32_t capIndex = 'H' - kHersheyFirstChar;
    auto heightOf = [](const GlyphOutline& g) {
        double lo = 1e9, hi = -1e9;
        for (const auto& p : g.paths)
            for (const auto& pt : p) lo = std::min(lo, pt.y), hi = std::max(hi, pt.y);
        return hi > lo ? hi - lo : 0.0;
    };
    // H has index 40, so a file with fewer glyphs goes to the tallest-glyph search.
    double cap = capIndex < raw.size() ? heightOf(raw[capIndex]) : 0.0;
    if (cap <= 0)
        for (const auto& g : raw) cap = std::max(cap, heightOf(g));
    // Keeps the divisions below from dividing by zero when no glyph has any height.
    if (cap <= 0) cap = 21;
    for (size_t i = 0; i < raw.size(); ++i) {
        GlyphOutline& g = raw[i];
        g.advance /= cap;
        for (auto& p : g.paths)
            for (auto& pt : p) pt.x /= cap, pt.y /= cap;
        // The position in the file gives the character code: index 33 becomes 65, the letter A.
        glyphs[kHersheyFirstChar + uint32_t(i)] = std::move(g);
    }
    return true;
}

}  // namespace

// An opened font, in one of two forms: FreeType handles for outline fonts, or the strokes map with
// a null face for Hershey fonts. The lookups test face to tell them apart.
struct FontEntity::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    double scale = 1;  // font units to capital heights
    std::map<uint32_t, GlyphOutline> strokes;

    // The face goes first, because closing the library also destroys its remaining faces. Either
    // handle may be null after an open that failed halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontEntity::FontEntity(uint32_t fontType, const std::string& fontName, const std::string& fontDisplayName,
                       const std::string& fontFile, int faceIndex)
    : m_type(fontType), m_name(fontName), m_displayName(fontDisplayName), m_file(fontFile), m_faceIndex(faceIndex) {}

FontEntity::~FontEntity() = default;

// The caller must hold m_lock. The font is opened on first need and the attempt is made once:
// after a failure m_face stays null, and later calls return false without touching the file or
// logging again.
bool FontEntity::openLocked() const {
    if (m_openTried) return m_face != nullptr;
    m_openTried = true;
    auto face = std::make_unique<Face>();
    if (kind() == kFontSingleType) {
        if (!readHershey(m_file, face->strokes)) {
            utils::Logger(utils::kLogError, "shape").printf("font %s: cannot read %s", m_name.c_str(), m_file.c_str());
            return false;
        }
        m_face = std::move(face);
        return true;
    }
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, m_file.c_str(), m_faceIndex, &face->face) != 0 || !FT_IS_SCALABLE(face->face)) {
        utils::Logger(utils::kLogError, "shape").printf("font %s: cannot open %s", m_name.c_str(), m_file.c_str());
        return false;
    }
    FT_Face f = face->face;
    double cap = 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
        // The capital height field exists only from version 2 of the OS/2 table.
        if (os2->version >= 2 && os2->sCapHeight > 0) cap = os2->sCapHeight;
    }
    if (cap <= 0) {
        const FT_UInt index = FT_Get_Char_Index(f, 'H');
        if (index != 0 && FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            FT_BBox box;
            FT_Outline_Get_CBox(&f->glyph->outline, &box);
            // Measures the letter H when the table gives no height; the box is in font units
            // because the glyph was loaded unscaled.
            cap = box.yMax - box.yMin;
        }
    }
    // Last resort: an em of 1000 units gives a capital height of 700 and a scale of 1/700.
    if (cap <= 0) cap = 0.7 * f->units_per_EM;
    face->scale = 1.0 / cap;
    m_face = std::move(face);
    return true;
}

bool FontEntity::isUsable() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return openLocked();
}

void FontEntity::setCoverage(Coverage coverage) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_coverage = std::move(coverage);
}

// The coverage callback answers unless an open has already failed, in which case the result is
// false. It runs with m_lock held, so it must not call a locking method of the same font.
bool FontEntity::hasGlyph(uint32_t code) const {
    std::lock_guard<std::mutex> guard(m_lock);
    // Asking every font for one character (a default or a fallback font) opens none of them.
    if (m_coverage && !(m_openTried && m_face == nullptr)) return m_coverage(code);
    if (!openLocked()) return false;
    if (m_face->face) return FT_Get_Char_Index(m_face->face, code) != 0;
    return m_face->strokes.count(code) != 0;
}

// The caller must hold m_lock and have had true from openLocked, since m_face is used unchecked.
// The lock also protects the face's single glyph slot, which each load overwrites.
bool FontEntity::loadGlyphLocked(uint32_t code, GlyphOutline& out) const {
    if (!m_face->face) {
        auto it = m_face->strokes.find(code);
        if (it == m_face->strokes.end()) return false;
        out = it->second;
        return true;
    }
    FT_Face f = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(f, code);
    // Index 0 is the font's missing-glyph shape; reporting failure keeps it from being drawn for
    // an absent character.
    if (index == 0) return false;
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    GlyphOutline g;
    OutlineSink sink{&g.paths, m_face->scale, PointF2d()};
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    if (FT_Outline_Decompose(&f->glyph->outline, &funcs, &sink) != 0) return false;
    // Contours are closed: the last point repeats the first.
    for (auto& p : g.paths) {
        if (p.size() > 1 && p.front() != p.back()) p.push_back(p.front());
    }
    // Runs after closing, so a contour of two distinct points has become three and stays, while a
    // lone point goes. A space ends up without paths but still succeeds with its advance.
    g.paths.erase(std::remove_if(g.paths.begin(), g.paths.end(), [](const PathF2d& p) { return p.size() < 3; }),
                  g.paths.end());
    // Unscaled loading leaves metrics in font units, so the outline's scale applies: 600 units at
    // a capital height of 700 become about 0.857.
    g.advance = f->glyph->metrics.horiAdvance * m_face->scale;
    out = std::move(g);
    return true;
}

bool FontEntity::glyph(uint32_t code, GlyphOutline& out) const {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_glyphs.find(code);
    if (it == m_glyphs.end()) {
        if (!openLocked()) return false;
        GlyphOutline g;
        std::shared_ptr<const GlyphOutline> stored;
        // A character that cannot be loaded is cached as a null pointer, so asking again fails at
        // once without another FreeType call.
        if (loadGlyphLocked(code, g)) stored = std::make_shared<const GlyphOutline>(std::move(g));
        it = m_glyphs.emplace(code, stored).first;
    }
    if (!it->second) return false;
    // The caller gets a copy and may change it without altering the cached glyph.
    out = *it->second;
    return true;
}
