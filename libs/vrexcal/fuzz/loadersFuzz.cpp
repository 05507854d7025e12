// libFuzzer target for the correction files: both loaders, the base parameters and the point-table
// readers on the raw file, and, for a file that loads, a save and load again and every correction that
// uses its grid tables (the grid search with and without the table's index, which must agree, the grid
// solver, the nine-point corrections and the alternative fits with their corrections).
#include "vrexcal/bcdFile.h"
#include "vrexcal/calibAlg.h"
#include "vrexcal/gridIndex.h"
#include "vrexcal/vrexCal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vrexcal;

namespace {

constexpr int kLargestSide = 65;
// Points per run are few, so that a run stays short: every correction below searches the tables.
constexpr size_t kNodesPerTable = 6;  // nodes visited per table, spread over the whole table
constexpr size_t kPointsForEveryCorrection = 8;

// Saves sync their file; on a memory file system that costs next to nothing.
std::string scratchPath(const char* what) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/vrexcal_fuzz_" + std::to_string(getpid()) + "_" + what;
}

bool writeInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(tagTamselPointF a, tagTamselPointF b) { return same(a.x, b.x) && same(a.y, b.y); }

// Points that matter to a grid search: the field's centre and corners, nodes of every table, the
// midpoints of their cells' edges and centres, and a few taken from the input's last bytes.
std::vector<tagTamselPointF> probePoints(const tagLenPar& lens, const uint8_t* data, size_t size) {
    const float h = float(lens.galvoSize / 2);
    std::vector<tagTamselPointF> points = {{0, 0}, {-h, -h}, {h, h}, {-h, h}, {h, -h}};
    for (const tagStack& table : lens.stacks) {
        const size_t n = table.points.size();
        const size_t side = table.nSize > 0 ? size_t(table.nSize) : 1;
        const size_t step = n / kNodesPerTable + 1;
        for (size_t i = 0; i < n; i += step) {
            const tagCalData& p = table.points[i];
            points.push_back({p.xSet, p.ySet});
            if (i + 1 < n) points.push_back({(p.xSet + table.points[i + 1].xSet) / 2, (p.ySet + table.points[i + 1].ySet) / 2});
            if (i + side + 1 < n) {
                const tagCalData& q = table.points[i + side + 1];
                points.push_back({(p.xSet + q.xSet) / 2, (p.ySet + q.ySet) / 2});
            }
        }
    }
    for (size_t k = 0; k + 8 <= size && k < 64; k += 8) {
        tagTamselPointF p;
        std::memcpy(&p.x, data + size - 8 - k, sizeof p.x);
        std::memcpy(&p.y, data + size - 4 - k, sizeof p.y);
        points.push_back(p);
    }
    return points;
}

// The grid search must find what the scan finds, with and without the table's index.
void gridSearches(const tagLenPar& lens, const std::vector<tagTamselPointF>& points, bool solve) {
    const GridIndexes indexes = indexGrids(lens);
    for (size_t t = 0; t < lens.stacks.size(); ++t) {
        const tagStack& table = lens.stacks[t];
        for (const tagTamselPointF& q : points) {
            if (indexes[t].findCell(table, q) != GridIndex::scanCell(table, q)) __builtin_trap();
            tagTamselPointF ratioScan, devScan, ratioIndex, devIndex;
            const bool scanned = CCalibAlg::GetGridDR(lens, q, ratioScan, devScan, table);
            const bool indexed = CCalibAlg::GetGridDR(lens, q, ratioIndex, devIndex, table, indexes[t]);
            if (scanned != indexed || (scanned && (!same(ratioScan, ratioIndex) || !same(devScan, devIndex))))
                __builtin_trap();
        }
        tagStkMVLCoef coef;
        if (solve) CCalibAlg::MVLSolve(lens, int(t), coef);
    }
}

void corrections(const tagLenPar& lens, const std::vector<tagTamselPointF>& points, bool solve) {
    gridSearches(lens, points, solve);
    const GridIndexes indexes = indexGrids(lens);
    VrexCal cal;
    tagLenPar fits = lens;
    const bool fitted[] = {CCalibAlg::MVLSMCoef2(fits), CCalibAlg::MVLSMCoef6(fits), CCalibAlg::MVLSMCoef12(fits),
                           CCalibAlg::MVLSMCoef18(fits)};
    (void)fitted;
    for (size_t i = 0; i < points.size(); ++i) {
        const tagTamselPointF& p = points[i];
        tagTamselPointF out, again;
        const bool scanned = CCalibAlg::CalibLSM(lens, p, out);
        const bool indexed = CCalibAlg::CalibLSM(lens, p, again, indexes);
        if (scanned != indexed || (scanned && !same(out, again))) __builtin_trap();
        if (i >= kPointsForEveryCorrection) continue;
        CCalibAlg::CalibPoint2_new(lens, p, out);
        CCalibAlg::CalibManual(lens, p, out);
        cal.CalibPoint(lens, p, out);
        const tagLenPar* records[] = {&lens, &fits};
        for (const tagLenPar* rec : records) {
            CCalibAlg::CalibPoint2(*rec, p, out);
            CCalibAlg::CalibPoint6(*rec, p, out);
            CCalibAlg::CalibPoint12(*rec, p, out);
            CCalibAlg::CalibPoint14(*rec, p, out);
            CCalibAlg::CalibPoint18(*rec, p, out);
        }
    }
}

// The readers that take a path: base parameters, every grid table, the nine points, both equal-scale axes.
void pointTables(const char* path, size_t tables) {
    VrexCal cal;
    double galvoSize = 0, calibSize = 0;
    int32_t count = 0;
    cal.getBasePara(path, galvoSize, calibSize, count);
    static std::vector<tagCalData> pts(size_t(kLargestSide) * kLargestSide);
    for (int32_t row = -1; row <= int32_t(tables); ++row) {
        int32_t side = row < 0 ? 3 : kLargestSide;
        cal.getCalibPnts(path, row, side, pts.data());
    }
    tagTamselPointF pairs[kLineTableSize];
    for (int32_t axis = 0; axis < 2; ++axis) {
        int32_t room = kLineTableSize;
        cal.getEqualPnts(path, axis, room, pairs);
    }
}

// A table of n x n points over the field, measured with a barrel distortion of a few tenths of a mm.
tagStack distortedTable(int n, float side) {
    tagStack t;
    t.nSize = n;
    t.bEnable = 1;
    const float h = side / 2, w = side / float(n - 1);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float x = -h + c * w, y = h - r * w;
            const float k = 3e-5f * (x * x + y * y) / side;
            t.points.push_back({x, y, x * (1 - k), y * (1 - k)});
        }
    }
    return t;
}

// Seed files: binary files with the nine points and none, one or two grid tables of the sizes in
// use, and text files with nine points, a grid section and equal-scale lines.
void writeSeeds(const std::string& folder) {
    int written = 0;
    auto binary = [&](std::vector<int> sides) {
        tagLenPar lens;
        for (int i = 0; i < 9; ++i) {
            const float x = float(i % 3 - 1) * 40, y = float(1 - i / 3) * 40;
            lens.corTerms.cal3[i] = {x, y, x * 1.001f, y * 0.999f};
        }
        CCalibAlg::MVLSMCoef(lens);
        for (int side : sides) lens.stacks.push_back(distortedTable(side, 80));
        const std::string file = folder + "/seed" + std::to_string(written++) + ".bcd";
        if (!CBcdFile::SaveBcdFile(file.c_str(), lens)) std::abort();
    };
    binary({});
    binary({5});
    binary({9, 17});
    binary({65});
    binary({25, 33});
    std::string text = "[CalCoefs]\nValSize=100\nResolution=65535\n[Cal3]\n";
    for (int i = 0; i < 9; ++i) {
        const int x = (i % 3 - 1) * 40, y = (1 - i / 3) * 40;
        text += "PNT" + std::to_string(i) + "=" + std::to_string(x) + " " + std::to_string(y) + " " +
                std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    text += "[Cal5]\n";
    for (int i = 0; i < 25; ++i) {
        const int x = (i % 5 - 2) * 20, y = (2 - i / 5) * 20;
        text += "PNT" + std::to_string(i) + "=" + std::to_string(x) + " " + std::to_string(y) + " " +
                std::to_string(x + 1) + " " + std::to_string(y) + "\n";
    }
    text += "[LineX]\nNum=3\nPNT0=-50 -50.2 1\nPNT1=0 0 1\nPNT2=50 50.3 1\n";
    const std::string file = folder + "/seed" + std::to_string(written) + ".cor";
    if (!writeInput(file, reinterpret_cast<const uint8_t*>(text.data()), text.size())) std::abort();
}

}  // namespace

// With FUZZ_SEEDS naming a folder, writes the seed files there and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("FUZZ_SEEDS")) {
        writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = scratchPath("input");
    static const std::string saved = scratchPath("saved");
    if (!writeInput(input, data, size)) return 0;

    double galvoSize = 0, calibSize = 0;
    int32_t count = 0;
    CBcdFile::GetBasePara(input.c_str(), galvoSize, calibSize, count);

    tagLenPar text;
    if (CBcdFile::LoadCorFile(input.c_str(), text)) corrections(text, probePoints(text, data, size), true);

    tagLenPar lens;
    if (CBcdFile::LoadBcdFile(input.c_str(), lens)) {
        if (!CBcdFile::SaveBcdFile(saved.c_str(), lens)) __builtin_trap();
        tagLenPar again;
        if (!CBcdFile::LoadBcdFile(saved.c_str(), again)) __builtin_trap();
        if (again.stacks.size() != lens.stacks.size()) __builtin_trap();
        pointTables(input.c_str(), lens.stacks.size());
        const std::vector<tagTamselPointF> points = probePoints(lens, data, size);
        corrections(lens, points, true);
        // The same tables under plain terms, so that a file's unusable fit does not stop every
        // correction before it reaches the tables.
        tagLenPar plain = lens;
        plain.corTerms = tagCorTerms{};
        corrections(plain, points, false);
    }
    return 0;
}
