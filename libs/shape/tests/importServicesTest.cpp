// The import services: the plug-in contract's entry points, dispatch by file type through
// the shape manager, the shared result building, and the geometry importers rely on
// (open lines beside regions, bulge arcs).
#include "shape/bulgeArc.h"
#include "shape/canvas2d.h"
#include "shape/importSupport.h"
#include "shape/importerBaseEntity.h"
#include "shape/pathOperation.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// An importer whose answer each test sets: it records what it was asked and either fills
// the target group with one polyline, fails with a code, or throws.
struct FakeAnswer {
    // Zero lets the import succeed. Any other value comes back as the error, with no shape.
    SdkError code = 0;
    // Checked ahead of `code`, so when both are set the importer throws.
    bool raise = false;
    int calls = 0;
    std::string lastPath;
};
// One answer for every FakeImporter object: the tests that go through the shape manager do not
// hold the importer that serves them, so they steer and observe it here.
FakeAnswer g_answer;

class FakeImporter : public ImporterBaseEntity {
public:
    // The pointer stays good until global_clear(). The next call after that builds the table
    // again, possibly at another address.
    const std::vector<FileExtension>* supporttedFileTypes() const override { return s_types.get(); }
    std::shared_ptr<ShapeEntity> parser(const std::string& filePath, const std::string&,
                                        const std::shared_ptr<ShapeEntity>& target, SdkError& error) override {
        // Counted before any failure, so a call that throws or returns a code still shows up in
        // `calls`.
        ++g_answer.calls;
        g_answer.lastPath = filePath;
        // Leaves without writing `error`, so the code the caller of the shape manager sees has to
        // be set by whoever catches this.
        if (g_answer.raise) throw std::runtime_error("broken file");
        error = g_answer.code;
        // Returns before the target is touched. That is why a failed import leaves an existing
        // group with its old name and children.
        if (error) return nullptr;
        // A target that is a group is used itself. Anything else, null included, gives a new
        // group, so a successful parse has a shape to return.
        auto group = importer::targetGroup(target);
        auto line = std::make_shared<PolylineEntity>("line");
        line->changePaths(PathsF2d{PathF2d{{0, 0}, {1, 1}}});
        importer::fillGroup(*group, filePath, ShapeList{line});
        return group;
    }
    // Runs when the plug-in lets go of the shared table. The counter makes that moment visible to
    // the tests.
    static void global_clear() {
        s_types.clear();
        ++s_clears;
    }

    // Two wildcards in one pattern, split by a semicolon. The second is in capitals, so matching
    // "part.fk2" needs case ignored on the pattern's side as well as the path's.
    static inline ImporterFileTypes s_types{{{"*.fak;*.FK2", "fake files"}}};
    // Grows over the whole run and is not reset, so a test must compare against a value it took at
    // its own start.
    static inline int s_clears = 0;
};

// Inherits the parser and with it g_answer. Only the table differs, and it claims the same "*.fak"
// as FakeImporter, so file type alone cannot tell the two apart.
struct PicImporter : FakeImporter {
    const std::vector<FileExtension>* supporttedFileTypes() const override {
        static const std::vector<FileExtension> types{{"*.fak", "fake pictures"}};
        return &types;
    }
};

using FakePlugin = ImporterPlugin<FakeImporter>;
using PicPlugin = ImporterPlugin<PicImporter>;

// Descriptors go back through the plug-in's destroy, not plain delete, because destroy also
// decides when the file type table is freed. A unique_ptr skips its deleter when empty, so the
// null case needs a direct call to destroy.
struct PluginDeleter {
    void operator()(PluginInterface* d) const { FakePlugin::destroy(d); }
};
using Descriptor = std::unique_ptr<PluginInterface, PluginDeleter>;

Descriptor makeDescriptor(int32_t kind = kImportVector) {
    // Starts non-zero so that the check below proves create() wrote the success code.
    SdkError e = 1;
    Descriptor d(FakePlugin::create(e, ImporterPluginInfo{kind, "fake", "1.0.1", "Fake importer"}));
    EXPECT_EQ(e, 0u);
    return d;
}

// The shape manager is one instance for the whole process, so a plug-in left enabled would answer
// in the next test. The fixture therefore empties it both before and after each test, and also
// resets the fake's answer.
class ImportDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        g_answer = FakeAnswer();
        ShapeMgr::instance()->disableAllPlugin();
    }
    void TearDown() override { ShapeMgr::instance()->disableAllPlugin(); }
};

}  // namespace

TEST(ImporterContract, DescriptorsAreIndependentAndCarryTheContract) {
    Descriptor a = makeDescriptor(), b = makeDescriptor(kImportBitmap);
    ASSERT_NE(a.get(), b.get());
    EXPECT_EQ(a->tag, kPluginTag);
    EXPECT_EQ(a->type, kPluginShape);
    EXPECT_EQ(a->kind, kImportVector);
    EXPECT_EQ(b->kind, kImportBitmap);
    EXPECT_STREQ(a->version, "1.0.1");
    // The kind lives in the descriptor, not in the factory: a vector and a bitmap descriptor of
    // one plug-in share the same function.
    EXPECT_EQ(a->createInstance, b->createInstance);
    void* object = a->createInstance();
    ASSERT_NE(object, nullptr);
    // The factory hands out a void*, which may only be cast back to the exact pointer type it came
    // from, here ImporterBaseEntity*. The dynamic_cast then checks the real class behind it.
    EXPECT_NE(dynamic_cast<FakeImporter*>(static_cast<ImporterBaseEntity*>(object)), nullptr);
    a->destroyInstance(object);
    a->destroyInstance(nullptr);
}

TEST(ImporterContract, FileTypeTableOutlivesAllButTheLastDescriptor) {
    const int clears = FakeImporter::s_clears;
    Descriptor first = makeDescriptor(), second = makeDescriptor();
    // Made directly, not by a descriptor, yet it reads the same static table and so sees when that
    // is freed.
    FakeImporter importer;
    const auto* table = importer.supporttedFileTypes();
    EXPECT_EQ(importer.supporttedFileTypes(), table) << "one table, built once";

    // Destroying one descriptor must not free the table the other's objects still read.
    first.reset();
    EXPECT_EQ(FakeImporter::s_clears, clears);
    EXPECT_EQ(importer.supporttedFileTypes(), table);
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ(table->front().first, "*.fak;*.FK2");

    // A null descriptor frees nothing while a descriptor lives.
    FakePlugin::destroy(nullptr);
    EXPECT_EQ(FakeImporter::s_clears, clears);
    // From here on `table` points to freed memory and must not be read; the test asks for the
    // table again instead.
    second.reset();
    EXPECT_EQ(FakeImporter::s_clears, clears + 1) << "the last descriptor takes the table with it";
    // With no descriptor left, a null one does clear the table, even though it is already empty.
    FakePlugin::destroy(nullptr);
    EXPECT_EQ(FakeImporter::s_clears, clears + 2);
    const auto* rebuilt = importer.supporttedFileTypes();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->front().second, "fake files");
}

TEST_F(ImportDispatch, EnableRefusesWhatIsNoImporter) {
    auto mgr = ShapeMgr::instance();
    Descriptor d = makeDescriptor();
    EXPECT_EQ(mgr->enablePlugin(nullptr), err::kIllegalPlugin);
    // Copies of a valid descriptor, each spoiled in one field below, so every refusal has a single
    // cause.
    PluginInterface wrongTag = *d, wrongType = *d, noFactory = *d;
    wrongTag.tag = 0;
    wrongType.type = kPluginLog;
    noFactory.createInstance = nullptr;
    EXPECT_EQ(mgr->enablePlugin(&wrongTag), err::kIllegalPlugin);
    EXPECT_EQ(mgr->enablePlugin(&wrongType), err::kIllegalPlugin);
    EXPECT_EQ(mgr->enablePlugin(&noFactory), err::kIllegalPlugin);
    EXPECT_EQ(mgr->enablePlugin(d.get()), 0u);
    EXPECT_EQ(mgr->enablePlugin(d.get()), err::kAlreadyEnabled);
    // Still one: neither the refused descriptors nor the second enabling left an entry behind.
    EXPECT_EQ(mgr->enabledPluginCount(), 1u);
    EXPECT_EQ(mgr->disablePlugin(d.get()), 0u);
    EXPECT_EQ(mgr->disablePlugin(d.get()), err::kNotEnabled);
}

TEST_F(ImportDispatch, PicksTheEnabledImporterOfTheKindByFileType) {
    auto mgr = ShapeMgr::instance();
    SdkError e = 0;
    EXPECT_EQ(mgr->importVectorFile("a.fak", "", nullptr, e), nullptr);
    EXPECT_EQ(e, err::kNotSupported) << "nothing enabled";

    Descriptor vector = makeDescriptor(kImportVector);
    ASSERT_EQ(mgr->enablePlugin(vector.get()), 0u);
    struct Case {
        const char* path;
        SdkError code;
    };
    const Case cases[] = {
        {"/data/part.fak", 0},
        {"/data/PART.FAK", 0},            // extensions match whatever their case
        {"/data/part.fk2", 0},            // second wildcard of the pattern
        {"/data/part.fak.txt", err::kNotSupported},
        {"/data.fak/part", err::kNotSupported},  // the folder's name does not count
    };
    for (const Case& c : cases) {
        // The path is the only thing that varies, so just the counter is reset. No such files
        // exist on purpose: the fake does not open its path.
        g_answer.calls = 0;
        auto shape = mgr->importVectorFile(c.path, "", nullptr, e);
        EXPECT_EQ(e, c.code) << c.path;
        EXPECT_EQ(shape != nullptr, c.code == 0) << c.path;
        // Zero calls for a refused path shows that the type is decided from the name before an
        // importer is asked to parse.
        EXPECT_EQ(g_answer.calls, c.code == 0 ? 1 : 0) << c.path;
    }
    // A vector importer is not asked for pictures.
    EXPECT_EQ(mgr->importBitmapFile("p.fak", "", nullptr, e), nullptr);
    EXPECT_EQ(e, err::kNotSupported);

    SdkError pe = 1;
    // PluginDeleter is tied to FakePlugin, so this descriptor carries its own plug-in's destroy as
    // a function pointer.
    std::unique_ptr<PluginInterface, void (*)(PluginInterface*)> picture(
        PicPlugin::create(pe, ImporterPluginInfo{kImportBitmap, "pic", "1.0.0", "Fake pictures"}), &PicPlugin::destroy);
    ASSERT_EQ(mgr->enablePlugin(picture.get()), 0u);
    // Both enabled importers now accept "p.fak"; the kind alone picks the right one.
    EXPECT_NE(mgr->importBitmapFile("p.fak", "", nullptr, e), nullptr);
    EXPECT_EQ(e, 0u);
}

TEST_F(ImportDispatch, FailuresComeBackAsCodesAndLeaveTheTarget) {
    auto mgr = ShapeMgr::instance();
    Descriptor d = makeDescriptor();
    ASSERT_EQ(mgr->enablePlugin(d.get()), 0u);
    auto target = std::make_shared<GroupEntity>("mine");
    SdkError e = 0;
    auto shape = mgr->importVectorFile("dir/in.fak", "", target, e);
    ASSERT_EQ(shape, target) << "a target group is filled, not copied";
    // The group takes the file's name without the folder.
    EXPECT_EQ(target->name, "in.fak");
    EXPECT_EQ(target->getShapes().size(), 1u);

    g_answer.code = err::kNotOpened;
    EXPECT_EQ(mgr->importVectorFile("dir/other.fak", "", target, e), nullptr);
    EXPECT_EQ(e, err::kNotOpened);
    // Clears the error code first, so that the exception is the only failure being tested.
    g_answer = FakeAnswer();
    g_answer.raise = true;
    EXPECT_EQ(mgr->importVectorFile("dir/other.fak", "", target, e), nullptr);
    EXPECT_EQ(e, err::kParserFailed) << "an exception stops at the shape manager";
    // Neither failed import of "other.fak" renamed the group filled by the first one.
    EXPECT_EQ(target->name, "in.fak");
}

TEST(ImportSupport, PenPolylinesAndTargetGroups) {
    std::map<int32_t, PathsF2d> pens;
    // The highest pen goes in first, yet the shapes are expected in ascending order of pen number,
    // as the map sorts them.
    pens[300].push_back(PathF2d{{0, 0}, {1, 0}});
    pens[0];  // a pen that never drew gives no shape
    pens[-2].push_back(PathF2d{{2, 2}, {3, 3}});
    const ShapeList lines = importer::penPolylines(pens);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->name, "pen -2");
    // The name keeps the full signed number while penNo holds its low 8 bits: -2 becomes 256 - 2 =
    // 254, and 300 becomes 300 - 256 = 44.
    EXPECT_EQ(lines[0]->penNo, 254);
    EXPECT_EQ(lines[1]->name, "pen 300");
    EXPECT_EQ(lines[1]->penNo, 44) << "the low 8 bits of the pen number";
    EXPECT_EQ(std::static_pointer_cast<PolylineEntity>(lines[1])->paths().at(0).at(1), PointF2d(1, 0));

    auto notAGroup = std::make_shared<PolylineEntity>("p");
    auto group = importer::targetGroup(notAGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "new shape");
    auto old = std::make_shared<PolylineEntity>("old");
    group->setShapes(ShapeList{old});
    importer::fillGroup(*group, "/a/b/c.plt", ShapeList{nullptr, lines[0]});
    EXPECT_EQ(group->name, "c.plt");
    ASSERT_EQ(group->getShapes().size(), 1u) << "earlier children go, null entries are dropped";
    // The very same object, not a copy of it.
    EXPECT_EQ(group->getShapes()[0], lines[0]);
    EXPECT_TRUE(group->isChildrenChanged());
}

TEST(ImportSupport, PointBudget) {
    // Using up the budget exactly (4 + 6 = 10) is allowed and does not count as exhausted. Only
    // the refused request for one more point sets that state.
    importer::PointBudget budget(10);
    EXPECT_TRUE(budget.take(4));
    EXPECT_TRUE(budget.take(6));
    EXPECT_FALSE(budget.exhausted());
    EXPECT_FALSE(budget.take(1));
    EXPECT_TRUE(budget.exhausted());
}

TEST(PathOperationLines, OpenLinesOutsideTheRegionSurviveFusion) {
    using geometry::PathOperation;
    PathOperation op(PathF2d{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // A line through the square and a line in two pieces that meet at (20, 5).
    ASSERT_TRUE(op.openUnion_(PathsF2d{PathF2d{{-5, 5}, {15, 5}}}));
    ASSERT_TRUE(op.openUnion_(PathsF2d{PathF2d{{20, 0}, {20, 5}}}));
    ASSERT_TRUE(op.openUnion_(PathsF2d{PathF2d{{20, 5}, {30, 5}}}));
    ASSERT_TRUE(op.fusion());
    const PathsF2d result = op.getResult(true);
    // The square, the two ends of the crossing line, and the joined line.
    ASSERT_EQ(result.size(), 4u);
    // The region's outline comes first and is closed by repeating its first point; the open lines
    // follow, which is why the length loop starts at 1.
    EXPECT_EQ(result[0].front(), result[0].back());
    EXPECT_NEAR(op.area(), 100, 1e-9);
    double length = 0;
    for (size_t i = 1; i < result.size(); ++i) {
        for (size_t k = 1; k < result[i].size(); ++k)
            length += std::hypot(result[i][k].x - result[i][k - 1].x, result[i][k].y - result[i][k - 1].y);
    }
    // The crossing line runs from x = -5 to 15 and loses the 10 inside the square, leaving 5 on
    // each side. The joined line adds 5 up and 10 across.
    EXPECT_NEAR(length, 5 + 5 + 15, 1e-9) << "only the parts outside the square stay";
    bool joined = false;
    for (const auto& p : result) {
        // The joined line may run either way, so both directions are accepted.
        const bool ends = (p.front() == PointF2d(20, 0) && p.back() == PointF2d(30, 5)) ||
                          (p.front() == PointF2d(30, 5) && p.back() == PointF2d(20, 0));
        // Three points mean that the shared point (20, 5) was merged and not kept twice.
        joined |= p.size() == 3 && ends;
    }
    EXPECT_TRUE(joined);
}

TEST(PathOperationLines, DifferenceWithAnotherOperationCutsRegionAndLines) {
    using geometry::PathOperation;
    PathOperation dark(PathF2d{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    dark.openUnion_(PathsF2d{PathF2d{{-10, 20}, {20, 20}}});
    // A band over x from 5 to 15 that takes the right half of the square, leaving 5 x 10 = 50, and
    // cuts the line at y = 20 into x from -10 to 5 and from 15 to 20.
    PathOperation clear(PathF2d{{5, -5}, {15, -5}, {15, 25}, {5, 25}});
    clear.openUnion_(PathsF2d{PathF2d{{0, 5}, {10, 5}}});  // a line cuts no area
    ASSERT_TRUE(dark.difference(clear));
    EXPECT_NEAR(dark.area(), 50, 1e-9);
    const PathsF2d result = dark.getResult(false);
    ASSERT_EQ(result.size(), 3u) << "half the square and the line's two pieces outside the clear band";
    // The operand is the object being changed, so difference() must cope with reading and writing
    // the same paths.
    ASSERT_TRUE(dark.difference(dark));
    EXPECT_TRUE(dark.getResult(true).empty());
    clear.clear();
    EXPECT_TRUE(clear.getResult(true).empty());
}

TEST(BulgeArc, PointsOfArcsByBulge) {
    struct Case {
        const char* name;
        PointF2d start, end;
        // The tangent of a quarter of the arc's sweep, positive for counter-clockwise: 1 is a half
        // circle, 0 a straight line.
        double bulge;
        int perCircle;
        // Points added after the start. A half circle at 8 per circle takes 4 steps, a quarter at
        // 16 per circle also 4.
        size_t points;
        PointF2d middle;  // the point halfway along the arc
    };
    const Case cases[] = {
        // Half circles: bulge 1 runs counter-clockwise, below a chord that points right.
        {"ccw half circle", {0, 0}, {10, 0}, 1, 8, 4, {5, -5}},
        {"cw half circle", {0, 0}, {10, 0}, -1, 8, 4, {5, 5}},
        // A quarter circle: bulge tan(90 / 4 degrees).
        {"quarter", {10, 0}, {0, 10}, std::tan(M_PI / 8), 16, 4, {10 * std::cos(M_PI / 4), 10 * std::sin(M_PI / 4)}},
        {"straight", {0, 0}, {3, 4}, 0, 64, 1, {3, 4}},
        {"coarse asks for at least one step", {0, 0}, {1, 0}, 0.01, 1, 1, {1, 0}},
    };
    for (const Case& c : cases) {
        // The caller supplies the start point; the function only appends, hence the `+ 1` in the
        // size check.
        PathF2d out{c.start};
        ASSERT_TRUE(geometry::getBulgeArcPoints(c.start, c.end, c.bulge, c.perCircle, out)) << c.name;
        ASSERT_EQ(out.size(), c.points + 1) << c.name;
        EXPECT_EQ(out.back(), c.end) << c.name << ": the end point exactly";
        // With 4 steps there are 5 points and the middle is index 2. An odd number of steps has no
        // point at the halfway mark, so the check below skips those cases.
        const PointF2d mid = out[(out.size() - 1) / 2 + ((out.size() - 1) % 2 == 0 ? 0 : 1)];
        if (c.points % 2 == 0) {
            EXPECT_NEAR(mid.x, c.middle.x, 1e-9) << c.name;
            EXPECT_NEAR(mid.y, c.middle.y, 1e-9) << c.name;
        }
    }
    PathF2d none;
    // Without a chord between two distinct, finite points, or with a bulge that is not a number,
    // no circle is defined. Such calls return false and leave the output as it was.
    EXPECT_FALSE(geometry::getBulgeArcPoints({1, 1}, {1, 1}, 1, 32, none));
    EXPECT_FALSE(geometry::getBulgeArcPoints({0, 0}, {1, 0}, NAN, 32, none));
    EXPECT_FALSE(geometry::getBulgeArcPoints({0, 0}, {INFINITY, 0}, 1, 32, none));
    EXPECT_TRUE(none.empty());
    PathF2d many;
    // A bulge this large sweeps almost a full circle, so without the cap the division would ask
    // for about 2^30 points.
    ASSERT_TRUE(geometry::getBulgeArcPoints({0, 0}, {1, 0}, 1e6, 1 << 30, many));
    EXPECT_LE(many.size(), size_t(geometry::kMaxBulgeArcPoints)) << "a hostile division is capped";
}

TEST(Canvas2dSmoothing, LevelsDoubleThePointsPerCircleAndStayInRange) {
    // The level is shared by the whole process, so it is put back at the end. The checks between
    // are all EXPECT, which carry on after a failure, so the last line is still reached.
    const uint8_t saved = Canvas2d::getSmoothLevel();
    EXPECT_EQ(Canvas2d::getPointPerCircleFromSmoothLevel(0), 32);
    EXPECT_EQ(Canvas2d::getPointPerCircleFromSmoothLevel(2), 128);
    // 32 points doubled five times, which makes 5 the finest level; larger levels are held to it
    // both here and in setSmoothLevel().
    EXPECT_EQ(Canvas2d::getPointPerCircleFromSmoothLevel(Canvas2d::kMaxSmoothLevel), 1024);
    EXPECT_EQ(Canvas2d::getPointPerCircleFromSmoothLevel(200), 1024) << "beyond the finest level";
    Canvas2d::setSmoothLevel(3);
    EXPECT_EQ(Canvas2d::getSmoothLevel(), 3);
    Canvas2d::setSmoothLevel(99);
    EXPECT_EQ(Canvas2d::getSmoothLevel(), Canvas2d::kMaxSmoothLevel);
    Canvas2d::setSmoothLevel(saved);
}
