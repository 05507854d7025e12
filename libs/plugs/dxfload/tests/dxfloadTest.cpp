// The DXF importer: the real plug-in loaded with dlopen (descriptor, files, targets,
// failures), layers to pens, blocks and inserts, drawing units and the limits.
#include "dxfTestSupport.h"
#include "dxfload/dxfMemReader.h"
#include "shape/circleEntity.h"
#include "shape/polylineEntity.h"
#include "testing/importerTest.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace dxftest;

namespace {

// Fixture for the tests that need the built library: the base class is given its name, and the
// tests reach the plug-in through its importer and write their input through files. The plain TEST
// cases further down go through import() instead and need no plug-in handle.
class DxfPlugin : public testing_plugins::ImporterTest {
protected:
    DxfPlugin() : ImporterTest("libdxfload.so") {}
};

// The paths of a layer group's polyline shape.
PathsF2d pathsOf(const std::shared_ptr<ShapeEntity>& shape) {
    // A shape of another type is recorded as a failure but does not end the test: the caller gets
    // an empty list, so it has to check the size before it indexes a path.
    auto line = std::dynamic_pointer_cast<PolylineEntity>(shape);
    EXPECT_TRUE(line);
    return line ? line->paths() : PathsF2d();
}

// The tolerance is absolute. A quarter turn computed with sine and cosine in doubles leaves a tiny
// remainder where the exact answer is zero, so comparing for equality would be too strict.
void expectNear(const PointF2d& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// The end points of every line in a group, shapes nested in copies included, after their
// transforms.
void collectLines(const ShapeEntity& shape, std::vector<PathF2d>& out) {
    // Walks depth first in list order, so callers can rely on which line comes first. Nothing is
    // transformed here: the points are taken as the polylines hold them, and the tests compare
    // them with placed coordinates. Shapes that are neither groups nor polylines, circles among
    // them, are passed over silently.
    if (const auto* group = dynamic_cast<const GroupEntity*>(&shape)) {
        for (const auto& s : group->getShapes()) collectLines(*s, out);
    } else if (const auto* line = dynamic_cast<const PolylineEntity*>(&shape)) {
        for (const auto& p : line->paths()) out.push_back(p);
    }
}

}  // namespace

TEST_F(DxfPlugin, Descriptor) {
    expectDescriptor(1, "dxfload", "1.0.2627", "Standard dxf file import pluginInterface");
    const auto* types = importer->supporttedFileTypes();
    ASSERT_EQ(types->size(), 1u);
    EXPECT_EQ(types->front(), FileExtension("*.dxf", "AutoCAD dxf"));
    // Compares pointers, not contents: a second call has to hand back the same list object.
    EXPECT_EQ(importer->supporttedFileTypes(), types);
}

TEST_F(DxfPlugin, ImportsIntoANewGroupOrTheTargetAndLeavesItOnFailure) {
    const std::string good = files.write("a.dxf", drawing(line("0", 0, 0, 10, 0) + circle("B", 5, 5, 2)));
    // Starts at a value other than success, so the check for 0 below proves that parser writes the
    // code on success too.
    SdkError e = 1;
    auto root = std::dynamic_pointer_cast<GroupEntity>(importer->parser(good, "", nullptr, e));
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "new shape");
    ASSERT_EQ(root->getShapes().size(), 2u);
    EXPECT_EQ(root->getShapes()[0]->name, "0");
    EXPECT_EQ(root->getShapes()[1]->name, "B");
    EXPECT_FALSE(root->logicPath().empty()) << "the geometry is built";

    auto target = std::make_shared<GroupEntity>("mine");
    // The old polyline is there to be replaced: if the import appended to the target, the count
    // below would be 3 instead of 2.
    target->setShapes(ShapeList{std::make_shared<PolylineEntity>("old")});
    ASSERT_EQ(importer->parser(good, "", target, e), target);
    EXPECT_EQ(e, 0u);
    EXPECT_EQ(target->name, "mine");
    ASSERT_EQ(target->getShapes().size(), 2u) << "the layer groups replace what it held";
    EXPECT_EQ(target->getShapes()[0]->name, "0");

    struct Case {
        const char* name;
        std::string path;
        SdkError code;
    };
    // The cases share the target filled by the import above, which now holds the two groups "0"
    // and "B". They cover a file that cannot be opened, a block A that inserts itself, and text
    // the DXF library throws on.
    const Case cases[] = {
        {"missing", files.file("missing.dxf"), err::kNotOpened},
        {"self insert", files.write("self.dxf", drawing(insert("0", "A", 0, 0), "",
                                                        block("A", 0, 0, line("0", 0, 0, 1, 1) + insert("0", "A", 5, 5)))),
         err::kParserFailed},
        // dxflib throws on a version comment without a version.
        {"comment dxflib refuses", files.write("comment.dxf", "999\ndxflib\n" + drawing(line("0", 0, 0, 1, 1))),
         err::kParserFailed},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a code left by the case before cannot pass for this one's.
        e = 0;
        EXPECT_EQ(importer->parser(c.path, "", target, e), nullptr) << c.name;
        EXPECT_EQ(e, c.code) << c.name;
        EXPECT_EQ(target->getShapes().size(), 2u) << c.name << ": the target is left as it was";
        EXPECT_EQ(target->getShapes()[0]->name, "0") << c.name;
    }
    // A target that is no group cannot take layer groups: the import still succeeds, but returns
    // another shape and leaves the polyline's name alone.
    auto notAGroup = std::make_shared<PolylineEntity>("line");
    auto fresh = importer->parser(good, "", notAGroup, e);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, notAGroup);
    EXPECT_EQ(notAGroup->name, "line");
}

TEST_F(DxfPlugin, ExportsTheLineCopy) {
    using GetLine = int (*)(char*, int, MYFILE*);
    // RTLD_NOLOAD loads nothing: it gives a handle only when the library is already in the
    // process, as the fixture's importer requires. The handle counts as one more reference, which
    // the dlclose at the end gives back.
    void* handle = dlopen((std::string(SDK_PLUGIN_DIR) + "/libdxfload.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto getLine = reinterpret_cast<GetLine>(dlsym(handle, "my_getline"));
    ASSERT_NE(getLine, nullptr);
    const std::string text = "0\r\nSECTION\nlast";
    MYFILE file;
    // The reader works on the string's own bytes, 15 of them, so text has to outlive file.
    file.data = reinterpret_cast<const uint8_t*>(text.data());
    file.size = int32_t(text.size());
    char buffer[16];
    // The buffer has 16 bytes and 15 are offered, which leaves one for the terminator that the
    // string comparison below depends on. The count returned includes the carriage return and the
    // line feed.
    EXPECT_EQ(getLine(buffer, 15, &file), 3);
    EXPECT_STREQ(buffer, "0\r\n");
    // "SECTION" and its line feed are 8 bytes: a limit of 3 takes "SEC", and the next call goes on
    // inside the same line with the 5 bytes left. The result is compared by count, so no
    // terminator is assumed when the limit cuts a line.
    EXPECT_EQ(getLine(buffer, 3, &file), 3) << "at most length bytes";
    EXPECT_EQ(std::string(buffer, 3), "SEC");
    EXPECT_EQ(getLine(buffer, 15, &file), 5);
    EXPECT_STREQ(buffer, "TION\n");
    // The last line has no line feed and ends with the data, giving 4 bytes; the call after it
    // returns 0 for the end.
    EXPECT_EQ(getLine(buffer, 15, &file), 4);
    EXPECT_EQ(std::string(buffer, 4), "last");
    EXPECT_EQ(getLine(buffer, 15, &file), 0);
    dlclose(handle);
}

TEST(DxfLayers, LayersBecomeGroupsWithPensInOrderOfFirstUse) {
    const Import r = import(drawing(line("A", 0, 0, 1, 0) + line("B", 0, 0, 1, 0) + line("A", 5, 5, 6, 6) +
                                    line("C", 0, 0, 1, 0) + line("Z", 0, 0, 1, 0),
                                    layerTable({{"C", {0, 1}}, {"B", {0, 2}}, {"A", {0, 3}}})));
    ASSERT_EQ(r.error, 0u);
    ASSERT_EQ(r.layers().size(), 4u);
    // The entities name A, B, A, C, Z while the table lists C, B, A, so the two orders cannot be
    // confused. Z is in no table and still gets a group and pen 3.
    const char* names[] = {"A", "B", "C", "Z"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.layer(i)->name, names[i]);
        EXPECT_EQ(r.layer(i)->penNo, i) << "pens follow first use, not the table";
        ASSERT_EQ(r.layer(i)->getShapes().size(), 1u) << names[i];
        EXPECT_EQ(r.layer(i)->getShapes()[0]->penNo, i) << "polylines take the layer's pen";
    }
    EXPECT_EQ(pathsOf(r.layer(0)->getShapes()[0]).size(), 2u) << "the second line of A joins A's polyline";
}

TEST(DxfLayers, HiddenLayersDropTheirEntities) {
    struct Case {
        const char* name;
        int flags;
        int colour;
        bool shown;
    };
    // Bit 1 or bit 2 hides a layer whatever else is set: 1 | 4 is 5 and 2 | 16 is 18, so comparing
    // the whole value with 1 or 2 would miss both. Bit 4 alone hides nothing, and a negative
    // colour hides a layer whose flags are 0.
    const Case cases[] = {
        {"plain", 0, 7, true},
        {"frozen", 1, 7, false},
        {"frozen in new viewports", 2, 7, false},
        // Frozen with other bits set is frozen all the same.
        {"frozen and locked", 1 | 4, 7, false},
        {"frozen in new viewports, referenced", 2 | 16, 7, false},
        {"locked", 4, 7, true},
        {"off", 0, -7, false},
    };
    for (const Case& c : cases) {
        // L carries two kinds of entity, so both have to be dropped. M stays visible in each case:
        // when L is hidden, M moves up to index 0, which shows that no empty group is left behind
        // for L.
        const Import r = import(drawing(line("L", 0, 0, 1, 0) + circle("L", 0, 0, 1) + line("M", 0, 0, 1, 1),
                                        layerTable({{"L", {c.flags, c.colour}}})));
        ASSERT_EQ(r.error, 0u) << c.name;
        ASSERT_EQ(r.layers().size(), c.shown ? 2u : 1u) << c.name;
        EXPECT_EQ(r.layer(0)->name, c.shown ? "L" : "M") << c.name;
    }
    // A layer missing from the table is shown; a hidden layer's insert places nothing.
    const Import r = import(drawing(line("unlisted", 0, 0, 1, 0) + insert("H", "K", 0, 0), layerTable({{"H", {1, 7}}}),
                                    block("K", 0, 0, line("0", 0, 0, 1, 0))));
    // K is defined and could be placed, so it is the frozen layer H of the insert that keeps it
    // out.
    ASSERT_EQ(r.layers().size(), 1u);
    EXPECT_EQ(r.layer(0)->name, "unlisted");
}

TEST(DxfLayers, RepeatedLayerAndBlockNamesKeepTheFirstRecord) {
    // "L" visible, then "L" frozen: the first record holds. The second definition of "K" is
    // no block: its circle stands in the drawing on its own layer, and inserts place the
    // first definition's line only.
    const std::string blocks = block("K", 0, 0, line("0", 0, 0, 1, 0)) + block("K", 0, 0, circle("C", 0, 0, 1));
    const Import r = import(drawing(line("L", 0, 0, 1, 0) + insert("I", "K", 10, 10),
                                    layerTable({{"L", {0, 7}}, {"L", {1, 7}}}), blocks));
    ASSERT_EQ(r.error, 0u);
    ASSERT_EQ(r.layers().size(), 3u);
    // Groups follow first use, and the stray circle is met among the blocks, ahead of the
    // drawing's own entities, so C comes before L and I.
    EXPECT_EQ(r.layer(0)->name, "C");
    ASSERT_EQ(r.layer(0)->getShapes().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CircleEntity>(r.layer(0)->getShapes()[0]));
    EXPECT_EQ(r.layer(1)->name, "L");
    EXPECT_EQ(r.layer(2)->name, "I");
    std::vector<PathF2d> lines;
    collectLines(*r.layer(2), lines);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    expectNear(lines[0][1], 11, 10, "the first definition's line, placed");
    // Needed beside the line count, because collectLines would not report a circle that had been
    // copied along.
    EXPECT_EQ(r.layer(2)->getShapes().size(), 1u) << "one copy of the block, no circle";
}

TEST(DxfBlocks, InsertsPlaceTransformedCopies) {
    // Base point (10, 0), a line (10, 0)-(20, 0); inserted at (100, 100), scale 2, angle 90.
    const Import r = import(drawing(insert("I", "K", 100, 100, 2, 2, 90), "",
                                    block("K", 10, 0, line("0", 10, 0, 20, 0))));
    ASSERT_EQ(r.error, 0u);
    ASSERT_EQ(r.layers().size(), 1u);
    auto layer = r.layer(0);
    EXPECT_EQ(layer->name, "I");
    ASSERT_EQ(layer->getShapes().size(), 1u);
    auto copy = std::dynamic_pointer_cast<GroupEntity>(layer->getShapes()[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "K");
    std::vector<PathF2d> lines;
    collectLines(*copy, lines);
    ASSERT_EQ(lines.size(), 1u);
    // The base point lands on the insertion point. For the other end, (20, 0) less the base point
    // is (10, 0), scaled by 2 is (20, 0), turned by 90 degrees is (0, 20), and moved by (100, 100)
    // is (100, 120).
    expectNear(lines[0].front(), 100, 100, "start");
    expectNear(lines[0].back(), 100, 120, "end");
}

TEST(DxfBlocks, NestedBlocksCarryBothTransforms) {
    // Outer holds a line and an insert of Inner at (10, 0) turned 90 degrees; Inner holds a
    // line (0, 0)-(1, 0). One insert of Outer at (100, 0) scaled by (2, 3) places both: the
    // inner line, upright in Outer, is stretched by the outer scale as a whole.
    const std::string blocks = block("Inner", 0, 0, line("0", 0, 0, 1, 0)) +
                               block("Outer", 0, 0, line("0", 0, 0, 0, 5) + insert("0", "Inner", 10, 0, 1, 1, 90));
    const Import r = import(drawing(insert("0", "Outer", 100, 0, 2, 3), "", blocks));
    ASSERT_EQ(r.error, 0u);
    auto layer = r.layer(0);
    // Copies of nested blocks stand side by side in the layer's group, not one inside the other.
    ASSERT_EQ(layer->getShapes().size(), 2u) << "the outer block's copy, then the inner block's";
    EXPECT_EQ(layer->getShapes()[0]->name, "Outer");
    EXPECT_EQ(layer->getShapes()[1]->name, "Inner");
    std::vector<PathF2d> lines;
    collectLines(*layer, lines);
    ASSERT_EQ(lines.size(), 2u);
    // The outer line's end (0, 5) scales by (2, 3) to (0, 15) and moves by (100, 0) to (100, 15).
    expectNear(lines[0].back(), 100, 15, "outer line");
    // Inner's (1, 0) turns to (10, 1) in Outer, then scales to (120, 3).
    expectNear(lines[1].front(), 120, 0, "inner line start");
    // The unequal scale shows the order of the steps: scaling the inner line by (2, 3) before its
    // quarter turn would make it 2 long instead of 3.
    expectNear(lines[1].back(), 120, 3, "inner line end");
}

TEST(DxfBlocks, SelfInsertsUndefinedBlocksAndDepth) {
    struct Case {
        const char* name;
        std::string text;
        SdkError code;
        size_t shapes;  // of the one layer when read
    };
    // A inserts B and B inserts A, a cycle that neither definition shows by itself.
    const std::string a = block("A", 0, 0, line("0", 0, 0, 1, 1) + insert("0", "B", 0, 0));
    const std::string b = block("B", 0, 0, line("0", 2, 2, 3, 3) + insert("0", "A", 0, 0));
    std::string deep;
    // D0 to D69 each insert the next block and D70 holds the line: 71 blocks deep without a cycle,
    // so the expected code is the one for limits, not the one for a self insert.
    for (int i = 0; i < 70; ++i) deep += block("D" + std::to_string(i), 0, 0, insert("0", "D" + std::to_string(i + 1), 1, 0));
    deep += block("D70", 0, 0, line("0", 0, 0, 1, 0));
    const Case cases[] = {
        {"direct", drawing(insert("0", "S", 0, 0), "", block("S", 0, 0, insert("0", "S", 1, 1))), err::kParserFailed, 0},
        {"through another block", drawing(insert("0", "A", 0, 0), "", a + b), err::kParserFailed, 0},
        {"undefined inner block", drawing(line("0", 0, 0, 1, 0) + insert("0", "E", 0, 0), "",
                                          block("E", 0, 0, insert("0", "nowhere", 0, 0))),
         0, 1},
        {"undefined block", drawing(line("0", 0, 0, 1, 0) + insert("0", "nowhere", 0, 0)), 0, 1},
        {"deeper than allowed", drawing(insert("0", "D0", 0, 0), "", deep), err::kTooManyItems, 0},
    };
    for (const Case& c : cases) {
        const Import r = import(c.text);
        EXPECT_EQ(r.error, c.code) << c.name;
        // Shapes are looked at only after a successful read. In both of those cases the count is
        // 1: the drawing's own line, with nothing added for the undefined block or for E, which
        // holds nothing else.
        if (c.code == 0) {
            ASSERT_EQ(r.layers().size(), 1u) << c.name;
            EXPECT_EQ(r.layer(0)->getShapes().size(), c.shapes) << c.name;
        }
    }
    // A block inserting one twice, which inserts it twice again: a diamond, no cycle.
    const std::string diamond = block("Leaf", 0, 0, line("0", 0, 0, 1, 0)) +
                                block("Mid", 0, 0, insert("0", "Leaf", 0, 0) + insert("0", "Leaf", 0, 5)) +
                                block("Top", 0, 0, insert("0", "Mid", 0, 0) + insert("0", "Mid", 10, 0));
    const Import r = import(drawing(insert("0", "Top", 0, 0), "", diamond));
    ASSERT_EQ(r.error, 0u);
    std::vector<PathF2d> lines;
    collectLines(*r.layer(0), lines);
    // Two copies of Mid times two of Leaf make 4 lines. Meeting a block again is no error in
    // itself; a check that refused any block already expanded would fail here.
    EXPECT_EQ(lines.size(), 4u);
}

TEST(DxfBlocks, ExpansionsCountAgainstTheLimits) {
    // Ten blocks, each inserting the one below ten times: 10^9 copies of one line. The limits
    // are lowered so that the test reaches them soon.
    DxfLimits limits;
    // B3 stands for 10 * 10 * 10 = 1000 lines. Even with each block expanded on the way counted, 1
    // + 10 + 100 + 1000 = 1111, it stays below 5000, while B9 is far beyond it.
    limits.maxShapes = 5000;
    std::string blocks = block("B0", 0, 0, line("0", 0, 0, 1, 0));
    for (int i = 1; i < 10; ++i) {
        std::string body;
        for (int k = 0; k < 10; ++k) body += insert("0", "B" + std::to_string(i - 1), k, 0);
        blocks += block("B" + std::to_string(i), 0, 0, body);
    }
    EXPECT_EQ(import(drawing(insert("0", "B9", 0, 0), "", blocks), limits).error, err::kTooManyItems);
    EXPECT_EQ(import(drawing(insert("0", "B3", 0, 0), "", blocks), limits).error, 0u) << "a thousand copies fit";

    // Blocks that place nothing still count: their expansion is work too.
    std::string empty = block("E0", 0, 0, insert("0", "nowhere", 0, 0));
    for (int i = 1; i < 10; ++i) {
        std::string body;
        for (int k = 0; k < 10; ++k) body += insert("0", "E" + std::to_string(i - 1), k, 0);
        empty += block("E" + std::to_string(i), 0, 0, body);
    }
    // E0 inserts an undefined block, so the whole tree yields no shape. A limit that counted
    // finished shapes alone would not stop these expansions.
    EXPECT_EQ(import(drawing(insert("0", "E9", 0, 0), "", empty), limits).error, err::kTooManyItems);

    DxfLimits small;
    small.maxPoints = 10;
    std::string lines;
    // Six separate lines of two points each make 12 points, over the limit of 10. Gaps between
    // them keep any end point from being shared.
    for (int i = 0; i < 6; ++i) lines += line("0", i * 10, 0, i * 10 + 1, 0);
    EXPECT_EQ(import(drawing(lines), small).error, err::kTooManyItems);
}

TEST(DxfUnits, InsUnitsScaleTheDrawingToMillimetres) {
    struct Case {
        const char* name;
        std::string header;
        double scale;
    };
    // Each header is a variable name under group code 9 and its value under code 70. A missing
    // header, code 0 and an unknown code all leave the coordinates as written.
    const Case cases[] = {
        {"no header", "", 1},
        {"unitless", pairs({{9, "$INSUNITS"}, {70, "0"}}), 1},
        {"inches", pairs({{9, "$INSUNITS"}, {70, "1"}}), 25.4},
        {"millimetres", pairs({{9, "$INSUNITS"}, {70, "4"}}), 1},
        {"centimetres", pairs({{9, "$INSUNITS"}, {70, "5"}}), 10},
        {"metres", pairs({{9, "$INSUNITS"}, {70, "6"}}), 1000},
        {"unknown code", pairs({{9, "$INSUNITS"}, {70, "99"}}), 1},
    };
    for (const Case& c : cases) {
        const Import r = import(drawing(line("0", 1, 2, 3, 4) + circle("0", 1, 1, 1), "", "", c.header));
        ASSERT_EQ(r.error, 0u) << c.name;
        // Compared exactly: the factor has to be this very double, not a product that comes close.
        EXPECT_EQ(r.unitScale, c.scale) << c.name;
        ASSERT_EQ(r.layer(0)->getShapes().size(), 2u) << c.name;
        const PathsF2d paths = pathsOf(r.layer(0)->getShapes()[0]);
        ASSERT_EQ(paths.size(), 1u) << c.name;
        // With inches, (1, 2) becomes (25.4, 50.8).
        expectNear(paths[0][0], 1 * c.scale, 2 * c.scale, c.name);
        expectNear(paths[0][1], 3 * c.scale, 4 * c.scale, c.name);
        auto circleShape = r.layer(0)->getShapes()[1];
        // The path is generated before the range is read. The width is the diameter, so radius 1
        // in inches gives 50.8. Flattening may lose up to 0.001 on each side, hence the tolerance
        // of 0.002.
        ASSERT_EQ(circleShape->generateLogicPath(), 0u);
        EXPECT_NEAR(circleShape->range.width, 2 * c.scale, 2e-3) << c.name << ": flattened within a micrometre";
    }
}
