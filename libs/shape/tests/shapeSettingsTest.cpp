// The fill, data record and array settings that copies of a shape share until one of them
// changes its own: sharing, independence after a change, new shapes' defaults and threads.
#include "param/defaultParamMgr.h"
#include "param/paramLib.h"
#include "shape/fontMgr.h"
#include "shape/polylineEntity.h"
#include "shape/textEntity.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A closed 10 mm square with its first fill layer on, so that the fill shows in the path.
std::shared_ptr<PolylineEntity> filledSquare() {
    // The square comes back with its path generated, so a test may read logicPath() at once, as
    // the thread test does with its source.
    auto s = std::make_shared<PolylineEntity>("square");
    PathF2d p;
    // The first corner is repeated as the fifth point, so the outline already closes in its
    // points, before the closed flag is set.
    for (PointF2d q : {PointF2d(0, 0), PointF2d(10, 0), PointF2d(10, 10), PointF2d(0, 10), PointF2d(0, 0)})
        p.push_back(q);
    s->changePaths(PathsF2d{p});
    s->setClosed(true);
    // The fill is edited in a local copy and handed back whole. Nothing changes in the shape until
    // setFillParam, which is the step that the sharing tests watch.
    FillParam fill = s->getFillParam();
    fill.layer[0].enabled = true;
    fill.layer[0].fillType = 2;
    // The thread test compares against this 1.0, and widerFill moves it to 2.5, so a change here
    // has to be carried to both.
    fill.layer[0].fillSpace = 1.0;
    fill.layer[0].fillAngle = 0;
    s->setFillParam(fill);
    EXPECT_EQ(s->generateLogicPath(), 0u);
    return s;
}

// The three settings in their stored form.
std::string settingsText(const ShapeEntity& s) {
    // Comparing stored text covers whatever each of the three structs saves, without a
    // field-by-field comparison here.
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(o.setStruct("fill", s.getFillParam()), 0u);
    EXPECT_EQ(o.setStruct("dataRecord", s.getDataRecordParam()), 0u);
    EXPECT_EQ(o.setStruct("array", s.getArrayParam()), 0u);
    return o.stringfy();
}

// The marking path as numbers: each group's pen, each path's kind and size, its points.
std::vector<double> pathNumbers(const MultiPathsF2d& paths) {
    std::vector<double> out;
    for (const auto& group : paths) {
        // Pen, type and size go in ahead of the points, so the same points divided differently
        // into paths give a different list. The bare square outline adds its type, 5 and ten
        // coordinates.
        out.push_back(group.attribute);
        for (const auto& path : group) {
            out.push_back(double(path.type));
            out.push_back(double(path.size()));
            for (const auto& p : path) {
                out.push_back(p.x);
                out.push_back(p.y);
            }
        }
    }
    return out;
}

// The marking path generated afresh.
std::vector<double> freshPath(ShapeEntity& s) {
    // Marking the path as changed makes the numbers come from the present settings, not from a
    // path generated before an edit. The shape's own path is replaced, hence the non-const
    // parameter.
    s.markPathChanged(true);
    EXPECT_EQ(s.generateLogicPath(), 0u);
    return pathNumbers(s.logicPath());
}

// Settings unlike the defaults in each of the three parts.
FillParam widerFill(FillParam fill) {
    // The parameter is taken by value, so the caller's settings stay as they were. Against
    // filledSquare the spacing goes from 1.0 to 2.5 and the angle from 0 to 90; the layer is
    // switched on for shapes whose fill starts from defaults.
    fill.layer[0].enabled = true;
    fill.layer[0].fillSpace = 2.5;
    fill.layer[0].fillAngle = 90;
    return fill;
}
DataRecordParam recordToFile(DataRecordParam record) {
    record.writeToFile = true;
    record.filePath = "marked.txt";
    return record;
}
ArrayParam circularArray(ArrayParam array) {
    array.enabled = true;
    array.type = kArrayCircular;
    array.circular.count = 7;
    return array;
}

// A polyline saved with all three settings changed, to load over another.
std::string changedShapeText() {
    // The geometry is the same square as in the shapes this is loaded over, so the settings are
    // what the load changes.
    auto other = filledSquare();
    other->setFillParam(widerFill(other->getFillParam()));
    other->setDataRecordParam(recordToFile(other->getDataRecordParam()));
    other->setArrayParam(circularArray(other->getArrayParam()));
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(other->save(o), 0u);
    return o.stringfy();
}

}  // namespace

// Four edits, each made once on the copy and once on the original, give eight runs. A setter or
// load that wrote into the shared block would show on the side that was left alone.
TEST(ShapeSettings, CopiesShareUntilOneSideChangesAndTheOtherKeepsItsOwn) {
    struct Case {
        const char* what;
        std::function<void(ShapeEntity&)> edit;
    };
    // The load case captures this string by reference, so it has to be declared outside the table
    // and outlive it.
    const std::string loadedText = changedShapeText();
    const Case cases[] = {
        {"fill", [](ShapeEntity& s) { s.setFillParam(widerFill(s.getFillParam())); }},
        {"data record", [](ShapeEntity& s) { s.setDataRecordParam(recordToFile(s.getDataRecordParam())); }},
        {"array", [](ShapeEntity& s) { s.setArrayParam(circularArray(s.getArrayParam())); }},
        {"load",
         [&loadedText](ShapeEntity& s) {
             SeriObject o(utils::JsonLoad{});
             // A failed ASSERT leaves only this lambda, not the test. The run then goes on and the
             // check that the change took effect fails too.
             ASSERT_EQ(o.parser(loadedText), 0u);
             ASSERT_EQ(s.load(o), 0u);
         }},
    };
    for (const Case& c : cases) {
        for (bool editCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (editCopy ? ", the copy changed" : ", the original changed"));
            // Each run needs a new pair, because the edit of the run before has separated the last
            // one.
            auto original = filledSquare();
            auto copy = original->clone(true);
            EXPECT_TRUE(copy->sharesSettingsWith(*original));
            // One snapshot of the original serves for both sides, since the copy starts with equal
            // settings and geometry.
            const std::string settingsBefore = settingsText(*original);
            const std::vector<double> pathBefore = freshPath(*original);

            ShapeEntity& edited = editCopy ? *copy : *original;
            ShapeEntity& kept = editCopy ? *original : *copy;
            c.edit(edited);
            // Changing one of the three settings is enough to end the sharing, because
            // sharesSettingsWith answers for all three together.
            EXPECT_FALSE(copy->sharesSettingsWith(*original));
            // Without this check an edit that did nothing would let the two comparisons below
            // pass.
            EXPECT_NE(settingsText(edited), settingsBefore) << "the change took effect";
            EXPECT_EQ(settingsText(kept), settingsBefore);
            EXPECT_EQ(freshPath(kept), pathBefore);
        }
    }
    // The fill change shows in the edited side's own path.
    auto original = filledSquare();
    auto copy = original->clone(true);
    copy->setFillParam(widerFill(copy->getFillParam()));
    EXPECT_NE(freshPath(*copy), freshPath(*original));
}

TEST(ShapeSettings, AssignmentAndConversionShareTheBlock) {
    auto original = filledSquare();
    original->setDataRecordParam(recordToFile(original->getDataRecordParam()));
    auto target = std::make_shared<PolylineEntity>("target");
    // The target was built with settings of its own, so assigning has to replace them with the
    // original's and not merely start from nothing.
    ASSERT_TRUE(target->assign(*original));
    EXPECT_TRUE(target->sharesSettingsWith(*original));

    // The code is printed if the conversion returns null; -1 shows that toBezier did not set it.
    int code = -1;
    auto curve = original->toBezier(code);
    ASSERT_TRUE(curve) << code;
    EXPECT_TRUE(curve->sharesSettingsWith(*original));
    EXPECT_EQ(settingsText(*curve), settingsText(*original));
    // Three shapes hold the same settings here. When the curve changes its array it leaves alone,
    // and the original and the target must still share.
    curve->setArrayParam(circularArray(curve->getArrayParam()));
    EXPECT_FALSE(original->getArrayParam().enabled);
    EXPECT_TRUE(target->sharesSettingsWith(*original));

    // Shapes made anew each build their own.
    EXPECT_FALSE(PolylineEntity("a").sharesSettingsWith(PolylineEntity("b")));
}

TEST(ShapeSettings, TextPartsTakeTheTextsFillAndRecordInOneBlockOfTheirOwn) {
    auto text = std::make_shared<TextEntity>("t", L"AbC");
    TextParam param;
    param.font = FontMgr::instance()->findFontByFamilyName("DejaVu Sans");
    // The test depends on this font being installed and stops here if it is not.
    ASSERT_TRUE(param.font);
    param.charHeight = 5;
    text->setTextParam(param);
    text->setFillParam(widerFill(text->getFillParam()));
    text->setDataRecordParam(recordToFile(text->getDataRecordParam()));
    text->setArrayParam(circularArray(text->getArrayParam()));
    ASSERT_EQ(text->generateLogicPath(), 0u);
    const ShapeList parts = text->splitText();
    ASSERT_EQ(parts.size(), 3u);
    // Despite its name this holds all three settings of the text, so the last check also covers
    // its data record and array.
    const std::string textFill = settingsText(*text);
    for (const auto& part : parts) {
        // Comparing each part with the first shows that they all share one block. It cannot be the
        // text's, whose array is enabled while theirs is not.
        EXPECT_TRUE(part->sharesSettingsWith(*parts[0]));
        EXPECT_FALSE(part->sharesSettingsWith(*text));
        EXPECT_EQ(part->getFillParam().layer[0].fillSpace, 2.5);
        EXPECT_EQ(part->getDataRecordParam().filePath, "marked.txt");
        EXPECT_FALSE(part->getArrayParam().enabled) << "the array is not handed to the parts";
    }
    // The middle part is changed so that a neighbour on either side can be checked for a leak.
    FillParam plain = parts[1]->getFillParam();
    plain.layer[0].enabled = false;
    parts[1]->setFillParam(plain);
    EXPECT_TRUE(parts[0]->getFillParam().layer[0].enabled);
    EXPECT_TRUE(parts[2]->getFillParam().layer[0].enabled);
    EXPECT_EQ(settingsText(*text), textFill);
}

TEST(ShapeSettings, NewShapesStartFromTheStoredDefaultsOfTheirTime) {
    testing_fakes::TempDir dir("shapeSettings");
    // Unloading first keeps defaults left by an earlier test in the same process out of this one.
    DefaultParamMgr::unload();
    ASSERT_EQ(DefaultParamMgr::load(param::InitParam{dir.file("defaults.cfg")}), 0u);
    auto before = std::make_shared<PolylineEntity>("before");
    auto copyBefore = before->clone(true);
    // The default is read, not written out as a number, so the test holds whatever spacing is
    // built in.
    const double builtIn = before->getFillParam().layer[0].fillSpace;

    FillLayerParam layer;
    layer.fillSpace = builtIn + 0.75;
    SeriObject saved(utils::JsonSave{});
    ASSERT_EQ(layer.save(saved), 0u);
    // The value goes through text because saving and loading use separate objects: one is filled
    // in save mode, the other parsed in load mode.
    SeriObject entry(utils::JsonLoad{});
    ASSERT_EQ(entry.parser(saved.stringfy()), 0u);
    // The key has the form that typeid names take with GCC and Clang: the length of the class
    // name, 14, then the name.
    ASSERT_EQ(DefaultParamMgr::instance()->setDefaultValue("14FillLayerParam", std::move(entry)), 0u);

    PolylineEntity after("after");
    EXPECT_EQ(after.getFillParam().layer[0].fillSpace, builtIn + 0.75);
    // The older shape and its copy keep the old spacing, so defaults are taken when a shape is
    // built and not looked up on each read.
    EXPECT_EQ(before->getFillParam().layer[0].fillSpace, builtIn);
    EXPECT_EQ(copyBefore->getFillParam().layer[0].fillSpace, builtIn);
    // The manager is shared by the whole process, so the changed default must not reach the tests
    // that follow.
    DefaultParamMgr::unload();
}

// One thread clones a shape and reads its copies while another keeps changing the settings
// of its own copy of the same shape: the readers see the settings the shape was copied with.
TEST(ShapeSettings, CopiesReadOnOneThreadWhileAnotherEditsItsOwn) {
    const auto source = filledSquare();
    const std::string expected = settingsText(*source);
    const std::vector<double> expectedPath = pathNumbers(source->logicPath());
    // This copy is made before the reader starts and shares the source's settings until the first
    // round changes it.
    auto edited = source->clone(true);
    constexpr int kRounds = 200;
    // A plain int is enough: only the reader writes it, and the join comes before the main thread
    // reads it.
    int mismatches = 0;
    std::thread reader([&] {
        for (int i = 0; i < kRounds; ++i) {
            auto copy = source->clone(true);
            if (copy->getFillParam().layer[0].fillSpace != 1.0) ++mismatches;
            if (copy->getArrayParam().enabled || copy->getDataRecordParam().writeToFile) ++mismatches;
            // Generating a path is the costly step, so it runs in 10 of the 200 rounds, at 0, 20
            // and so on up to 180.
            if (i % 20 == 0 && freshPath(*copy) != expectedPath) ++mismatches;
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        FillParam fill = edited->getFillParam();
        // The spacing cycles through 1, 2 and 3, so a write reaching the source's settings would
        // show to the reader as something other than 1.0.
        fill.layer[0].fillSpace = 1.0 + (i % 3);
        edited->setFillParam(fill);
        edited->setArrayParam(circularArray(edited->getArrayParam()));
        edited->setDataRecordParam(recordToFile(edited->getDataRecordParam()));
        // The edited copy parts from the source in the first round only. A new clone in each round
        // repeats that parting while the reader is cloning the same source.
        auto again = source->clone(true);
        again->setFillParam(fill);
    }
    reader.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(settingsText(*source), expected);
}
