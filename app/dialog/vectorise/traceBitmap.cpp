// potrace on a toolkit image and the SVG backend of the tracing driver.
#include "traceBitmap.h"

#include <potracelib.h>

#include <QByteArray>

#include <climits>
#include <vector>

namespace {

// Turns an image into a one-bit-per-pixel bitmap, lets potrace trace it and writes the curves as
// SVG text. trace() hands the rows over bottom first, so the curves have their origin at the
// bottom left, and point() flips y back while the text is written. Between the two steps the
// Outline carries the potrace state together with the picture's size, whose height the flip needs.
constexpr int kWordBits = int(sizeof(potrace_word) * CHAR_BIT);
// A pixel is black at or below this sum of red, green and blue (half of 3 x 255).
constexpr int kBlackSumLimit = 382;

bool isBlack(QRgb p)
{
    // Tested before the colours: a fully transparent pixel often holds 0 in all its channels and
    // would pass the sum test as black.
    if (qAlpha(p) < 128)
        return false;
    return qRed(p) + qGreen(p) + qBlue(p) <= kBlackSumLimit;
}

QByteArray number(double v)
{
    // Locale-independent: the application runs with the user's numeric locale.
    QByteArray text = QByteArray::number(v, 'f', 3);
    // With three decimals a point precedes the zeros, so the loop cannot eat into the whole part:
    // 12.500 becomes 12.5, and 100.000 stops at "100." before the point goes.
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A tiny negative such as -0.0004 is printed as -0.000 and stripped to -0.
    if (text == "-0")
        text = "0";
    return text;
}

// potrace's y axis points up; SVG's points down.
QByteArray point(const potrace_dpoint_t& p, int height)
{
    return number(p.x) + ' ' + number(height - p.y);
}

void appendCurve(QByteArray& d, const potrace_curve_t& curve, int height)
{
    if (curve.n <= 0)
        return;
    // A potrace curve is closed and stores no start point: the first segment begins where the last
    // one ends.
    d += 'M' + point(curve.c[curve.n - 1][2], height);
    for (int i = 0; i < curve.n; ++i) {
        if (curve.tag[i] == POTRACE_CURVETO) {
            d += " C" + point(curve.c[i][0], height) + ' ' + point(curve.c[i][1], height) + ' ' +
                 point(curve.c[i][2], height);
        } else {
            // A corner segment: straight to the vertex in c[i][1], then straight to the end point
            // in c[i][2]. Its c[i][0] holds nothing to draw.
            d += " L" + point(curve.c[i][1], height) + " L" + point(curve.c[i][2], height);
        }
    }
    d += " Z";
}

// Each path with its holes as one element; islands inside the holes follow as paths of their own.
void appendPaths(QByteArray& svg, const potrace_path_t* list, int height)
{
    for (const potrace_path_t* p = list; p != nullptr; p = p->sibling) {
        QByteArray d;
        appendCurve(d, p->curve, height);
        // The holes stay open under SVG's default nonzero fill because potrace runs them in the
        // opposite direction to the outer outline.
        for (const potrace_path_t* hole = p->childlist; hole != nullptr; hole = hole->sibling) {
            d += ' ';
            appendCurve(d, hole->curve, height);
        }
        svg += "<path d=\"" + d + "\"/>\n";
        for (const potrace_path_t* hole = p->childlist; hole != nullptr; hole = hole->sibling)
            appendPaths(svg, hole->childlist, height);
    }
}

}  // namespace

bool TraceBitmap::trace(const QImage& picture, Outline& outline)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // Rounded up to whole words: with 64-bit words, 65 pixels take 2.
    const int wordsPerLine = (w + kWordBits - 1) / kWordBits;
    // Zero is white, so the loop only sets black bits and the padding past the right edge stays
    // white.
    std::vector<potrace_word> map(size_t(wordsPerLine) * size_t(h), 0);
    // potrace's row 0 is the bottom row of the picture.
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(h - 1 - y));
        potrace_word* row = map.data() + size_t(y) * size_t(wordsPerLine);
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel is the highest bit of its word: with 64-bit words, x = 66 is bit
            // 61 of word 1.
            if (isBlack(line[x]))
                row[x / kWordBits] |= potrace_word(1) << (kWordBits - 1 - x % kWordBits);
        }
    }
    potrace_bitmap_t bitmap;
    bitmap.w = w;
    bitmap.h = h;
    bitmap.dy = wordsPerLine;
    // Borrowed, not copied: the vector must stay alive and unresized until potrace_trace()
    // returns.
    bitmap.map = map.data();

    std::unique_ptr<potrace_param_t, void (*)(potrace_param_t*)> param(potrace_param_default(),
                                                                       &potrace_param_free);
    if (!param)
        return false;
    potrace_state_t* state = potrace_trace(param.get(), &bitmap);
    if (state == nullptr)
        return false;
    // An incomplete trace still returns a state. No owner holds it yet, so it is freed by hand.
    if (state->status != POTRACE_STATUS_OK) {
        potrace_state_free(state);
        return false;
    }
    outline.width = w;
    outline.height = h;
    // The deleter is given here, where potrace's header is known; copies of the Outline share the
    // state and the last one frees it.
    outline.state.reset(state, &potrace_state_free);
    return true;
}

bool TraceBitmap::writeSvg(std::FILE* out, const Outline& outline)
{
    const QByteArray w = QByteArray::number(outline.width);
    const QByteArray h = QByteArray::number(outline.height);
    QByteArray svg = "<?xml version=\"1.0\" standalone=\"no\"?>\n"
                     "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     w + "pt\" height=\"" + h + "pt\" viewBox=\"0 0 " + w + ' ' + h + "\">\n" +
                     "<g fill=\"#000000\" stroke=\"none\">\n";
    // An Outline without a state, like an all-white picture with an empty path list, gives a valid
    // page with no paths.
    if (outline.state)
        appendPaths(svg, outline.state->plist, outline.height);
    svg += "</g>\n</svg>\n";
    return std::fwrite(svg.constData(), 1, size_t(svg.size()), out) == size_t(svg.size());
}
