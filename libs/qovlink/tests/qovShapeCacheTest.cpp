// The shape-output cache: pieces sent and confirmed by the card's counter, the document and
// its data sources put back to the first unconfirmed piece (as one undoable, notified step),
// the record files of readable shapes with their duplicate check and confined paths, the
// manager's routing, and a whole job on the board simulator.
#include "qovlink/qovShapeCacheMgr.h"

#include "qovlink/qovDevEvent.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovMsg.h"

#include "fakeDevices.h"
#include "qovDocSupport.h"
#include "simDevice.h"

#include "datafeed/datafeedMgr.h"
#include "datafeed/fixedData.h"
#include "datafeed/sequenceData.h"
#include "mark/markControl.h"
#include "shape/groupEntity.h"
#include "utils/dataRecorder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

using qov_test::FakeControl;
using qov_test::FakeCreator;

// A readable shape whose geometry is a line as long as its text, so it marks without a font.
class Tag : public ReadableEntity {
public:
    Tag(const std::string& name, const std::wstring& text) : ReadableEntity(kShapeText, name, text) {}
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    std::shared_ptr<ShapeEntity> clone(bool keep) const override { return cloneAs(*this, keep); }

protected:
    SdkError buildPath(PathsF2d& out) const override {
        out.push_back(PathF2d{PointF2d(0, 0), PointF2d(1.0 + double(m_text.size()), 0)});
        return 0;
    }
    SdkError loadData(const SeriObject&) override { return 0; }
    SdkError saveData(SeriObject&) const override { return 0; }
};

// A serial number source from 0, three digits: "000", "001", ...
std::shared_ptr<SequenceDataEntity> serial() {
    auto s = std::make_shared<SequenceDataEntity>();
    SequenceDataParam p;
    p.endValue = 999;
    s->changeParam(p);
    EXPECT_EQ(s->initialize(), 0u);
    return s;
}

int64_t serialValue(const std::shared_ptr<SequenceDataEntity>& s) {
    return static_cast<const SequenceDataParam&>(s->getParam()).currentValue;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string recordPath(const std::string& name) { return utils::dataRecorder::recordsFolder().join(name).getPathA(); }

DataRecordParam recording(const std::string& file, bool afterMark, bool dupCheck) {
    DataRecordParam r;
    r.writeToFile = true;
    r.writeTimeToFile = false;
    r.writeAfterMark = afterMark;
    r.enableDupCheck = dupCheck;
    r.filePath = file;
    return r;
}

// A document of the document manager holding a variable text on a serial source, a plain
// line, and a registered device whose controller the test drives by hand: it plays the
// marking library's part (the text follows the source after each piece, the card's counter
// confirms pieces).
class ShapeCacheJob : public qov_doc_test::DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        doc = QovDocMgr::instance()->createDoc(L"cache");
        doc->content().datafeedMgr->addDatafeed("serial", source);
        text->setDsIdList({"serial"});
        text->setDsEnabled(true);
        add({text, plain});
        ASSERT_EQ(QovDevMgr::instance()->init(qov_test::netCard("02-00-00-00-00-0c"), BOARD_TYPE_V7, &creator), 0u);
        dev = QovDevMgr::instance()->getDev(qov_test::netCard("02-00-00-00-00-0c"));
        ASSERT_NE(dev, nullptr);
        ctrl = qov_test::fakeControl(dev);
        ctrl->setShapeList(doc->getShapeList());
        ctrl->setDatafeedMgr(doc->getDatafeedMgr());
        cache = QovShapeCacheMgr::instance()->getCache(dev->uuid());
        ASSERT_NE(cache, nullptr) << "the device made its cache";
    }
    void TearDown() override {
        QovDevMgr::instance()->reset();
        QovDocMgr::instance()->reset();
        DocFixture::TearDown();
    }

    // One piece: sent, then left with the source stepped and the text following it.
    SdkError piece() {
        if (SdkError e = cache->onSendData()) return e;
        SdkError e = 0;
        source->markOnceEnd(markContext(MarkCtrlData()), e);
        text->setText(source->getData());
        cache->onLeaveMarkOnce();
        return 0;
    }
    void confirm(int32_t markedCount) {
        ctrl->state.markedCount = markedCount;
        cache->onStatusHeart();
    }

    std::shared_ptr<SequenceDataEntity> source = serial();
    std::shared_ptr<Tag> text = std::make_shared<Tag>("serial", L"000");
    std::shared_ptr<ShapeEntity> plain = qov_doc_test::polyline({{0, 0}, {5, 0}}, "plain");
    FakeCreator creator;
    std::shared_ptr<QovDev> dev;
    FakeControl* ctrl = nullptr;
    std::shared_ptr<QovShapeCache> cache;
};

TEST_F(ShapeCacheJob, AnEndedJobLeavesTheDocumentAtTheFirstUnconfirmedPiece) {
    struct Case {
        const char* name;
        int sent;
        int confirmed;
        const wchar_t* text;  // of the document's shape after the end
        int64_t serial;       // the source's next value after the end
        bool restored;        // one undoable, notified step was made
    };
    const Case cases[] = {
        {"3 sent, 1 confirmed: back to the second piece", 3, 1, L"001", 1, true},
        {"3 sent, none confirmed: back to the first", 3, 0, L"000", 0, true},
        {"3 sent, 2 confirmed", 3, 2, L"002", 2, true},
        {"every piece confirmed: as the job left it", 3, 3, L"003", 3, false},
        {"nothing sent", 0, 0, L"000", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the first value with a clean history.
        SequenceDataParam fresh;
        fresh.endValue = 999;
        source->changeParam(fresh);
        ASSERT_EQ(source->initialize(), 0u);
        text->setText(L"000");
        doc->actionMgr().clearHistory();
        ctrl->state.markedCount = 0;
        client->shapeEvents = 0;

        cache->onMarkStart();
        EXPECT_EQ(QovShapeCacheMgr::instance()->onCheckNextData(dev->uuid()), 0u);
        for (int i = 0; i < c.sent; ++i) ASSERT_EQ(piece(), 0u);
        ctrl->state.markedCount = c.confirmed;  // counted by the last update of onMarkEnd
        cache->onMarkEnd();

        EXPECT_EQ(text->getText(), c.text);
        EXPECT_EQ(source->getData(), std::wstring(c.text));
        EXPECT_EQ(serialValue(source), c.serial);
        EXPECT_EQ(doc->getShapeList(), (ShapeList{text, plain})) << "the same shape objects";
        EXPECT_FALSE(cache->isActive());
        EXPECT_EQ(doc->actionMgr().undoListSize(), c.restored ? 1u : 0u);
        EXPECT_EQ(client->shapeEvents > 0, c.restored);
        if (c.restored) {
            // Undo gives back the state the job left: shapes and sources together.
            ASSERT_EQ(doc->undo(1), 0u);
            EXPECT_EQ(text->getText(), L"003");
            EXPECT_EQ(serialValue(source), 3);
        }
    }
}

TEST_F(ShapeCacheJob, TheCounterConfirmsPiecesAsItRuns) {
    cache->onMarkStart();
    ASSERT_EQ(piece(), 0u);
    ASSERT_EQ(piece(), 0u);
    ASSERT_EQ(piece(), 0u);
    // The document shows the shape as the first unconfirmed piece marks it.
    auto copy = QovShapeCacheMgr::instance()->getCacheShape(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, std::static_pointer_cast<ShapeEntity>(text));
    EXPECT_EQ(copy->getText(), L"000");
    EXPECT_TRUE(QovDoc::hasCacheShape(text));
    EXPECT_FALSE(QovDoc::hasCacheShape(plain)) << "no variable data, no copy";

    struct Step {
        const char* name;
        int32_t markedCount;
        const wchar_t* shown;
    };
    const Step steps[] = {
        {"first piece counted", 1, L"001"},
        {"no change", 1, L"001"},
        {"the counter was reset: nothing confirmed, new base", 0, L"001"},
        {"one more from the new base", 1, L"002"},
        {"beyond the pieces sent: the last one left", 9, L"003"},
    };
    for (const Step& s : steps) {
        confirm(s.markedCount);
        auto shown = cache->getCacheShape(text);
        ASSERT_NE(shown, nullptr) << s.name;
        EXPECT_EQ(shown->getText(), s.shown) << s.name;
    }
    cache->onMarkEnd();
    EXPECT_EQ(text->getText(), L"003") << "every piece was confirmed";
    EXPECT_EQ(cache->getCacheShape(text), nullptr) << "no job, no copy";
}

TEST_F(ShapeCacheJob, GroupsWithVariableMembersAreKeptWhole) {
    auto inner = std::make_shared<Tag>("inner", L"000");
    inner->setDsIdList({"serial"});
    inner->setDsEnabled(true);
    auto group = std::make_shared<GroupEntity>(ShapeList{qov_doc_test::polyline({{0, 0}, {1, 1}}), inner}, "group");
    auto fixedText = std::make_shared<Tag>("fixed", L"F");  // a readable shape without variable data
    struct Case {
        const char* name;
        std::shared_ptr<ShapeEntity> shape;
        bool variable;
    };
    const Case cases[] = {
        {"variable text", text, true},
        {"group holding a variable text", group, true},
        {"text without variable data", fixedText, false},
        {"line", plain, false},
        {"empty group", std::make_shared<GroupEntity>(), false},
        {"null", nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hasDatafeed(c.shape), c.variable) << c.name;

    ctrl->setShapeList({group, fixedText});
    const QovShapeCache::ShapePair pair = cache->generateCurShapeCache();
    ASSERT_EQ(pair.first, ShapeList{group});
    ASSERT_EQ(pair.second.size(), 1u);
    auto copy = std::dynamic_pointer_cast<GroupEntity>(pair.second[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getShapes()[1], group->getShapes()[1]) << "members are copied, not shared";
}

TEST_F(ShapeCacheJob, WithoutAValidControllerNothingStarts) {
    ctrl->setEnabled(false);
    cache->onMarkStart();
    EXPECT_FALSE(cache->isActive());
    EXPECT_EQ(QovShapeCacheMgr::instance()->onCheckNextData(dev->uuid()), 1u) << "the piece fails";
    EXPECT_EQ(QovShapeCacheMgr::instance()->onSendData(dev->uuid()), 1u);

    // A device lost during the job fails the next piece; its uncounted piece is put back.
    ctrl->setEnabled(true);
    cache->onMarkStart();
    ASSERT_EQ(piece(), 0u);
    ctrl->setEnabled(false);
    EXPECT_EQ(cache->onSendData(), 1u);
    ctrl->state.markedCount = 1;  // not read: the device is gone
    cache->onMarkEnd();
    EXPECT_FALSE(cache->isActive());
    EXPECT_EQ(text->getText(), L"000");
    EXPECT_EQ(serialValue(source), 0);
}

// Record files: what reaches them, when, and what is refused.
class ShapeCacheRecords : public ShapeCacheJob {
protected:
    void SetUp() override {
        // Every test starts without record files.
        std::filesystem::remove_all(utils::dataRecorder::recordsFolder().getPathA());
        std::filesystem::create_directories(utils::dataRecorder::recordsFolder().getPathA());
        ShapeCacheJob::SetUp();
    }
    void record(const DataRecordParam& r) {
        text->setDataRecordParam(r);
        ctrl->setShapeList(doc->getShapeList());
    }
};

TEST_F(ShapeCacheRecords, ContentsReachTheFileOnceTheirPieceIsCounted) {
    struct Case {
        const char* name;
        bool afterMark;
        int confirmed;        // of 3 pieces sent before the job is stopped
        const char* beforeEnd;  // the file before the job's end
        const char* afterEnd;
    };
    const Case cases[] = {
        {"after marking, 1 counted", true, 1, "000\n", "000\n"},
        {"after marking, none counted", true, 0, "", ""},
        {"after marking, all counted", true, 3, "000\n001\n002\n", "000\n001\n002\n"},
        {"when sent", false, 1, "000\n001\n002\n", "000\n001\n002\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "serials" + std::to_string(n++) + ".txt";
        record(recording(file, c.afterMark, false));
        SequenceDataParam fresh;
        fresh.endValue = 999;
        source->changeParam(fresh);
        ASSERT_EQ(source->initialize(), 0u);
        text->setText(L"000");
        ctrl->state.markedCount = 0;

        cache->onMarkStart();
        for (int i = 0; i < 3; ++i) ASSERT_EQ(piece(), 0u);
        confirm(c.confirmed);
        EXPECT_EQ(readFile(recordPath(file)), c.beforeEnd);
        cache->onMarkEnd();
        EXPECT_EQ(readFile(recordPath(file)), c.afterEnd) << "unconfirmed contents are never recorded";
    }
}

TEST_F(ShapeCacheRecords, DuplicatesFailThePieceBeforeItIsMarked) {
    struct Case {
        const char* name;
        const char* existing;  // the file before the job
        bool afterMark;
        bool overwrite;
        int failsAt;  // the piece (from 1) whose send fails with 0x240001, 0 for none
    };
    // The text never changes: a fixed serial shown on every piece.
    const Case cases[] = {
        {"recorded by an earlier job", "000\n", true, false, 1},
        {"an earlier job's file overwritten", "000\n", true, true, 2},
        {"still waiting for its piece to be counted", "", true, false, 2},
        {"recorded when sent", "", false, false, 2},
    };
    text->setDsEnabled(false);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "dup" + std::to_string(n++) + ".txt";
        std::ofstream(recordPath(file)) << c.existing;
        DataRecordParam r = recording(file, c.afterMark, true);
        r.overwrite = c.overwrite;
        record(r);
        cache->onMarkStart();
        for (int i = 1; i <= 2; ++i) {
            const SdkError e = cache->onSendData();
            EXPECT_EQ(e, i == c.failsAt ? err::kAlreadyExists : 0u) << "piece " << i;
            if (e != 0) break;
            cache->onLeaveMarkOnce();
        }
        cache->onMarkEnd();
    }
}

TEST_F(ShapeCacheRecords, RecordFilesStayInTheRecordsFolder) {
    const std::string folder = utils::dataRecorder::recordsFolder().getPathA();
    std::filesystem::remove(folder + "/../outside.txt");
    const std::string outside = folder + "/../outside.txt";
    ASSERT_EQ(::symlink("/tmp", (folder + "/link").c_str()), 0);
    struct Case {
        const char* name;
        std::string path;
        SdkError code;
    };
    const Case cases[] = {
        {"climbs out", "../outside.txt", err::kIllegalPath},
        {"climbs out from a folder", "a/../../outside.txt", err::kIllegalPath},
        {"absolute", outside, err::kIllegalPath},
        {"through a link", "link/serials.txt", err::kAccessFailed},
        {"inside, in a folder", "a/serials.txt", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record(recording(c.path, false, false));
        cache->onMarkStart();
        // Nothing is marked that cannot be recorded as asked: the first piece fails.
        EXPECT_EQ(cache->onSendData(), c.code);
        cache->onMarkEnd();
    }
    struct stat st {};
    EXPECT_NE(::stat(outside.c_str(), &st), 0) << "nothing written outside the records folder";
    EXPECT_NE(::lstat("/tmp/serials.txt", &st), 0);
    EXPECT_EQ(readFile(folder + "/a/serials.txt"), "000\n");
}

TEST(ShapeCacheContent, TextsJoinedAsUtf8) {
    auto a = std::make_shared<Tag>("a", L"A\u00e9");
    auto b = std::make_shared<Tag>("b", L"\u4e2d");
    struct Case {
        const char* name;
        ShapeList shapes;
        std::string content;
    };
    const Case cases[] = {
        {"none", {}, ""},
        {"in order", {a, qov_doc_test::polyline({{0, 0}, {1, 0}}), b}, "A\xc3\xa9\xe4\xb8\xad"},
        {"a text that is no Unicode", {std::make_shared<Tag>("bad", std::wstring(1, wchar_t(0xD800)))}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getShapeListContent(c.shapes), c.content) << c.name;
}

TEST(ShapeCacheMgr, RoutesToTheDevicesCache) {
    QovShapeCacheMgr& mgr = *QovShapeCacheMgr::instance();
    EXPECT_EQ(mgr.getCache("none"), nullptr);
    EXPECT_EQ(mgr.onSendData("none"), 0u) << "no cache, nothing to refuse";
    EXPECT_EQ(mgr.onCheckNextData("none"), 0u);

    auto made = mgr.createCache("dev-a");
    EXPECT_EQ(mgr.createCache("dev-a"), made) << "an existing cache is kept";
    EXPECT_EQ(mgr.getCache("dev-a"), made);
    // A cache whose device is not registered is never started.
    mgr.onMarkStart("dev-a");
    EXPECT_EQ(mgr.onCheckNextData("dev-a"), 1u);
    EXPECT_EQ(mgr.onSendData("dev-a"), 1u);
    mgr.removeCache("dev-a");
    EXPECT_EQ(mgr.getCache("dev-a"), nullptr);
    EXPECT_EQ(mgr.onCheckNextData("dev-a"), 0u);

    // A device makes its cache with itself and removes it as it goes.
    std::string id;
    {
        QovDev dev;
        id = dev.uuid();
        EXPECT_NE(mgr.getCache(id), nullptr);
    }
    EXPECT_EQ(mgr.getCache(id), nullptr);
}

// A client that keeps the job errors reported (on the job's thread).
class ErrorClient : public QovMsg {
public:
    void devMarkError(const DevPar&, int code, const char*) override {
        std::lock_guard<std::mutex> g(m_mutex);
        m_errors.push_back(code);
    }
    std::vector<int> errors() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_errors;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_errors;
};

// An empty text whose data is never ready again after three pieces: the job waits before its
// fourth, asking the card for its counter, until it is stopped.
class GateSource : public FixedDataEntity {
public:
    GateSource() {
        FixedDataParam p;
        p.content.clear();
        changeParam(p);
        EXPECT_EQ(initialize(), 0u);
    }
    DataStatus isDataReady(const markContext&, SdkError& e) override {
        e = 0;
        return pieces.load() >= 3 ? DataStatus::Waiting : DataStatus::Ready;
    }
    void markOnceEnd(const markContext&, SdkError&) override { ++pieces; }

    std::atomic<int> pieces{0};
};

// A real job on the simulated card: the cache sees start, sends, leaves and end through the
// device's marking-event adapter. After three pieces the job waits for its data; the card
// counts the pieces it ran, and the job is stopped.
class ShapeCacheOnBoardSim : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(recordPath("card.txt"));
        registration = QovClientMgr::instance()->createClient(&client, {});
    }
    void TearDown() override {
        QovDevMgr::instance()->reset();
        QovDocMgr::instance()->reset();
        QovClientMgr::instance()->removeClient(registration);
    }

    qov_test::SimDevice sim;
    ErrorClient client;
    std::shared_ptr<QovClientProcess> registration;
};

TEST_F(ShapeCacheOnBoardSim, AStoppedJobKeepsWhatTheCardCounted) {
    ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
    std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(sim.card);
    ASSERT_NE(dev, nullptr);
    std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
    ctrl->setPenParam(PenArray(1));

    std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(L"onTheCard");
    auto source = serial();
    auto gate = std::make_shared<GateSource>();
    doc->content().datafeedMgr->addDatafeed("serial", source);
    doc->content().datafeedMgr->addDatafeed("gate", gate);
    auto text = std::make_shared<Tag>("serial", L"000");
    text->setDsIdList({"serial", "gate"});
    text->setDsEnabled(true);
    text->setDataRecordParam(recording("card.txt", true, true));
    ASSERT_EQ(doc->addShape({text}), 0u);
    doc->actionMgr().clearHistory();
    ctrl->setShapeList(doc->getShapeList());
    ctrl->setDatafeedMgr(doc->getDatafeedMgr());

    MarkCtrlData job;
    job.markType = 1;
    job.bAsyn = true;
    job.bOnline = true;
    job.markCount = 10;
    ASSERT_EQ(ctrl->doMark(job), 0u);
    ASSERT_TRUE(qov_test::waitFor([&] { return ctrl->pieceCount() == 3; }));
    std::shared_ptr<QovShapeCache> cache = QovShapeCacheMgr::instance()->getCache(dev->uuid());
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->isActive());
    auto shownText = [&] {
        auto copy = cache->getCacheShape(text);
        return copy ? copy->getText() : std::wstring(L"none");
    };
    // The card counts the three pieces it ran: each one's content is recorded as it is counted.
    ASSERT_TRUE(qov_test::waitFor([&] { return shownText() == L"003"; })) << "the heartbeat saw the counts";
    EXPECT_EQ(readFile(recordPath("card.txt")), "000\n001\n002\n");
    ASSERT_EQ(ctrl->stopMark(), 0u);
    ASSERT_TRUE(qov_test::waitFor([&] { return ctrl->isMarkEnd(); }));

    EXPECT_EQ(text->getText(), L"003") << "every piece sent was marked: nothing goes back";
    EXPECT_EQ(serialValue(source), 3);
    EXPECT_EQ(readFile(recordPath("card.txt")), "000\n001\n002\n");
    EXPECT_FALSE(cache->isActive());
    EXPECT_TRUE(client.errors().empty());

    // Started again at the first value, the job's first piece is refused: the file holds it.
    SequenceDataParam back = static_cast<const SequenceDataParam&>(source->getParam());
    back.currentValue = 0;
    source->changeParam(back);
    ASSERT_EQ(source->initialize(), 0u);
    text->setText(L"000");
    gate->pieces = 0;
    ctrl->setShapeList(doc->getShapeList());
    ctrl->setDatafeedMgr(doc->getDatafeedMgr());
    job.markCount = 1;
    ASSERT_EQ(ctrl->doMark(job), 0u);
    ASSERT_TRUE(qov_test::waitFor([&] { return ctrl->isMarkEnd() && !client.errors().empty(); }));
    EXPECT_EQ(client.errors(), std::vector<int>{int(err::kAlreadyExists)});
    EXPECT_EQ(ctrl->pieceCount(), 0);
}

}  // namespace
