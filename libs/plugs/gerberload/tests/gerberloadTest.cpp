// The real Gerber plug-in loaded with dlopen: its descriptor and file types, what an import
// gives (one closed polyline per outline), and that a file it refuses leaves the target as
// it was.
#include "gerberTestSupport.h"
#include "param/seriObject.h"
#include "shape/importSupport.h"
#include "testing/importerTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GerberPlugin : public testing_plugins::ImporterTest {
protected:
    GerberPlugin() : ImporterTest("libgerberload.so") {}

    // A target group holding one shape of its own.
    std::shared_ptr<GroupEntity> target() {
        auto group = std::make_shared<GroupEntity>("target");
        group->setShapes(ShapeList{std::make_shared<PolylineEntity>("old")});
        return group;
    }
};

const char* kTwoPads =
    "%FSLAX34Y34*%\n%MOMM*%\n%ADD10R,2X1*%\nD10*\nX0Y0D03*\nX50000Y0D03*\nM02*\n";

}  // namespace

TEST_F(GerberPlugin, DescriptorAndFileTypes) {
    expectDescriptor(1, "gerberload", "1.0.2562", "Standard gerberload pluginInterface");
    const auto* types = importer->supporttedFileTypes();
    ASSERT_EQ(types->size(), 9u);
    EXPECT_EQ(types->front(), FileExtension("*.gtl;*.gbl;*.top;*.bot;", "gerber line layer file"));
    EXPECT_EQ(types->at(5), FileExtension("*.gm1;*.gd1;*.gg1;", "gerber mechanical drilling layer file"));
    EXPECT_EQ(types->at(7), FileExtension("*.gbr;*.gbx;*.274x;", "gerber 274x file"));
    for (const auto& type : *types) {
        EXPECT_FALSE(importer::matchesFileType(type.first, "board.drl")) << "drill files are not read";
    }
}

TEST_F(GerberPlugin, ImportFillsTheTarget) {
    auto group = target();
    SdkError e = 1;
    auto shape = importer->parser(files.write("pads.gbr", kTwoPads), "", group, e);
    ASSERT_EQ(e, 0u);
    ASSERT_EQ(shape, group);
    EXPECT_EQ(group->name, "target");
    // An empty polyline "empty", then one closed polyline per outline.
    const ShapeList& shapes = group->getShapes();
    ASSERT_EQ(shapes.size(), 3u);
    auto first = std::dynamic_pointer_cast<PolylineEntity>(shapes[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "empty");
    EXPECT_TRUE(first->paths().empty());
    for (size_t i = 1; i < shapes.size(); ++i) {
        auto pad = std::dynamic_pointer_cast<PolylineEntity>(shapes[i]);
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->name, "new shape");
        ASSERT_EQ(pad->paths().size(), 1u);
        EXPECT_EQ(pad->paths()[0].front(), pad->paths()[0].back());
        // Stored as a polyline made fresh with the same paths is: the same settings.
        PolylineEntity made("new shape");
        made.changePaths(pad->paths());
        SeriObject stored(utils::JsonSave{}), expected(utils::JsonSave{});
        ASSERT_EQ(pad->save(stored), 0u);
        ASSERT_EQ(made.save(expected), 0u);
        EXPECT_EQ(stored.stringfy(), expected.stringfy());
    }
    EXPECT_NEAR(gerber_test::areaOf(gerber_test::outlinesOf(*group)), 4, 1e-9);
    EXPECT_FALSE(group->isChanged()) << "paths generated";

    // Without a target, or with one that is no group, a new group is made.
    auto polyline = std::make_shared<PolylineEntity>("not a group");
    shape = importer->parser(files.file("pads.gbr"), "", polyline, e);
    ASSERT_EQ(e, 0u);
    ASSERT_NE(shape, polyline);
    EXPECT_EQ(shape->name, "new shape");
    EXPECT_EQ(std::dynamic_pointer_cast<GroupEntity>(shape)->getShapes().size(), 3u);
}

TEST_F(GerberPlugin, HairlinesAreMarkedAndNeverFilled) {
    // A 10 mm hairline frame round a 2 x 1 mm pad: hatching the layer fills the pad only. The
    // frame is one polyline of open paths that run all the way round it.
    const char* file =
        "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0*%\n%ADD11R,2X1*%\nD10*\nX0Y0D02*\nX100000Y0D01*\nY100000D01*\n"
        "X0D01*\nY0D01*\nD11*\nX50000Y50000D03*\nM02*\n";
    SdkError e = 1;
    auto group = std::dynamic_pointer_cast<GroupEntity>(importer->parser(files.write("frame.gbr", file), "", nullptr, e));
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->getShapes().size(), 3u) << "\"empty\", the pad, the frame";
    auto pad = std::dynamic_pointer_cast<PolylineEntity>(group->getShapes()[1]);
    auto frame = std::dynamic_pointer_cast<PolylineEntity>(group->getShapes()[2]);
    ASSERT_TRUE(pad && frame);
    EXPECT_TRUE(pad->canFill());
    EXPECT_FALSE(frame->canFill()) << "a hairline is no outline";
    double length = 0;
    const PathsF2d& pieces = frame->paths();
    for (const auto& p : pieces) {
        EXPECT_NE(p.front(), p.back()) << "open";
        for (size_t k = 1; k < p.size(); ++k) length += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    }
    EXPECT_NEAR(length, 40, 1e-9) << "marked all the way round";
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().front(), pieces.back().back()) << "the pieces close the frame";
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i - 1].back(), pieces[i].front());

    FillParam fill;
    fill.layer[0].enabled = true;
    fill.layer[0].fillSpace = 0.1;
    group->setFillParam(fill);
    ASSERT_EQ(group->generateLogicPath(), 0u);
    // Each segment's middle: inside the frame and off the pad only for hatch lines outside it.
    size_t inFrame = 0, outsideThePad = 0;
    for (const auto& set : group->logicPath()) {
        for (const auto& p : set) {
            for (size_t k = 1; k < p.size(); ++k) {
                const PointF2d mid((p[k].x + p[k - 1].x) / 2, (p[k].y + p[k - 1].y) / 2);
                if (mid.x <= 0.01 || mid.x >= 9.99 || mid.y <= 0.01 || mid.y >= 9.99) continue;  // on the frame
                ++inFrame;
                if (mid.x < 4 - 1e-6 || mid.x > 6 + 1e-6 || mid.y < 4.5 - 1e-6 || mid.y > 5.5 + 1e-6) ++outsideThePad;
            }
        }
    }
    EXPECT_GT(inFrame, 0u) << "the pad is filled";
    EXPECT_EQ(outsideThePad, 0u) << "nothing but the pad is filled";
}

TEST_F(GerberPlugin, AFileThatDrawsNothingGivesAnEmptyGroup) {
    SdkError e = 1;
    auto shape = importer->parser(files.write("empty.gbr", "%FSLAX34Y34*%\n%MOMM*%\nM02*\n"), "", nullptr, e);
    ASSERT_EQ(e, 0u);
    auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "new shape");
    EXPECT_TRUE(group->getShapes().empty());
}

TEST_F(GerberPlugin, RefusedFilesLeaveTheTarget) {
    struct Case {
        const char* name;
        const char* file;
        const char* content;
        SdkError error;
    };
    const Case cases[] = {
        {"an Excellon drill file", "holes.gtl", "; drill file\nM48\nMETRIC\nT1C0.8\n%\nT1\nX1000Y1000\nM30\n",
         err::kNotSupportedContent},
        {"a macro that is not defined", "bad.gbr", "%FSLAX34Y34*%%MOMM*%%ADD10NONE*%D10*D03*", err::kNotFound},
        {"a polygon of two corners", "bad.gbr", "%FSLAX34Y34*%%MOMM*%%ADD10P,1X2*%", err::kTooFewItems},
    };
    for (const Case& c : cases) {
        auto group = target();
        SdkError e = 0;
        EXPECT_EQ(importer->parser(files.write(c.file, c.content), "", group, e), nullptr) << c.name;
        EXPECT_EQ(e, c.error) << c.name;
        ASSERT_EQ(group->getShapes().size(), 1u) << c.name;
        EXPECT_EQ(group->getShapes()[0]->name, "old") << c.name;
    }
    auto group = target();
    SdkError e = 0;
    EXPECT_EQ(importer->parser(files.file("missing.gbr"), "", group, e), nullptr);
    EXPECT_EQ(e, err::kNotOpened);
    EXPECT_EQ(group->getShapes().size(), 1u);
}
