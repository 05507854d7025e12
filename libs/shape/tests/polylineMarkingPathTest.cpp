// A polyline that marks exactly its paths keeps its points once: whatever is done to it, its
// paths and its marking path must read as if each had its own copy.
#include "shapeTestSupport.h"

#include "param/seriObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace shape_test;

namespace {

// What the polyline should hold, kept apart from it.
struct Model {
    PathsF2d paths;
    bool closed = false;
    Matrix2d matrix;
    uint8_t pen = 0;
};

void mapAll(PathsF2d& paths, const Matrix2d& m) {
    for (auto& path : paths) {
        for (auto& p : path) {
            const double x = p.x;
            p.x = m.m11 * x + m.m21 * p.y + m.dx;
            p.y = m.m12 * x + m.m22 * p.y + m.dy;
        }
    }
}

// The marking path of an unfilled polyline: its paths, closed where asked, through its
// matrix, under its pen.
MultiPathsF2d markingPathOf(const Model& m) {
    PathsF2d out = m.paths;
    if (m.closed) {
        for (auto& p : out) {
            const bool ends = p.size() >= 3 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= kShapeTolerance;
            if (p.size() >= 3 && p.type == 1 && !ends) p.push_back(p.front());
        }
    }
    mapAll(out, m.matrix);
    out.attribute = m.pen;
    MultiPathsF2d all;
    if (!out.empty()) all.push_back(out);
    return all;
}

// Paths as numbers (attribute, then each path's kind, size and points), to compare within a
// rounding of the transforms.
std::vector<double> numbers(const PathsF2d& paths) {
    std::vector<double> out{double(paths.attribute)};
    for (const auto& p : paths) {
        out.push_back(p.type);
        out.push_back(double(p.size()));
        for (const auto& q : p) out.insert(out.end(), {q.x, q.y});
    }
    return out;
}

std::vector<double> numbers(const MultiPathsF2d& all) {
    std::vector<double> out{double(all.size())};
    for (const auto& paths : all) {
        const auto n = numbers(paths);
        out.insert(out.end(), n.begin(), n.end());
    }
    return out;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], 1e-9) << what << " at " << i;
}

PathsF2d twoPaths(double shift, uint8_t attribute = 0) {
    PathsF2d paths{points({{0 + shift, 0}, {4 + shift, 0}, {4 + shift, 3}}),
                   points({{10 + shift, 10}, {12 + shift, 10}, {12 + shift, 12}, {10 + shift, 12}, {10 + shift, 10}})};
    paths[1].type = 1;
    paths.attribute = attribute;
    return paths;
}

std::string savedText(const ShapeEntity& s) {
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(s.save(o), 0u);
    return o.stringfy();
}

struct Step {
    const char* what;
    std::function<void(PolylineEntity&, Model&)> apply;
};

}  // namespace

TEST(PolylineMarkingPath, PathsAndMarkingPathStayApartInEffect) {
    const Step steps[] = {
        {"pen", [](PolylineEntity& e, Model& m) { e.setPenNo(3), m.pen = 3; }},
        {"move",
         [](PolylineEntity& e, Model& m) {
             e.translate(2, -1);
             mapAll(m.paths, Matrix2d(1, 0, 0, 1, 2, -1));
         }},
        {"rotate",
         [](PolylineEntity& e, Model& m) {
             const double s = std::sin(0.5), c = std::cos(0.5);
             e.rotate(1, 1, s, c);
             Matrix2d r;
             mapAll(m.paths, Matrix2d::rotateEx(r, 1, 1, s, c));
         }},
        {"new paths", [](PolylineEntity& e, Model& m) { e.changePaths(m.paths = twoPaths(20)); }},
        {"paths with their own attribute", [](PolylineEntity& e, Model& m) { e.changePaths(m.paths = twoPaths(-5, 7)); }},
        {"closed", [](PolylineEntity& e, Model& m) { e.setClosed(m.closed = true); }},
        {"open again", [](PolylineEntity& e, Model& m) { e.setClosed(m.closed = false); }},
        {"matrix", [](PolylineEntity& e, Model& m) { e.setMatrix(m.matrix = Matrix2d(2, 0, 0, 2, 1, 1)); }},
        {"no matrix", [](PolylineEntity& e, Model& m) { e.setMatrix(m.matrix = Matrix2d()); }},
        {"pen back", [](PolylineEntity& e, Model& m) { e.setPenNo(0), m.pen = 0; }},
        {"load",
         [](PolylineEntity& e, Model& m) {
             PolylineEntity other("other");
             other.changePaths(m.paths = twoPaths(40));
             other.generateLogicPath();
             SeriObject o(utils::JsonLoad{});
             ASSERT_EQ(o.parser(savedText(other)), 0u);
             ASSERT_EQ(e.load(o), 0u);
             m.closed = false, m.matrix = Matrix2d(), m.pen = 0;
         }},
    };
    // Each step alone after a first generation, and all of them one after another.
    std::vector<std::vector<const Step*>> runs;
    for (const Step& s : steps) runs.push_back({&s});
    runs.emplace_back();
    for (const Step& s : steps) runs.back().push_back(&s);

    for (const auto& run : runs) {
        PolylineEntity e("line");
        Model m;
        e.changePaths(m.paths = twoPaths(0));
        ASSERT_EQ(e.generateLogicPath(), 0u);
        std::string trace;
        for (const Step* s : run) {
            trace += std::string(s->what) + "; ";
            SCOPED_TRACE(trace);
            const MultiPathsF2d markedBefore = markingPathOf(m);
            const bool takesEffectAtOnce = std::string(s->what) == "move" || std::string(s->what) == "rotate" ||
                                           std::string(s->what).rfind("pen", 0) == 0;
            s->apply(e, m);
            expectNear(numbers(e.paths()), numbers(m.paths), "paths after the change");
            // Moves and pens reach the marking path at once; other changes wait for the next
            // generation, the marking path keeping the points it was made from.
            if (takesEffectAtOnce) {
                expectNear(numbers(e.logicPath()), numbers(markingPathOf(m)), "marking path at once");
            } else if (std::string(s->what) != "load") {
                expectNear(numbers(e.logicPath()), numbers(markedBefore), "marking path until generated");
            }
            ASSERT_EQ(e.generateLogicPath(), 0u);
            expectNear(numbers(e.paths()), numbers(m.paths), "paths after generation");
            expectNear(numbers(e.logicPath()), numbers(markingPathOf(m)), "marking path after generation");
            // A copy reads the same, and a change to it leaves this one alone.
            auto copy = std::static_pointer_cast<PolylineEntity>(e.clone(true));
            copy->translate(100, 0);
            copy->setPenNo(9);
            copy->changePaths(PathsF2d{});
            copy->generateLogicPath();
            expectNear(numbers(e.paths()), numbers(m.paths), "paths after a copy changed");
            expectNear(numbers(e.logicPath()), numbers(markingPathOf(m)), "marking path after a copy changed");
            EXPECT_EQ(e.isClosed(), m.closed);
            // A copy closed or opened leaves this one as it was, and the other way round.
            auto closing = std::static_pointer_cast<PolylineEntity>(e.clone(true));
            EXPECT_EQ(closing->isClosed(), m.closed) << "the copy";
            closing->setClosed(!m.closed);
            EXPECT_EQ(e.isClosed(), m.closed) << "after the copy was closed or opened";
            e.setClosed(!m.closed);
            EXPECT_EQ(closing->isClosed(), !m.closed) << "the copy, after this one was closed or opened";
            e.setClosed(m.closed);
            ASSERT_EQ(e.generateLogicPath(), 0u);
            // What is saved reads back as the paths, closed or not.
            PolylineEntity reread;
            SeriObject o(utils::JsonLoad{});
            ASSERT_EQ(o.parser(savedText(e)), 0u);
            ASSERT_EQ(reread.load(o), 0u);
            expectNear(numbers(reread.paths()), numbers(m.paths), "paths saved and read back");
            EXPECT_EQ(reread.isClosed(), m.closed) << "saved and read back";
        }
    }
}

// A layer of a hundred thousand pads is as many polylines: one adds to the shape's own fields
// no more than the pointer to paths it keeps apart (its flags sit in the room the shape's last
// fields leave), so that with its shared count it is a heap block of 208 bytes, not 224.
TEST(PolylineMarkingPath, APolylineAddsOnlyAPointerToTheShape) {
    EXPECT_LE(sizeof(PolylineEntity), sizeof(ShapeEntity) + sizeof(void*));
}

TEST(PolylineMarkingPath, AFillTakesTheMarkingPathAndGivesItBack) {
    PolylineEntity e("square");
    PathsF2d square{points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})};
    e.changePaths(square);
    ASSERT_EQ(e.generateLogicPath(), 0u);
    FillParam fill = e.getFillParam();
    fill.layer[0].enabled = true;
    fill.layer[0].fillSpace = 1.0;
    e.setFillParam(fill);
    ASSERT_EQ(e.generateLogicPath(), 0u);
    size_t marked = 0;
    for (const auto& group : e.logicPath()) marked += group.size();
    EXPECT_GT(marked, 5u) << "the fill's lines are marked";
    expectNear(numbers(e.paths()), numbers(square), "the outline under a fill");
    fill.layer[0].enabled = false;
    e.setFillParam(fill);
    ASSERT_EQ(e.generateLogicPath(), 0u);
    expectNear(numbers(e.logicPath()), numbers(MultiPathsF2d{square}), "the outline alone again");
    expectNear(numbers(e.paths()), numbers(square), "the outline");
}
