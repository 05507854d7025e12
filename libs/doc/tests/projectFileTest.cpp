// Project files: what a save writes, what a reopen gives back, and how a damaged file opens.
#include "docTestSupport.h"

#include "datafeed/fixedData.h"
#include "datafeed/sequenceData.h"
#include "shape/shapeMgr.h"
#include "testing/scriptedErrorHandler.h"

#include <chrono>
#include <thread>

namespace {

using doc_test::CarrierShape;

// The content goes in through changeParam before initialize, and changeParam takes the whole
// parameter block. Two calls give two separate entities, and the tests tell them apart by uuid().
std::shared_ptr<FixedDataEntity> fixedSource(const wchar_t* content) {
    auto s = std::make_shared<FixedDataEntity>();
    FixedDataParam p;
    p.content = content;
    s->changeParam(p);
    s->initialize();
    return s;
}

// The counter starts at 0 and already stands at the given value, so a test can tell a source
// restored with its progress from one that was reset to its start.
std::shared_ptr<SequenceDataEntity> sequenceSource(int64_t current) {
    auto s = std::make_shared<SequenceDataEntity>();
    SequenceDataParam p;
    p.startValue = 0;
    p.currentValue = current;
    s->changeParam(p);
    s->initialize();
    return s;
}

// Returns the uuids in the order of the stored array. The getters report success as 0, so a
// missing section gives an empty list and an entry without a readable uuid is skipped. The key
// strings have to match the file format letter for letter, including "dataSrources".
std::vector<std::string> storedSourceIds(const SeriObject& root) {
    std::vector<std::string> ids;
    SeriObject sources(utils::JsonLoad{});
    SeriArray map(utils::JsonLoad{});
    if (root.getSeriObject("dataSrources", sources) != 0 || sources.getSeriArray("datafeedMap", map) != 0) return ids;
    for (size_t i = 0; i < map.size(); ++i) {
        SeriObject entry(utils::JsonLoad{});
        std::string id;
        if (map.getSeriObject(i, entry) == 0 && entry.get("datafeedUuid", id) == 0) ids.push_back(id);
    }
    return ids;
}

// The status of get is dropped here, so a caller that needs the key to be present must check the
// text itself, as the round trip does for createTime.
std::string storedText(const SeriObject& root, const char* key) {
    std::string text;
    root.get(key, text);
    return text;
}

TEST(ProjectFile, RoundTripKeepsContentAndWritesOnlyUsedSources) {
    doc_test::ScratchFolder dir;
    const utils::path file = dir.file("plate.qov");
    auto doc = std::make_shared<DocEntity>();
    DocContent& c = doc->content();
    c.title = "plate";

    auto seq = sequenceSource(7);
    auto fixed = fixedSource(L"-LOT");
    auto unused = fixedSource(L"unused");
    // The manager holds unused, seq, fixed, while the shapes refer to fixed before seq. A save
    // that merely copied the manager's list would therefore fail both on the order and on the
    // extra source.
    for (auto& s : std::vector<std::shared_ptr<DatafeedEntity>>{unused, seq, fixed}) c.datafeedMgr->addDatafeed(s);

    auto both = std::make_shared<CarrierShape>("both");
    // This covers three cases: fixed comes before seq, the last id belongs to no source, and seq
    // is referenced again by the next shape, so its second mention must not produce a second
    // entry.
    both->setDsIdList({fixed->uuid(), seq->uuid(), "no-such-source"});
    auto again = std::make_shared<CarrierShape>("again");
    again->setDsIdList({seq->uuid()});
    auto mgr = ShapeMgr::instance();
    // Carriers stand between a rectangle and an ellipse, so the names read back later show that
    // the order survives across different kinds of shape.
    c.addShape(ShapeList{mgr->createRectFromRect(RectF2d{0, 0, 10, 5}, true, "r"), both,
                         mgr->createEllipseFromRect(RectF2d{1, 1, 4, 2}, "e"), again});
    // The colour is set without an alpha value, and the reopened document is expected to show it
    // as 255.
    c.colorMgr->at(5) = utils::Color(utils::rgb_t{10, 20, 30});

    ASSERT_EQ(doc->saveAs(file), 0u);
    EXPECT_FALSE(c.isContentChanged_s());

    // The file is parsed directly rather than through DocEntity::open, so an error made the same
    // way in writing and reading cannot hide.
    SeriDocument written(utils::JsonLoad{});
    ASSERT_EQ(written.readFromFile(file), 0u);
    // In order of first reference, each once; the unused and the unknown are not written.
    EXPECT_EQ(storedSourceIds(written), (std::vector<std::string>{fixed->uuid(), seq->uuid()}));
    const std::string created = storedText(written, "createTime");
    const std::string modified = storedText(written, "modifyTime");
    EXPECT_FALSE(created.empty());
    // On a first save both times are the same text; they part only when the document is saved
    // again.
    EXPECT_EQ(created, modified);

    // Starts at a value other than 0, so the assertion below proves that open itself reported
    // success.
    SdkError error = 1;
    auto reopened = DocEntity::open(file, error);
    ASSERT_EQ(error, 0u);
    const DocContent& r = reopened->content();
    EXPECT_EQ(r.title, "plate");
    EXPECT_EQ(r.filePath, file);
    EXPECT_FALSE(r.isContentChanged_s());
    std::vector<std::string> names;
    for (const auto& s : r.shapes) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"r", "both", "e", "again"}));
    // The order is now that of the file, fixed before seq, and no longer the order in which the
    // sources were first added.
    EXPECT_EQ(r.datafeedMgr->allDatafeeds(), (std::vector<std::string>{fixed->uuid(), seq->uuid()}));
    // Compares the shown data, so the counter value 7 must have been stored along with the source.
    EXPECT_EQ(r.datafeedMgr->getDatafeed(seq->uuid())->getData(), seq->getData());
    EXPECT_EQ((*r.colorMgr)[5], utils::Color(utils::rgba_t{10, 20, 30, 255}));
    EXPECT_EQ(r.createTime, created);

    // modifyTime is compared as text below. The pause lets the clock move on, so that the second
    // save gets a later stamp; the stored form must resolve such a step and sort in time order.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // save takes no path: it relies on the filePath that open stored in the content.
    ASSERT_EQ(reopened->save(), 0u);
    SeriDocument second(utils::JsonLoad{});
    ASSERT_EQ(second.readFromFile(file), 0u);
    EXPECT_EQ(storedText(second, "createTime"), created);
    EXPECT_GT(storedText(second, "modifyTime"), modified);
}

TEST(ProjectFile, StoredTextsFollowTheirSourcesOnLoad) {
    DocContent c;
    auto seq = sequenceSource(42);
    auto fixed = fixedSource(L"-A");
    c.datafeedMgr->addDatafeed(seq);
    c.datafeedMgr->addDatafeed(fixed);
    // Built from the source's own data, so the test does not depend on how a sequence formats 42.
    // The parts join in the order of the id list, sequence first.
    const std::wstring expected = seq->getData() + L"-A";

    auto stale = std::make_shared<CarrierShape>();
    stale->setDsIdList({seq->uuid(), fixed->uuid()});
    stale->setText(L"stale");
    auto current = std::make_shared<CarrierShape>();
    current->setDsIdList({seq->uuid(), fixed->uuid()});
    current->setText(expected);
    auto switchedOff = std::make_shared<CarrierShape>();
    switchedOff->setDsIdList({seq->uuid()});
    switchedOff->setText(L"typed");
    switchedOff->setEnabled(false);
    auto inGroup = std::make_shared<CarrierShape>();
    inGroup->setDsIdList({fixed->uuid()});
    ShapeList members{inGroup};
    std::shared_ptr<ShapeEntity> group;
    // The member joins the document like the others and is grouped afterwards, so the refresh has
    // to reach into the group to update its text.
    c.addShape(ShapeList{stale, current, switchedOff, inGroup});
    c.createShapeGroup(members, group);
    // The setText calls above may already have been counted. Resetting the counters makes the
    // check on current measure the refresh alone.
    for (auto* s : {stale.get(), current.get(), switchedOff.get(), inGroup.get()}) s->textChanges = 0;

    c.refreshDatafeedTexts();
    EXPECT_EQ(stale->getText(), expected);
    EXPECT_EQ(current->textChanges, 0) << "an equal text is left alone";
    EXPECT_EQ(switchedOff->getText(), L"typed");
    EXPECT_EQ(inGroup->getText(), L"-A");
}

// A file whose title has the wrong type, with a shape of an unknown kind, a source of an
// unknown kind and one uuid twice: what can be read opens, every loss is logged, and the
// document keeps no path, so a save cannot replace the file with the part that was read.
TEST(ProjectFile, DamagedFileOpensWithWhatCanBeReadAndLogsTheRest) {
    doc_test::ScratchFolder dir;
    // Built without kErrorAbort, unlike the handler in the abort test, so loading continues past a
    // failed key. It must live until open has returned.
    testing_fakes::ScriptedErrorHandler goOn;
    const utils::path file = dir.file("damaged.qov");

    // The sound parts come from real save calls and so follow the current format; only the damaged
    // parts are written by hand.
    SeriObject poly(utils::JsonSave{});
    ASSERT_EQ(ShapeMgr::instance()->createRectFromRect(RectF2d{0, 0, 2, 2}, true, "kept")->save(poly), 0u);
    SeriObject first(utils::JsonSave{}), second(utils::JsonSave{});
    ASSERT_EQ(fixedSource(L"first")->save(first), 0u);
    ASSERT_EQ(fixedSource(L"second")->save(second), 0u);
    const std::string text = R"({"title":5,"shapes":[)" + poly.stringfy() +
                             R"(,{"type":200}],"dataSrources":{"datafeedMap":[{"datafeedUuid":"A","datafeed":)" +
                             first.stringfy() +
                             R"(},{"datafeedUuid":"X","datafeed":{"type":99}},{"datafeedUuid":"A","datafeed":)" +
                             second.stringfy() + R"(}]},"colors":{"color":{"3":[1,2,3,255]},"mode":3}})";
    SeriObject root(utils::JsonLoad{});
    ASSERT_EQ(root.parser(text), 0u);
    SeriInfo info("qov");
    // Written through SeriDocument with its SeriInfo, so the damage is confined to the content and
    // the file itself still opens as a project.
    ASSERT_EQ(SeriDocument(std::move(root), &info).writeToFile(file), 0u);
    const std::string original = doc_test::readAll(file);

    // Capture begins after the file has been prepared, so the lines checked below come from open.
    doc_test::LogCapture log(dir);
    SdkError error = 0;
    auto doc = DocEntity::open(file, error);
    // A non-zero error does not mean there is no document here: open returns both. The wrong type
    // of title is met first and decides the code, while the later losses appear in the log.
    EXPECT_EQ(error, err::kTypeMismatch) << "the first failure is reported";
    const DocContent& c = doc->content();
    ASSERT_EQ(c.shapes.size(), 1u);
    EXPECT_EQ(c.shapes[0]->name, "kept");
    ASSERT_EQ(c.datafeedMgr->allDatafeeds(), std::vector<std::string>{"A"});
    // Of the two entries with uuid A the first one stays; the second is reported and dropped.
    EXPECT_EQ(c.datafeedMgr->getDatafeed("A")->getData(), L"first");
    // The colours are read even though title, a shape and two sources failed before them.
    EXPECT_EQ((*c.colorMgr)[3], utils::Color(utils::rgba_t{1, 2, 3, 255}));
    EXPECT_TRUE(c.filePath.empty());

    const std::string lines = log.text();
    EXPECT_NE(lines.find("project key \"title\" failed"), std::string::npos) << lines;
    EXPECT_NE(lines.find("unknown type 200"), std::string::npos) << lines;
    EXPECT_NE(lines.find("duplicate data source uuid A"), std::string::npos) << lines;
    // The two are X, with its unknown type 99, and the second A, refused as a duplicate.
    EXPECT_NE(lines.find("2 of 3 data sources could not be read"), std::string::npos) << lines;
    EXPECT_NE(lines.find("load file failed, error: 0x00260001"), std::string::npos) << lines;

    // With an empty filePath save has no target and refuses, which leaves the bytes on disk as
    // they were.
    EXPECT_EQ(doc->save(), err::kIllegalParam);
    EXPECT_EQ(doc_test::readAll(file), original);
}

TEST(ProjectFile, AbortOnTheFirstFailedKeyStopsReading) {
    testing_fakes::ScriptedErrorHandler abort(utils::kErrorAbort);
    SeriObject root(utils::JsonLoad{});
    // The text has no "shapes" key. Title is read before that gap and the colours after it, so the
    // two checks below show where reading stopped.
    ASSERT_EQ(root.parser(std::string(R"({"title":"t","colors":{"color":{"3":[1,2,3,255]},"mode":3}})")), 0u);
    DocContent c;
    EXPECT_EQ(c.load(root), err::kJsonKeyAbsent) << "shapes are missing";
    EXPECT_EQ(c.title, "t");
    EXPECT_EQ((*c.colorMgr)[3], utils::Color::Black) << "nothing after the failed key is read";
}

TEST(ProjectFile, CloneCopiesShapesAndSourcesUnderANewTitle) {
    auto source = std::make_shared<DocEntity>();
    auto fixed = fixedSource(L"F");
    source->content().title = "plate";
    source->content().datafeedMgr->addDatafeed(fixed);
    auto shape = std::make_shared<CarrierShape>();
    source->content().addShape(shape);
    // Clears the flag that the setup may have raised. The copy's raised flag then comes from
    // cloning, and the last check shows that cloning does not mark the source.
    source->content().setContentChanged_s(false);

    SdkError error = 0;
    // The path argument does not become the copy's filePath, which stays empty.
    auto copy = DocEntity::clone(source, "/ignored/path.qov", error);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->content().title, "plate copy");
    EXPECT_TRUE(copy->content().filePath.empty());
    EXPECT_TRUE(copy->content().isContentChanged_s());
    ASSERT_EQ(copy->content().shapes.size(), 1u);
    // Compares pointers: the copy owns its own shape object, so editing one document leaves the
    // other's shape alone.
    EXPECT_NE(copy->content().shapes[0], shape);
    // The copied source keeps its uuid, so id lists in copied shapes still resolve, but it is a
    // separate object and the two documents do not share a counter.
    auto copied = copy->content().datafeedMgr->getDatafeed(fixed->uuid());
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, fixed);
    EXPECT_FALSE(source->content().isContentChanged_s());
}

}  // namespace
