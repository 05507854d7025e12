// The segment data source: the cutting rules, two sources on one shared manager that steps
// its sources once per marking step, a source without manager, and the managers' list file.
#include "qovlink/segmentData.h"

#include "datafeed/fixedData.h"
#include "param/markCtrlData.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

namespace {

// A source that counts the marking events it receives.
class CountingSource : public DatafeedEntity {
public:
    CountingSource() : DatafeedEntity(kDatafeedFixed) {}
    // The comma expression counts the call and then yields the success value, so this source does
    // not hold up or fail a step.
    bool markStart(const markContext&, SdkError&) override { return ++starts, true; }
    DataStatus isDataReady(const markContext&, SdkError&) override { return ++readyChecks, DataStatus::Ready; }
    bool markOnceBegin(const markContext&, SdkError&) override { return ++onceBegins, true; }
    void markOnceEnd(const markContext&, SdkError&) override { ++onceEnds; }
    void emergencyStop(const markContext&) override { ++stops; }
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam&) override {}

    int starts = 0, readyChecks = 0, onceBegins = 0, onceEnds = 0, stops = 0;

private:
    FixedDataParam m_param;
};

std::shared_ptr<FixedDataEntity> fixed(const std::wstring& text) {
    auto source = std::make_shared<FixedDataEntity>();
    FixedDataParam param;
    param.content = text;
    // The content is set before initialize(), so the source starts out with the text given.
    source->changeParam(param);
    source->initialize();
    return source;
}

// Builds parameters with splitting switched on. In the tests, mode 1 cuts by start and end
// position, while modes 0 and 2 cut by separator and block number, so each case sets just the
// values its mode uses.
SegmentDataParam split(uint8_t mode, int64_t start, int64_t end, int32_t block = 1, const std::wstring& sep = L";") {
    SegmentDataParam p;
    p.enabelSplit = true;
    p.mode = mode;
    p.splitStart = start;
    p.splitEnd = end;
    p.blockNo = block;
    p.splitStr = sep;
    return p;
}

class SegmentDataTest : public ::testing::Test {
protected:
    // The creator is static state of DatafeedMgr and is needed wherever a source is made from its
    // type, as when one is cloned. It is set anew for each test and cleared in TearDown.
    void SetUp() override { DatafeedMgr::setDatafeedCreator(std::make_shared<QovDatafeedCreator>()); }
    void TearDown() override {
        // The manager list is a single shared instance that outlives the test. Managers left in it
        // would be found by later tests, so those recorded in made are taken out again.
        for (const auto& m : made) QovSegDsMgrList::instance()->removeSegDsMgr(m);
        DatafeedMgr::setDatafeedCreator(nullptr);
    }
    std::shared_ptr<SegDatafeedMgr> manager(const std::string& name) {
        made.push_back(QovSegDsMgrList::instance()->createSegDsMgr(name));
        return made.back();
    }
    std::shared_ptr<SegmentDataEntity> segmentOf(const std::shared_ptr<SegDatafeedMgr>& mgr, SegmentDataParam p = {}) {
        // A segment source is tied to its manager by id alone. It looks the manager up in the
        // shared list, so the manager has to be listed there when the source is used.
        p.m_segDsMgrId = mgr->id();
        auto source = std::make_shared<SegmentDataEntity>();
        source->changeParam(p);
        return source;
    }

    std::vector<std::shared_ptr<SegDatafeedMgr>> made;
    MarkCtrlData data;
    // Built from data, so data must stay declared above it: members are initialized in the order
    // of their declaration.
    markContext ctx{data};
};

}  // namespace

// Positions count from 1 and the end is exclusive: 2 to 5 of "ABCDEF" is "BCD", and an end of -1
// means up to the end of the text. Blocks count from 1 too. "A;;B;" holds "A", an empty block and
// "B"; the closing separator does not open a fourth. Positions or block numbers out of range give
// an empty piece, not an error.
TEST_F(SegmentDataTest, SplitTable) {
    struct Case {
        const char* what;
        SegmentDataParam param;
        std::wstring text;
        std::wstring piece;
    };
    SegmentDataParam whole;  // split off
    const Case cases[] = {
        {"split off", whole, L"ABCDEF", L"ABCDEF"},
        {"2 to 5", split(1, 2, 5), L"ABCDEF", L"BCD"},
        {"2 to the end", split(1, 2, -1), L"ABCDEF", L"BCDEF"},
        {"start behind the text", split(1, 7, -1), L"ABCDEF", L""},
        {"start 0", split(1, 0, -1), L"ABCDEF", L""},
        {"length 0", split(1, 2, 2), L"ABCDEF", L""},
        {"end before start", split(1, 4, 2), L"ABCDEF", L""},
        {"block 1", split(2, 1, -1, 1), L"A;;B;", L"A"},
        {"block 2 is empty", split(2, 1, -1, 2), L"A;;B;", L""},
        {"block 3", split(2, 1, -1, 3), L"A;;B;", L"B"},
        {"no empty fourth block", split(2, 1, -1, 4), L"A;;B;", L""},
        {"block 0", split(2, 1, -1, 0), L"A;;B;", L""},
        {"block -1", split(2, 1, -1, -1), L"A;;B;", L""},
        {"separator of two characters", split(0, 1, -1, 2, L"--"), L"x--yz--", L"yz"},
        {"rest after the last separator", split(2, 1, -1, 2, L","), L"a,b", L"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegmentDataEntity source;
        source.changeParam(c.param);
        // splitContent works on the text passed in, so the table needs no manager.
        EXPECT_EQ(source.splitContent(c.text), c.piece);
    }
}

TEST_F(SegmentDataTest, AnEmptySeparatorIsRefusedAndCutsNothingWhenLoaded) {
    SegmentDataEntity source;
    const SegmentDataParam good = split(2, 1, -1, 2, L";");
    source.changeParam(good);
    // changeParam returns nothing, so the refusal can be seen only by reading the parameters back:
    // the separator is still ";".
    source.changeParam(split(2, 1, -1, 1, L""));
    EXPECT_EQ(dynamic_cast<const SegmentDataParam&>(source.getParam()).splitStr, L";") << "refused, kept";

    // A stored record with an empty separator still ends: the whole text is the only block.
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(source.save(obj), 0u);
    // The empty separator is written into the stored form directly, because changeParam would not
    // take it. Loading does accept it, so the cutting itself has to cope with a separator that has
    // no length.
    ASSERT_EQ(obj.set("splitStr", std::wstring()), 0u);
    ASSERT_EQ(obj.set("blockNo", int32_t(1)), 0u);
    SeriObject stored(utils::JsonLoad{});
    ASSERT_EQ(stored.parser(obj.stringfy()), 0u);
    SegmentDataEntity loaded;
    ASSERT_EQ(loaded.load(stored), 0u);
    EXPECT_EQ(loaded.splitContent(L"A;B"), L"A;B");
}

TEST_F(SegmentDataTest, TwoSegmentSourcesOnOneManagerStepItsSourcesOncePerStep) {
    auto mgr = manager("shared");
    auto counter = std::make_shared<CountingSource>();
    ASSERT_EQ(mgr->addDatafeed(fixed(L"AB;CD")), 0u);
    ASSERT_EQ(mgr->addDatafeed(counter), 0u);

    // A document's data-source manager with the two segment sources.
    DatafeedMgr doc;
    // Both sources read the same shared text "AB;CD" and differ only in the block they cut from
    // it.
    auto first = segmentOf(mgr, split(2, 1, -1, 1));
    auto second = segmentOf(mgr, split(2, 1, -1, 2));
    ASSERT_EQ(doc.addDatafeed(first), 0u);
    ASSERT_EQ(doc.addDatafeed(second), 0u);
    EXPECT_EQ(first->getData(), L"AB");
    EXPECT_EQ(second->getData(), L"CD");

    SdkError error = 0;
    // Both segment sources pass the start on to the shared manager, yet the counter ends up with a
    // single start.
    ASSERT_TRUE(doc.markStart(ctx, error));
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(doc.isDataReady(ctx, error), DataStatus::Ready);
        // Begin and end reach the manager twice per step, once from each segment source, but its
        // sources must advance once. Otherwise a source that changes with each step would run
        // ahead and the two pieces would come from different texts. After step 3 the counter shows
        // 3 begins and 3 ends, but 6 readiness checks.
        ASSERT_TRUE(doc.markOnceBegin(ctx, error));
        doc.markOnceEnd(ctx, error);
        EXPECT_EQ(counter->onceBegins, step);
        EXPECT_EQ(counter->onceEnds, step);
        EXPECT_EQ(counter->readyChecks, 2 * step) << "readiness is always asked";
    }
    EXPECT_EQ(counter->starts, 1);
    // Called on the shared manager itself, twice in a row, and both calls must reach the sources:
    // a stop is not held back as a repeat.
    mgr->emergencyStop(ctx);
    mgr->emergencyStop(ctx);
    EXPECT_EQ(counter->stops, 2) << "never filtered";

    // The shared sources' list as (uuid, source) pairs, and back.
    const DatafeedEntityList list = mgr->toDsEntityList();
    ASSERT_EQ(list.size(), 2u);
    auto other = manager("other");
    // Replaces the other manager's sources with those of the list, after which both managers
    // report equal sources.
    other->changeDsMgrByDsEntityList(list);
    EXPECT_EQ(other->allDatafeeds(), mgr->allDatafeeds());
}

TEST_F(SegmentDataTest, WithoutManagerEveryStepFails) {
    SegmentDataParam p;
    p.m_segDsMgrId = "no such manager";
    SegmentDataEntity source;
    source.changeParam(p);
    SdkError error = 0;
    EXPECT_FALSE(source.markStart(ctx, error));
    EXPECT_EQ(error, err::kIllegalParam);
    // The error is reset before each call, so that every step has to set the code itself rather
    // than leave the earlier one standing.
    error = 0;
    EXPECT_EQ(source.isDataReady(ctx, error), DataStatus::Failed);
    EXPECT_EQ(error, err::kIllegalParam);
    error = 0;
    EXPECT_FALSE(source.markOnceBegin(ctx, error));
    EXPECT_EQ(error, err::kIllegalParam);
    // Reading the text has no error to return, so a missing manager shows only as an empty string
    // here.
    EXPECT_EQ(source.getData(), L"");

    // Once a manager of that id is listed, the source finds it.
    auto mgr = manager("late");
    mgr->addDatafeed(fixed(L"late text"));
    p.m_segDsMgrId = mgr->id();
    // The id is generated with the manager, so the source has to be given the new one before it
    // can find it.
    source.changeParam(p);
    EXPECT_EQ(source.getData(), L"late text");
}

TEST_F(SegmentDataTest, ListFileAndCopies) {
    testing_fakes::TempDir dir("segmentDataTest");
    const std::string file = dir.path() + "/segDsMgrList.cfg";
    // Widens the path one char at a time, which is right for plain ASCII paths only.
    const std::wstring path(file.begin(), file.end());
    // The temporary folder holds no such file yet, so the load must report an error instead of
    // passing as an empty list.
    EXPECT_EQ(QovSegDsMgrList::instance()->load(path.c_str()), 0x10000001u);

    auto mgr = manager("stored");
    mgr->addDatafeed(fixed(L"XYZ"));
    auto segment = segmentOf(mgr, split(1, 2, -1));
    // A copy made through the creator is a segment source with the same settings.
    auto copy = segment->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), kDatafeedSegment);
    // The copy carries the manager's id along with the split settings, so it reads the same "XYZ"
    // and cuts from position 2.
    EXPECT_EQ(copy->getData(), L"YZ");

    ASSERT_EQ(QovSegDsMgrList::instance()->save(path.c_str()), 0u);
    // The id is kept as text because the manager is taken off the list next, and the loaded
    // managers are looked up by it.
    const std::string id = mgr->id();
    QovSegDsMgrList::instance()->removeSegDsMgr(mgr);
    ASSERT_EQ(QovSegDsMgrList::instance()->load(path.c_str()), 0u);
    // Loading adds to the list instead of replacing it, and the stored ids are kept. The second
    // load therefore leaves two managers with the same id and name, and lookups return the one
    // listed first.
    ASSERT_EQ(QovSegDsMgrList::instance()->load(path.c_str()), 0u);
    auto first = QovSegDsMgrList::instance()->getDsMgrById(id);
    ASSERT_TRUE(first);
    // Loaded managers do not come from manager(), so they are recorded by hand for TearDown to
    // remove.
    made.push_back(first);
    EXPECT_EQ(first->name(), "stored");
    EXPECT_EQ(QovSegDsMgrList::instance()->getDsMgrByName("stored"), first) << "the first of the two";
    // The segment source was not touched since its manager was removed. It still yields "YZ"
    // because the lookup goes by id and finds the loaded manager.
    EXPECT_EQ(segment->getData(), L"YZ") << "found again by its id";
    // Loaded twice: two managers of that id; removing the first leaves the second.
    QovSegDsMgrList::instance()->removeSegDsMgr(first);
    auto second = QovSegDsMgrList::instance()->getDsMgrById(id);
    ASSERT_TRUE(second);
    made.push_back(second);
    EXPECT_NE(second, first);
}
