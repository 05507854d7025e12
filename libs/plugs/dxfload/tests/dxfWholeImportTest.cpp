// A whole drawing through the importer, compared with the shapes it made when this test was
// written, point for point: lines on four layers (chains that join, lines that do not, a frozen
// layer), polylines with bulges, open and closed, circles, arcs, inserts of a block turned and
// scaled, in inches. A change made for speed must leave every shape as it was.
#include "dxfTestSupport.h"
#include "testing/shapeDigest.h"
#include "testing/testFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace dxftest;

namespace {

std::string bulgedPolyline(const std::string& layer, bool closed, const std::vector<std::array<double, 3>>& vertices) {
    Pairs p = {{0, "LWPOLYLINE"}, {8, layer}, {90, std::to_string(vertices.size())}, {70, closed ? "1" : "0"}};
    for (const auto& v : vertices) {
        p.push_back({10, num(v[0])});
        p.push_back({20, num(v[1])});
        if (v[2] != 0) p.push_back({42, num(v[2])});
    }
    return pairs(p);
}

std::string arcEntity(const std::string& layer, double cx, double cy, double r, double from, double to) {
    return pairs({{0, "ARC"}, {8, layer}, {10, num(cx)}, {20, num(cy)}, {30, "0"}, {40, num(r)}, {50, num(from)},
                  {51, num(to)}});
}

// The drawing: the same bytes on every run (integer draws, numbers written exactly).
std::string mixedDrawing() {
    std::mt19937 rng(29);
    auto coord = [&rng] { return double(rng() % 300000) / 1000.0; };
    const char* layers[] = {"0", "CUT", "MARK", "ENGRAVE"};
    std::string entities;
    double x = 0, y = 0;
    for (int i = 0; i < 12000; ++i) {
        const std::string layer = i % 997 == 5 ? "FROZEN" : layers[i / 700 % 4];
        if (i % 7 != 0) {
            x = coord(), y = coord();
        }
        const double x2 = coord(), y2 = coord();
        entities += line(layer, x, y, x2, y2);  // every seventh starts where the one before ended
        x = x2, y = y2;
        if (i % 97 == 0) {
            entities += bulgedPolyline(layer, i % 2 == 0,
                                   {{coord(), coord(), 0}, {coord(), coord(), 0.4}, {coord(), coord(), -1.2}, {coord(), coord(), 0}});
        }
        if (i % 251 == 0) entities += circle(layer, coord(), coord(), 0.5 + double(rng() % 5000) / 1000.0);
        if (i % 263 == 0) entities += arcEntity(layer, coord(), coord(), 1 + double(rng() % 3000) / 1000.0, 10, 250);
        if (i % 311 == 0) entities += insert(layer, "PAD", coord(), coord(), 1.5, 0.75, double(rng() % 360));
    }
    const std::string tables = layerTable({{"0", {0, 7}}, {"CUT", {0, 1}}, {"MARK", {0, 2}}, {"ENGRAVE", {0, 3}}, {"FROZEN", {1, 4}}});
    const std::string blocks = block("PAD", 1, 1, circle("0", 1, 1, 0.6) + line("0", 0, 1, 2, 1) + line("0", 2, 1, 2, 3));
    return drawing(entities, tables, blocks, pairs({{9, "$INSUNITS"}, {70, "1"}}));
}

}  // namespace

TEST(DxfWholeImport, MakesTheShapesItMadeBefore) {
    testing_plugins::TestFiles files;
    const std::string path = files.write("mixed.dxf", mixedDrawing());
    dxfAdapter adapter("");
    ASSERT_EQ(adapter.parser(path, nullptr), 0u);
    ASSERT_TRUE(adapter.group());
    testing_plugins::ShapeDigest digest;
    digest.add(*adapter.group());
    EXPECT_EQ(digest.shapes(), 351u);
    EXPECT_EQ(digest.points(), 306955u);
    EXPECT_EQ(digest.value(), 10837774915600089089ull);
}
