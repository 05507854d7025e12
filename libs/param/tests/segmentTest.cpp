// Curve segments: record forms and their failure rules, the Bezier degree and entry-count
// rules, reversing, mapping and the factories.
#include "param/arcSegment.h"
#include "param/bezierPaths.h"
#include "param/cardinalSplineSegment.h"
#include "param/lineSegment.h"
#include "param/nurbsSegment.h"
#include "param/seriObject.h"
#include "utils/errorHandle.h"

#include <gtest/gtest.h>

namespace {

using P = PointF2d;

// A text that does not parse is reported but does not stop the test; the object is returned anyway
// and the following load runs on it.
SeriObject parse(const char* text) {
    SeriObject obj(utils::JsonLoad{});
    EXPECT_EQ(obj.parser(text), 0u) << text;
    return obj;
}

// Installs a handler answering always the same and counting the calls.
class HandlerScope {
public:
    // The installed handler keeps a pointer to this object to record the codes, so the object must
    // stay where it is until its destructor removes the handler.
    explicit HandlerScope(uint32_t answer) {
        utils::ErrorHandle::instance().setErrorHandler([this, answer](SdkError code, uint32_t) {
            codes.push_back(code);
            return answer;
        });
    }
    // Clears the handler instead of restoring an earlier one, so two scopes must not be nested:
    // the end of the inner one would leave the outer without a handler.
    ~HandlerScope() { utils::ErrorHandle::instance().setErrorHandler(nullptr); }
    std::vector<SdkError> codes;
};

BezierSegment cubic(P a, P b, P c, P d) { return BezierSegment(3, a, b, c, d); }

TEST(SegmentTest, BezierDefaultRoundTrip) {
    BezierSegment seg;
    // A segment holds degree + 1 points, so the default degree 0 still has one.
    EXPECT_EQ(seg.size(), 1u);
    EXPECT_EQ(seg.data()[0], P(0, 0));
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(seg.save(obj), 0u);
    EXPECT_EQ(obj.stringfy(), R"({"type":3,"degree":0,"points":[[0.0,0.0]]})");
    // Starts with another degree and other points, so a load that skipped either would show.
    BezierSegment back(1, P(5, 5), P(6, 6), P(), P());
    ASSERT_EQ(back.load(obj), 0u);
    EXPECT_EQ(back.degree, 0u);
    EXPECT_EQ(back.data()[0], P(0, 0));
}

TEST(SegmentTest, BezierDegreeAndEntryRules) {
    HandlerScope goOn(utils::kErrorContinue);
    struct Case {
        const char* name;
        const char* record;
        SdkError code;
        uint64_t degree;  // after the load
        P p0, p1;
    };
    // A given degree wants exactly degree + 1 entries, and at most degree 3 is accepted. Without a
    // degree the entry count decides: four entries make degree 3, five are refused. A valid degree
    // without points succeeds and keeps the old points. Inside an entry, numbers are read by
    // position: [1,2,3] drops the 3, and [5] sets x and leaves y at 9.
    const Case cases[] = {
        {"degree 2, three entries", R"({"degree":2,"points":[[1,2],[3,4],[5,6]]})", 0, 2, {1, 2}, {3, 4}},
        {"degree 2, four entries", R"({"degree":2,"points":[[1,2],[3,4],[5,6],[7,8]]})", err::kParserFailed, 1,
         {9, 9}, {9, 9}},
        // Refused before it is stored: nothing may ever reach past the four points.
        {"degree 5", R"({"degree":5,"points":[[1,2],[3,4],[5,6],[7,8],[1,1],[2,2]]})", err::kParserFailed, 1,
         {9, 9}, {9, 9}},
        {"degree 7, no points", R"({"degree":7})", err::kParserFailed, 1, {9, 9}, {9, 9}},
        {"no degree, four entries", R"({"points":[[1,2],[3,4],[5,6],[7,8]]})", 0, 3, {1, 2}, {3, 4}},
        {"no degree, five entries", R"({"points":[[1,2],[3,4],[5,6],[7,8],[9,9]]})", err::kParserFailed, 1,
         {9, 9}, {9, 9}},
        {"no degree, no points", R"({})", err::kParserFailed, 1, {9, 9}, {9, 9}},
        {"degree 1, no points", R"({"degree":1})", 0, 1, {9, 9}, {9, 9}},
        {"long and short entries", R"({"degree":1,"points":[[1,2,3],[5]]})", 0, 1, {1, 2}, {5, 9}},
        {"entry not an array", R"({"degree":1,"points":[[1,2],{"x":1}]})", 0, 1, {1, 2}, {9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The nines are found in no accepted entry, so a point that still reads (9, 9) was not
        // written. Refused records must leave both the points and degree 1.
        BezierSegment seg(1, P(9, 9), P(9, 9), P(9, 9), P(9, 9));
        EXPECT_EQ(seg.load(parse(c.record)), c.code);
        EXPECT_EQ(seg.degree, c.degree);
        EXPECT_EQ(seg.points[0], c.p0);
        EXPECT_EQ(seg.points[1], c.p1);
    }
}

TEST(SegmentTest, BezierAbortStopsAtFirstFailure) {
    HandlerScope abort(utils::kErrorAbort);
    BezierSegment seg(1, P(9, 9), P(9, 9), P(), P());
    // The text "a" fails in the first entry. The abort ends the load there, so [3,4] is never
    // stored and the handler is asked only once.
    EXPECT_NE(seg.load(parse(R"({"degree":1,"points":[["a",2],[3,4]]})")), 0u);
    EXPECT_EQ(seg.points[1], P(9, 9));
    EXPECT_EQ(abort.codes.size(), 1u);
}

TEST(SegmentTest, DegreeReverseAndMapping) {
    BezierSegment seg = cubic({0, 0}, {1, 0}, {2, 0}, {3, 0});
    // A degree above 3 is ignored here and the old one stays, whereas the constructor ends the
    // process for the same value.
    seg.setDegree(4);
    EXPECT_EQ(seg.degree, 3u);
    seg.setDegree(2);
    EXPECT_EQ(seg.degree, 2u);
    EXPECT_EQ(seg.points[3], P(3, 0));  // kept, only out of use
    // Only the points in use are turned round. At degree 2, (0,0), (1,0), (2,0) become (2,0),
    // (1,0), (0,0), and (3,0) keeps its place.
    seg.reverse();
    EXPECT_EQ(seg.points[0], P(2, 0));
    EXPECT_EQ(seg.points[1], P(1, 0));
    EXPECT_EQ(seg.points[2], P(0, 0));
    EXPECT_EQ(seg.lastPoint(), P(0, 0));

    BezierSegment dot;
    dot.points[0] = P(4, 4);
    // Degree 0 is the edge case: the one point is both ends and must stay.
    dot.reverse();
    EXPECT_EQ(dot.points[0], P(4, 4));

    BezierSegment line(1, {1, 1}, {2, 2}, {7, 7}, {8, 8});
    Matrix2d m;
    m.translate(10, 0);
    // The cast to const selects the overload that returns a mapped copy and leaves line as it was.
    // Degree 1 uses two points, so only those move by 10, and points 2 and 3 are carried over
    // unmapped.
    const BezierSegment moved = static_cast<const BezierSegment&>(line).postTransform(m);
    EXPECT_EQ(line[0], P(1, 1));
    EXPECT_EQ(moved[0], P(11, 1));
    EXPECT_EQ(moved[1], P(12, 2));
    EXPECT_EQ(moved.points[2], P(7, 7));
    EXPECT_EQ(moved.points[3], P(8, 8));

    // A path runs back from its old end; a list reverses its paths too.
    BezierPath path{cubic({0, 0}, {1, 1}, {2, 2}, {3, 3}), cubic({3, 3}, {4, 4}, {5, 5}, {6, 6})};
    // The list holds its own copy of path, so reversing path next does not affect it. Otherwise
    // paths.reverse() would turn that path a second time and its first point would be (0,0)
    // instead of (6,6).
    BezierPaths paths{path, BezierPath{cubic({9, 9}, {9, 9}, {9, 9}, {10, 10})}};
    path.reverse();
    EXPECT_EQ(path[0].firstPoint(), P(6, 6));
    EXPECT_EQ(path[0].lastPoint(), P(3, 3));
    EXPECT_EQ(path[1].lastPoint(), P(0, 0));
    paths.reverse();
    EXPECT_EQ(paths[0][0].firstPoint(), P(10, 10));
    EXPECT_EQ(paths[1][0].firstPoint(), P(6, 6));
    // After the reversal paths[1][1] runs from (3,3) to (0,0). Lowering the degree keeps its first
    // point, which the mapping then takes to (13,3).
    paths.setDegree(1);
    EXPECT_EQ(paths[1][1].degree, 1u);
    paths.postTransform(m);
    EXPECT_EQ(paths[1][1].firstPoint(), P(13, 3));
}

TEST(SegmentTest, BezierPreconditionsEndTheProcess) {
    BezierSegment dot;
    // The expected texts are matched against what the dying process prints, so these checks need
    // the asserts compiled in and their conditions worded as they are.
    EXPECT_DEATH(dot.firstPoint(), "firstPoint");
    BezierSegment seg(2, {}, {}, {}, {});
    EXPECT_DEATH(seg[3], "index <= degree");
    EXPECT_DEATH(BezierSegment(4, {}, {}, {}, {}), "degree <= g_maxDegree");
}

TEST(SegmentTest, ArcRecords) {
    // What a slot holds depends on paramType. In the three-point record read in the Factories
    // test, slot 2 is the end point; here only its x is used.
    ArcSegment arc(kArcBulge);
    arc.param.slot[0] = P(1, 2);
    arc.param.slot[1] = P(3, 4);
    arc.param.slot[2].x = 0.5;
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(arc.save(obj), 0u);
    EXPECT_EQ(obj.keys(), (std::vector<std::string>{"type", "paramType", "start", "end", "bulge"}));
    // A new arc is of the three-point kind, so the load has to switch the type before it reads the
    // remaining keys.
    ArcSegment back;
    ASSERT_EQ(back.load(obj), 0u);
    EXPECT_EQ(back.paramType, kArcBulge);
    EXPECT_EQ(back.param.slot[1], P(3, 4));
    EXPECT_EQ(back.param.slot[2].x, 0.5);

    ArcSegment odd(static_cast<ArcParamType>(3));
    SeriObject written(utils::JsonSave{});
    // The type keys are already written when the unknown kind is refused, so a failed save leaves
    // a partial object behind. Callers have to check the result.
    EXPECT_EQ(odd.save(written), err::kNotSupported);
    EXPECT_EQ(written.keys(), (std::vector<std::string>{"type", "paramType"}));
    EXPECT_EQ(ArcSegment().load(parse(R"({"paramType":3})")), err::kNotSupported);
}

TEST(SegmentTest, PointListsAndNurbsWeights) {
    HandlerScope goOn(utils::kErrorContinue);
    NURBSSegment nurbs;
    nurbs.degree = 5;  // no limit here
    // The weights differ from 1 on purpose: they are not part of the record, so both points come
    // back with weight 1.0.
    nurbs.controlPoints.push_back({1, 2, 0.25});
    nurbs.controlPoints.push_back({3, 4, 4.0});
    nurbs.knots = {0, 0, 1, 1};
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(nurbs.save(obj), 0u);
    NURBSSegment back;
    ASSERT_EQ(back.load(obj), 0u);
    EXPECT_EQ(back.degree, 5u);
    ASSERT_EQ(back.controlPoints.size(), 2u);
    EXPECT_EQ(back.controlPoints[1].x, 3);
    EXPECT_EQ(back.controlPoints[0].weight, 1.0);
    EXPECT_EQ(back.controlPoints[1].weight, 1.0);
    EXPECT_EQ(back.knots, nurbs.knots);

    // One bad entry leaves the old list whole and goes to the handler once.
    CardinalSplineSegment spline;
    spline.knots = PathF2d{{7, 7}};
    // A value that a newly read path does not have. It shows later whether the path was replaced
    // or only refilled.
    spline.knots.type = 2;
    // The third entry has no y, so the two good entries before it are dropped as well. The tension
    // is still stored and the result is 0.
    ASSERT_EQ(spline.load(parse(R"({"tension":0.5,"knots":[{"x":1,"y":1},{"x":2,"y":2},{"x":3}]})")), 0u);
    EXPECT_EQ(spline.tension, 0.5);
    ASSERT_EQ(spline.knots.size(), 1u);
    EXPECT_EQ(spline.knots[0], P(7, 7));
    // The handler has been counting since the start of the test, so a count of 1 also shows that
    // the NURBS round trip raised nothing.
    EXPECT_EQ(goOn.codes.size(), 1u);

    ASSERT_EQ(spline.load(parse(R"({"tension":0.5,"knots":[{"x":1,"y":1}]})")), 0u);
    EXPECT_EQ(spline.knots.type, 1);  // a freshly read path
    SeriObject saved(utils::JsonSave{});
    ASSERT_EQ(spline.save(saved), 0u);
    EXPECT_EQ(saved.stringfy(), R"({"type":5,"tension":0.5,"knots":[{"x":1.0,"y":1.0}]})");
}

TEST(SegmentTest, Factories) {
    HandlerScope goOn(utils::kErrorContinue);
    for (uint32_t kind = 1; kind <= 5; ++kind) {
        auto seg = SegmentBase::createSegment(static_cast<SegmentType>(kind));
        ASSERT_TRUE(seg);
        EXPECT_EQ(seg->type, kind);
    }
    // 0 and 6 lie just outside the known kinds 1 to 5 and give a null pointer, which callers must
    // test for.
    EXPECT_FALSE(SegmentBase::createSegment(static_cast<SegmentType>(0)));
    EXPECT_FALSE(SegmentBase::createSegment(static_cast<SegmentType>(6)));
    EXPECT_EQ(std::static_pointer_cast<ArcSegment>(SegmentBase::createSegment(kSegmentArc))->paramType,
              kArcThreePoints);

    EXPECT_FALSE(SegmentBase::createSegment(parse(R"({"type":6})")));
    EXPECT_FALSE(SegmentBase::createSegment(parse(R"({"start":{"x":1,"y":2}})")));
    // A known type is not enough: when the new segment refuses its record, here for degree 4, the
    // factory returns null and not a half-filled segment.
    EXPECT_FALSE(SegmentBase::createSegment(parse(R"({"type":3,"degree":4,"points":[]})")));

    auto arc = SegmentBase::createSegment(
        parse(R"({"type":2,"paramType":1,"start":{"x":1,"y":2},"arc":{"x":3,"y":4},"end":{"x":5,"y":6}})"));
    ASSERT_TRUE(arc);
    // static_pointer_cast checks nothing at run time. It is valid only because type 2 makes an
    // ArcSegment.
    EXPECT_EQ(std::static_pointer_cast<ArcSegment>(arc)->param.slot[2], P(5, 6));

    LineSegment line;
    line.end = P(4, 5);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(line.save(obj), 0u);
    // The saved object is read back directly, without going through text. Its type key alone tells
    // the factory to build a LineSegment.
    auto back = SegmentBase::createSegment(obj);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::static_pointer_cast<LineSegment>(back)->end, P(4, 5));
}

}  // namespace
