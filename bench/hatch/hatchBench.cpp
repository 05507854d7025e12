// Hatch fill of a 100 mm disc at 0.01 mm and of 2,000 letters of text at 0.02 mm: lines per
// second and peak heap of this library, then shapely (GEOS) cutting the same scan lines with
// the same region, timed in a child process of the same run. Then the output bound: fills
// near it (peak heap against the byte bound) and past it (how fast they are refused).
#include "shape/circleEntity.h"
#include "shape/fontMgr.h"
#include "shape/hatchFill.h"
#include "shape/textEntity.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

// Heap in use and its peak, so that the fill's own peak can be read off.
static std::atomic<size_t> g_inUse{0};
// Raised by operator new and set back to the current level before each measured fill; operator
// delete leaves it alone.
static std::atomic<size_t> g_peak{0};

// Replaces the global operator for the whole program, so containers inside the library are counted
// too; direct malloc calls are not. The usable size is counted rather than the requested one,
// because operator delete can ask for the same figure again. A request for 0 bytes becomes 1,
// since malloc(0) may return null and would look like a lack of memory.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const size_t now = g_inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_peak.load();
    // A failed exchange loads the current peak into the local variable, so the empty loop retries
    // only while this thread's figure is still the higher one.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    // The size has to be read before free, after which the pointer may no longer be queried.
    g_inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kRuns = 5;         // best of
constexpr int kLetters = 2000;
constexpr int kLettersPerRow = 50;

// One measured fill: lines counts output paths, length is their total in mm, and peakBytes is the
// heap growth above the level before the fill.
struct Result {
    size_t lines = 0;
    double length = 0;
    double seconds = 0;
    size_t peakBytes = 0;
};

// Keeps the shortest time and the highest peak of the runs, which may come from different runs.
// Lines and length are tallied anew each time, so they describe the last run. An error ends the
// program, because the comparison would have no figures.
Result fillOnce(const PathsF2d& outline, const FillParam& fill) {
    Result best;
    best.seconds = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const size_t base = g_inUse.load();
        // Starting the peak at the present level makes peak minus base the growth during this
        // fill, output included. The previous run's output is already freed, as it lives inside
        // the loop body.
        g_peak.store(base);
        MultiPathsF2d out;
        const auto t0 = std::chrono::steady_clock::now();
        const SdkError e = HatchFill::generate({outline}, fill, out);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (e) {
            std::printf("fill failed: 0x%08x\n", e);
            std::exit(1);
        }
        best.peakBytes = std::max(best.peakBytes, g_peak.load() - base);
        best.seconds = std::min(best.seconds, s);
        best.lines = 0;
        best.length = 0;
        for (const auto& g : out) {
            for (const auto& p : g) {
                ++best.lines;
                for (size_t k = 1; k < p.size(); ++k) best.length += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
            }
        }
    }
    return best;
}

// ran stays false unless the child process delivered all four numbers; the other fields mean
// nothing until then.
struct Geos {
    bool ran = false;
    size_t pieces = 0;
    double length = 0, seconds = 0, rssGrowthMb = 0;
};

// The same region (even-odd over the rings) and the same full scan lines, cut by GEOS.
Geos geosCut(const PathsF2d& outline, double angle, double spacing, int runs) {
    Geos g;
#ifdef HATCH_BENCH_PYTHON
    PathsF2d lines;
    if (HatchFill::scanLines(outline, angle, spacing, false, lines)) return g;
    // mkstemp writes the final name over the X's, so this must be a writable array; the script and
    // the removal below use the changed name.
    char name[] = "/tmp/hatchBenchXXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return g;
    FILE* f = fdopen(fd, "w");
    std::fprintf(f, "%zu\n", outline.size());
    for (const auto& p : outline) {
        std::fprintf(f, "%zu", p.size());
        // 17 significant digits bring a double back exactly, so GEOS cuts the very same
        // coordinates.
        for (const auto& q : p) std::fprintf(f, " %.17g %.17g", q.x, q.y);
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "%zu\n", lines.size());
    for (const auto& p : lines) std::fprintf(f, "%.17g %.17g %.17g %.17g\n", p[0].x, p[0].y, p[1].x, p[1].y);
    // Closing flushes the buffer before the child opens the file.
    std::fclose(f);
    // The script joins the rings pairwise by symmetric difference, which gives the even-odd
    // region: 5 rings become 3, then 2, then 1. Only the intersection is timed, not the parsing or
    // the joining. Memory growth is the rise of the process's peak, so it reads 0 if the cut stays
    // under the peak reached while building. The program sits in single quotes for the shell and
    // must therefore contain none itself.
    const std::string script =
        std::string(HATCH_BENCH_PYTHON) +
        " -c 'import sys, time, resource\n"
        "from shapely.geometry import Polygon, MultiLineString\n"
        "t = open(sys.argv[1]).read().split(); i = 0\n"
        "n = int(t[i]); i += 1; polys = []\n"
        "for _ in range(n):\n"
        "    m = int(t[i]); v = [float(x) for x in t[i + 1:i + 1 + 2 * m]]; i += 1 + 2 * m\n"
        "    polys.append(Polygon(list(zip(v[0::2], v[1::2]))))\n"
        "while len(polys) > 1:\n"
        "    polys = [polys[j].symmetric_difference(polys[j + 1]) if j + 1 < len(polys) else polys[j]"
        " for j in range(0, len(polys), 2)]\n"
        "region = polys[0]\n"
        "k = int(t[i]); v = [float(x) for x in t[i + 1:i + 1 + 4 * k]]\n"
        "lines = MultiLineString([((v[j], v[j + 1]), (v[j + 2], v[j + 3])) for j in range(0, len(v), 4)])\n"
        "rss = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
        "best = 1e9\n"
        "for _ in range(int(sys.argv[2])):\n"
        "    t0 = time.perf_counter(); cut = region.intersection(lines); best = min(best, time.perf_counter() - t0)\n"
        "pieces = len(cut.geoms) if hasattr(cut, \"geoms\") else 1\n"
        "grow = (resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - rss) / 1024.0\n"
        "print(\"%d %.12g %.9g %.3f\" % (pieces, cut.length, best, grow))\n"
        "' " +
        name + " " + std::to_string(runs) + " 2>/dev/null";
    FILE* pipe = popen(script.c_str(), "r");
    if (pipe) {
        // Without a working Python or shapely the pipe holds no numbers, so the match count is not
        // 4 and the report says not available.
        g.ran = std::fscanf(pipe, "%zu %lf %lf %lf", &g.pieces, &g.length, &g.seconds, &g.rssGrowthMb) == 4;
        pclose(pipe);
    }
    std::remove(name);
#else
    (void)outline, (void)angle, (void)spacing, (void)runs;
#endif
    return g;
}

// Sets up layer 0 alone, with crossing, even spacing, outlines and offsets off, so that only the
// plain scan lines remain to compare with GEOS.
FillParam lineFill(uint8_t type, double spacing, double angle) {
    FillParam fill;
    fill.layer[0].enabled = true;
    fill.layer[0].fillType = type;
    fill.layer[0].fillSpace = spacing;
    fill.layer[0].fillAngle = angle;
    fill.layer[0].caclAsOne = true;
    fill.layer[0].outlineOffset = 0;
    fill.layer[0].startOffset = fill.layer[0].endOffset = 0;
    fill.layer[0].enableCrossFill = fill.layer[0].enableFillEvenly = fill.layer[0].enableOutline = false;
    return fill;
}

void report(const char* name, const PathsF2d& outline, double spacing, double angle, int geosRuns) {
    size_t vertices = 0;
    for (const auto& p : outline) vertices += p.size();
    std::printf("\n%s: %zu outlines, %zu vertices, spacing %g mm, angle %g\n", name, outline.size(), vertices, spacing,
                angle);
    struct Pattern {
        const char* name;
        uint8_t type;
    };
    const Pattern patterns[] = {{"back and forth (1)", 1}, {"connected (3)", 3}};
    Result first;
    for (const auto& p : patterns) {
        const Result r = fillOnce(outline, lineFill(p.type, spacing, angle));
        // Type 1 serves as the reference for the GEOS comparison and for the line count. Connected
        // paths join several lines, so both patterns' rates divide this count, not their own path
        // count, by their time.
        if (p.type == 1) first = r;
        std::printf("  hatch %-20s %9zu paths %12.3f mm  %9.3f ms  %12.0f lines/s  peak heap %8.2f MB\n", p.name,
                    r.lines, r.length, r.seconds * 1e3, first.lines / r.seconds, r.peakBytes / 1048576.0);
    }
    const Geos g = geosCut(outline, angle, spacing, geosRuns);
    if (!g.ran) {
        std::printf("  shapely/GEOS: not available\n");
        return;
    }
    std::printf("  shapely/GEOS %-13s %9zu lines %12.3f mm  %9.3f ms  %12.0f lines/s  peak RSS growth %6.2f MB\n", "",
                g.pieces, g.length, g.seconds * 1e3, g.pieces / g.seconds, g.rssGrowthMb);
    // Where a line runs exactly along a horizontal edge, GEOS keeps the touching piece and
    // this fill counts the edge once (below or above); GEOS also joins pieces that meet end
    // to end where outlines touch. Lengths tell whether the same lines were cut.
    std::printf("  length differs from GEOS by %.2e relative (%zu pieces here, %zu from GEOS); speed-up %.1fx\n",
                std::fabs(g.length - first.length) / g.length, first.lines, g.pieces, g.seconds / first.seconds);
}

// A comb of teeth on a bar: each line through the teeth crosses two edges per tooth.
PathsF2d comb(size_t teeth, double height) {
    // Teeth are as wide as the gaps. With 250,000 teeth the bar is 5,000 mm long and the ring has
    // 2 + 4 × 250,000 + 1 = 1,000,003 points.
    const double width = 0.01, pitch = 0.02;
    PathF2d p;
    p.push_back({0, -1});
    p.push_back({teeth * pitch, -1});
    // Teeth are added from right to left, since the bar's lower edge was drawn to the right and
    // the ring has to come back. Testing before the decrement lets the unsigned counter end after
    // tooth 0.
    for (size_t k = teeth; k-- > 0;) {
        const double x0 = k * pitch, x1 = x0 + width;
        p.push_back({x1, 0});
        p.push_back({x1, height});
        p.push_back({x0, height});
        p.push_back({x0, 0});
    }
    p.push_back(p.front());
    return PathsF2d{p};
}

void boundReport() {
    std::printf("\noutput bound: %llu pieces, %.0f MB\n", static_cast<unsigned long long>(HatchFill::kMaxPieces),
                HatchFill::kMaxBytes / 1048576.0);
    PathF2d square;
    for (PointF2d p : {PointF2d{0, 0}, PointF2d{10, 0}, PointF2d{10, 10}, PointF2d{0, 10}, PointF2d{0, 0}})
        square.push_back(p);
    struct Case {
        const char* name;
        PathsF2d outline;
        double spacing;
        bool cross;
    };
    // The counts follow from height over spacing: 9.5 / 0.05 is 190 lines, each crossing two edges
    // on 250,000 teeth, so 190 × 500,000 = 9.5e7 crossings. For the square, 10 mm over 10 / 6e6
    // gives 6e6 lines, and crossing doubles them.
    const Case cases[] = {
        {"10 mm square, 6e6 lines", PathsF2d{square}, 10.0 / 6e6, false},
        {"10 mm square, 6e6 lines crossed by 6e6", PathsF2d{square}, 10.0 / 6e6, true},
        {"10 mm square, 9e6 lines", PathsF2d{square}, 10.0 / 9e6, false},
        {"1e6-vertex comb at 0.0011 mm (4.3e9 crossings)", comb(250000, 9.5), 0.0011, false},
        {"1e6-vertex comb at 0.05 mm (9.5e7 crossings)", comb(250000, 9.5), 0.05, false},
        {"1e6-vertex comb at 0.5 mm (9.5e6 crossings)", comb(250000, 9.5), 0.5, false},
    };
    for (const Case& c : cases) {
        FillParam fill = lineFill(2, c.spacing, 0);
        fill.layer[0].enableCrossFill = c.cross;
        const size_t base = g_inUse.load();
        g_peak.store(base);
        MultiPathsF2d out;
        const auto t0 = std::chrono::steady_clock::now();
        // Unlike in fillOnce an error does not end the program: a refusal is a result here, and
        // its time and peak are printed like those of a fill.
        const SdkError e = HatchFill::generate({c.outline}, fill, out);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        size_t paths = 0;
        for (const auto& g : out) paths += g.size();
        std::printf("  %-48s %s %9zu paths  %9.3f ms  peak heap %8.2f MB\n", c.name,
                    e == 0 ? "filled " : e == err::kOutOfRange ? "refused" : "failed ", paths, s * 1e3,
                    (g_peak.load() - base) / 1048576.0);
    }
}

}  // namespace

int main() {
    boundReport();
    CircleEntity disc;
    disc.setCenter({0, 0});
    disc.setRadius(50);
    PathsF2d discOutline;
    // The path must be generated before its outline is read; || keeps that order and stops at the
    // first nonzero error code.
    if (disc.generateLogicPath() || disc.getOutline(discOutline)) return 1;
    report("100 mm disc", discOutline, 0.01, 0, 3);

    auto font = FontMgr::instance()->getDefaultFont();
    if (!font) {
        std::printf("\nno font: text left out\n");
        return 0;
    }
    // 23 characters do not divide the 50 of a row, so rows start differently: the second begins at
    // index 50 % 23 = 4, the O.
    const std::wstring alphabet = L"ABDEOPQRabdegopq0689&%@";
    std::wstring content;
    for (int i = 0; i < kLetters; ++i) {
        // Breaks the text into 40 rows of 50; the test for i > 0 avoids an empty first row.
        if (i > 0 && i % kLettersPerRow == 0) content += L'\n';
        content += alphabet[i % alphabet.size()];
    }
    TextEntity text("bench", content);
    TextParam param;
    param.font = font;
    param.charHeight = 2.0f;
    text.setTextParam(param);
    PathsF2d textOutline;
    if (text.generateLogicPath() || text.getOutline(textOutline)) return 1;
    report("2,000 letters of text (2 mm high)", textOutline, 0.02, 0, 1);
    // Turned, no line runs along a flat edge of the letters.
    report("2,000 letters of text (2 mm high), turned", textOutline, 0.02, 7, 1);
    return 0;
}
