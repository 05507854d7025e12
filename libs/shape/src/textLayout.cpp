// Text layout: glyphs placed line by line (or along an arc), then aligned on the origin.
#include "shape/textLayout.h"

#include "shape/fontMgr.h"

#include <algorithm>
#include <cmath>

namespace {

// Advance of a character no font draws, and of a space in a single-stroke font without one,
// in capital heights.
constexpr double kBlankAdvance = 0.5;

struct PlacedGlyph {
    CharBasePath chr;
    double advance = 0;  // mm
    double inkLeft = 0, inkRight = 0;  // ink extent along the line, mm (0, 0 for blanks)
    bool ink = false;
};

Matrix2d translation(double dx, double dy) { return Matrix2d(1, 0, 0, 1, dx, dy); }

// The glyph of code at height h, as the text's font or a fallback font draws it.
PlacedGlyph makeGlyph(wchar_t code, const TextParam& param, const std::shared_ptr<FontEntity>& font) {
    PlacedGlyph g{CharBasePath(code)};
    GlyphOutline outline;
    bool found = font->glyph(static_cast<uint32_t>(code), outline);
    if (!found && font->kind() == kFontTrueType) {
        if (auto other = FontMgr::instance()->fallbackFont(static_cast<uint32_t>(code)))
            found = other->glyph(static_cast<uint32_t>(code), outline);
    }
    const double h = param.charHeight;
    const double sx = h * param.charWidthScale;
    if (!found) {
        g.advance = kBlankAdvance * sx;
        return g;
    }
    g.chr.paths = std::move(outline.paths);
    double lo = 1e300, hi = -1e300;
    for (auto& path : g.chr.paths) {
        for (auto& p : path) {
            p.x *= sx;
            p.y *= h;
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    }
    g.advance = outline.advance * sx;
    if (hi >= lo) {
        g.ink = true;
        g.inkLeft = lo;
        g.inkRight = hi;
    }
    return g;
}

// Pen advance from one character's origin to the next one's.
double stepAfter(const PlacedGlyph& cur, const PlacedGlyph& next, const TextParam& p) {
    const double h = p.charHeight * p.charWidthScale;
    switch (p.spaceType) {
    case kCharSpaceEdge:
        if (cur.ink && next.ink) return cur.inkRight - next.inkLeft + p.charSpace;
        break;
    case kCharSpaceCenter:
        if (cur.ink && next.ink)
            return (cur.inkLeft + cur.inkRight) / 2 - (next.inkLeft + next.inkRight) / 2 + p.charSpace;
        break;
    default: break;
    }
    const double advance = (p.styleFlags & TextParam::kStyleEqualWidth) ? h : cur.advance;
    return advance + p.charSpace;
}

// Box point for an alignment: fractions of width and height from the lower left corner.
void anchorOf(CharAlignType a, double& fx, double& fy) {
    switch (a) {
    case kAlignLeft: fx = 0, fy = 0.5; break;
    case kAlignTop: fx = 0.5, fy = 1; break;
    case kAlignBottom: fx = 0.5, fy = 0; break;
    case kAlignRight: fx = 1, fy = 0.5; break;
    case kAlignTopLeft: fx = 0, fy = 1; break;
    case kAlignTopRight: fx = 1, fy = 1; break;
    case kAlignBottomLeft: fx = 0, fy = 0; break;
    case kAlignBottomRight: fx = 1, fy = 0; break;
    default: fx = 0.5, fy = 0.5; break;
    }
}

// Lays each glyph of one line along the arc: each character's foot at its angle, its up
// direction radial (outwards when clockwise, inwards otherwise).
void placeOnArc(LineBasePaths& line, const std::vector<double>& widths, const TextParam& tp, const PathTextParam& pp) {
    const size_t n = line.chars.size();
    if (n == 0 || pp.radius <= 0) return;
    const bool cw = (pp.pathFlags & PathTextParam::kClockwise) != 0;
    const bool inside = (pp.pathFlags & PathTextParam::kInside) != 0;
    const double dir = cw ? -1.0 : 1.0;
    const double h = tp.charHeight;
    // The circle the baseline follows.
    double r = pp.radius;
    if (inside) r += cw ? -h : h;
    double total = 0;
    for (double w : widths) total += w;
    double acc = 0;
    for (size_t i = 0; i < n; ++i) {
        double thetaDeg;
        if (pp.pathFlags & PathTextParam::kFixedRange) {
            thetaDeg = pp.startAngle + dir * pp.angleRange * (double(i) + 0.5) / double(n);
        } else {
            thetaDeg = pp.startAngle + dir * (acc + widths[i] / 2) / r * 180.0 / M_PI;
        }
        acc += widths[i];
        const double t = thetaDeg * M_PI / 180.0;
        // Glyph frame: foot centre at the origin, turned so that +y is radial.
        const double turn = cw ? t - M_PI / 2 : t + M_PI / 2;
        Matrix2d m(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), pp.offsetX + r * std::cos(t),
                   pp.offsetY + r * std::sin(t));
        line.chars[i].transform(m);
    }
    (void)total;
}

}  // namespace

SdkError TextLayout::layout(const std::wstring& text, const TextParam& param, const PathTextParam& path,
                            ContentBasePaths& out) {
    std::shared_ptr<FontEntity> font = param.font ? param.font : FontMgr::instance()->getDefaultFont();
    if (!font || !font->isUsable()) return err::kNotFound;
    ContentBasePaths content;
    const double h = param.charHeight;
    const bool vertical = (param.styleFlags & TextParam::kStyleVertical) != 0;
    const bool leftToRight = (param.styleFlags & TextParam::kStyleLeftToRight) != 0;
    const bool topToBottom = (param.styleFlags & TextParam::kStyleTopToBottom) != 0;
    const bool onArc = path.isOnArc();
    const double shear = (param.styleFlags & TextParam::kStyleItalic) ? std::tan(param.italicAngle * M_PI / 180.0) : 0;

    // Lines split at '\n' ('\r' ignored).
    std::vector<std::wstring> rows(1);
    for (wchar_t c : text) {
        if (c == L'\r') continue;
        if (c == L'\n') rows.emplace_back();
        else rows.back().push_back(c);
    }
    if (onArc) {  // one arc carries one line
        std::wstring joined;
        for (size_t i = 0; i < rows.size(); ++i) joined += (i ? L" " : L"") + rows[i];
        rows.assign(1, joined);
    }

    std::vector<double> lineLengths;
    for (size_t li = 0; li < rows.size(); ++li) {
        std::wstring row = rows[li];
        if (!leftToRight) std::reverse(row.begin(), row.end());
        std::vector<PlacedGlyph> glyphs;
        glyphs.reserve(row.size());
        for (wchar_t c : row) glyphs.push_back(makeGlyph(c, param, font));
        LineBasePaths line;
        std::vector<double> widths;
        double pen = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            PlacedGlyph& g = glyphs[i];
            const double step = i + 1 < glyphs.size() ? stepAfter(g, glyphs[i + 1], param) : g.advance;
            if (shear != 0) g.chr.transform(Matrix2d(1, 0, shear, 1, 0, 0));
            if (onArc) {
                // Foot centre at the origin; the arc places it.
                const double mid = g.ink ? (g.inkLeft + g.inkRight) / 2 : g.advance / 2;
                g.chr.transform(translation(-mid, 0));
                widths.push_back(step);
            } else if (vertical) {
                // A column: characters stacked downwards, each centred on the column axis.
                const double mid = g.ink ? (g.inkLeft + g.inkRight) / 2 : g.advance / 2;
                g.chr.transform(translation(-mid, -pen));
            } else {
                g.chr.transform(translation(pen, 0));
            }
            pen += vertical && !onArc ? h + param.charSpace : step;
            line.chars.push_back(std::move(g.chr));
        }
        if (onArc) placeOnArc(line, widths, param, path);
        lineLengths.push_back(pen);
        content.lines.push_back(std::move(line));
    }

    if (!onArc) {
        // Lines (columns) one after another, then aligned against the longest one.
        double fx = 0.5, fy = 0.5;
        anchorOf(param.alignType, fx, fy);
        const double longest = *std::max_element(lineLengths.begin(), lineLengths.end());
        double columnPitch = 0;
        if (vertical) {
            for (const auto& line : content.lines)
                if (!line.bound.isEmpty()) columnPitch = std::max(columnPitch, line.bound.width);
            columnPitch = std::max(columnPitch, h * param.charWidthScale) + param.rowSpace;
        }
        for (size_t li = 0; li < content.lines.size(); ++li) {
            const double k = double(li);
            if (vertical) {
                const double dx = topToBottom ? k * columnPitch : -k * columnPitch;
                content.lines[li].transform(translation(dx, -(longest - lineLengths[li]) * fy));
            } else {
                const double dy = topToBottom ? -k * (h + param.rowSpace) : k * (h + param.rowSpace);
                content.lines[li].transform(translation((longest - lineLengths[li]) * fx, dy));
            }
        }
    }
    // The bound of everything, then the anchor of the alignment on the origin.
    content.transform(Matrix2d());
    if (!onArc && !content.bound.isEmpty()) {
        double fx = 0.5, fy = 0.5;
        anchorOf(param.alignType, fx, fy);
        const RectF2d& b = content.bound;
        content.transform(translation(-(b.x + fx * b.width), -(b.y + fy * b.height)));
    }
    out = std::move(content);
    return 0;
}
