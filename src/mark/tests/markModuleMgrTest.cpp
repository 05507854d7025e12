// Shapes to mark data: the flattening into entries, the conversion of each kind, failures that
// keep shapes pending, the data sources of a job and the reconversion of changed texts.
#include "mark/markControl.h"
#include "mark/markErrors.h"
#include "mark/markModuleMgr.h"

#include "datafeed/datafeedMgr.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/inputEntity.h"
#include "shape/outputEntity.h"
#include "shape/polylineEntity.h"
#include "shape/readableEntity.h"
#include "shape/timerEntity.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// A variable text whose geometry is one line as long as its text (so a stale conversion
// shows), or a failure when asked.
class TagEntity : public ReadableEntity {
public:
    TagEntity(const std::string& name, const std::wstring& text) : ReadableEntity(kShapeText, name, text) {}
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    std::shared_ptr<ShapeEntity> clone(bool keep) const override { return cloneAs(*this, keep); }
    // Read by buildPath on each call, so a test can switch it on for one piece and off for the
    // next and see the same shape fail and then convert.
    bool fail = false;

protected:
    SdkError buildPath(PathsF2d& out) const override {
        if (fail) return err::kGenerateFailed;
        // The line runs from the origin to x = number of characters, so L"333" gives a bound 3
        // wide. A test can then tell from the width alone which text was converted.
        out.push_back(PathF2d{PointF2d(0, 0), PointF2d(double(m_text.size()), 0)});
        return 0;
    }
    SdkError loadData(const SeriObject&) override { return 0; }
    SdkError saveData(SeriObject&) const override { return 0; }
};

// An action shape of a kind the converter does not know.
class OddAction : public PortActionEntity {
public:
    // Pairs the action base with kShapeSpiral, a combination that the conversion is expected to
    // answer with kInfoUnknown and no error.
    OddAction() : PortActionEntity(kShapeSpiral, "odd") {}
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    std::shared_ptr<ShapeEntity> clone(bool keep) const override { return cloneAs(*this, keep); }

protected:
    SdkError loadData(const SeriObject&) override { return 0; }
    SdkError saveData(SeriObject&) const override { return 0; }
};

// A data source that answers from scripts: readiness per piece and a text per piece.
class ScriptedSource : public DatafeedEntity {
public:
    explicit ScriptedSource(std::vector<std::wstring> texts) : DatafeedEntity(kDatafeedFixed), m_texts(std::move(texts)) {
        // Reads m_texts and not the parameter, which has been moved from by the time the body
        // runs. The first text is in place before a job starts; an empty list gives an empty text.
        setData(m_texts.empty() ? L"" : m_texts.front());
    }
    // Used up from the front, one for each readiness call; once it is empty the source answers
    // Ready. Tests that leave it alone therefore never wait.
    std::deque<DataStatus> statuses;
    // pieces is both the count of finished pieces and the index of the text for the next one.
    int started = 0, pieces = 0;

    bool markStart(const markContext&, SdkError&) override {
        ++started;
        return true;
    }
    DataStatus isDataReady(const markContext&, SdkError&) override {
        if (statuses.empty()) return DataStatus::Ready;
        const DataStatus s = statuses.front();
        statuses.pop_front();
        return s;
    }
    void markOnceEnd(const markContext&, SdkError&) override {
        ++pieces;
        // With {L"1", L"22"} the first end makes pieces 1 and sets L"22"; the second makes it 2,
        // which is past the list, so L"22" stays.
        if (size_t(pieces) < m_texts.size()) setData(m_texts[size_t(pieces)]);
    }
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam&) override {}

private:
    std::vector<std::wstring> m_texts;
    // Kept as a member because getParam hands out a reference, which must outlive the call.
    DatafeedParam m_param{kDatafeedFixed};
};

// Counts the shapes converted, by name.
class CountingMgr : public MarkModuleMgr {
public:
    using MarkModuleMgr::MarkModuleMgr;
    // Names in the order of conversion. Fixture::piece clears it first, so after a piece it tells
    // of that piece alone.
    std::vector<std::string> converted;
    SdkError convertRealShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data) override {
        // Noted before the base class converts, so a shape whose conversion fails is listed too.
        converted.push_back(shape->name);
        return MarkModuleMgr::convertRealShapeData(shape, data);
    }
};

std::shared_ptr<PolylineEntity> line(const std::string& name, double length) {
    auto l = std::make_shared<PolylineEntity>(name);
    // A horizontal line from the origin: its bound is as wide as the given length and has no
    // height.
    l->changePaths(PathsF2d{PathF2d{PointF2d(0, 0), PointF2d(length, 0)}});
    return l;
}

std::shared_ptr<ImageEntity> picture(const std::string& name) {
    auto p = std::make_shared<ImageEntity>(name);
    GreyImage img;
    img.width = img.height = 4;
    img.pixels.assign(16, 0);  // black: every dot marks
    // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(p->setImage(img), 0u);
    return p;
}

// Without a source id the text stays a plain one with data sources off. The id is not checked
// here, so a test can name a source that does not exist.
std::shared_ptr<TagEntity> tag(const std::string& name, const std::wstring& text, const std::string& source = "") {
    auto t = std::make_shared<TagEntity>(name, text);
    if (!source.empty()) {
        t->setDsIdList({source});
        t->setDsEnabled(true);
    }
    return t;
}

std::shared_ptr<GroupEntity> group(const std::string& name, ShapeList members) {
    return std::make_shared<GroupEntity>(members, name);
}

// An entry that has no info yet gives 99 instead of a null dereference, so tests can compare kinds
// without checking first.
int infoType(const MarkData& d) { return d.dataInfo() ? d.dataInfo()->type : 99; }

struct Fixture {
    // Must stay above mgr, which takes its address: members are built in this order and destroyed
    // in reverse, so the control outlives the manager.
    MarkControl control;
    CountingMgr mgr{&control};
    std::shared_ptr<DatafeedMgr> sources = std::make_shared<DatafeedMgr>();

    // Returns the very object that was registered, so a test can fill its statuses and read its
    // counters while the job runs.
    std::shared_ptr<ScriptedSource> addSource(const std::string& id, std::vector<std::wstring> texts) {
        auto s = std::make_shared<ScriptedSource>(std::move(texts));
        sources->addDatafeed(id, s);
        return s;
    }
    // Shapes and sources both have to be set before markStart, which works out from them the
    // entries and the sources the job needs. Sources are therefore added to the fixture before
    // this call.
    SdkError start(const ShapeList& shapes) {
        mgr.setShapeList(shapes);
        mgr.setDatafeedMgr(sources);
        return mgr.markStart();
    }
    // One piece as the job controller runs it: data check and conversion, then the end.
    SdkError piece() {
        mgr.converted.clear();
        const SdkError e = mgr.checkNextData();
        // The end runs only after a successful check. A busy or failed attempt leaves the piece
        // unfinished, and the next call tries it again.
        if (e == 0) mgr.leaveMarkOnce();
        return e;
    }
};

TEST(Flattening, EntriesFollowTheFirstAppearanceOfEachShape) {
    auto pic = picture("pic");
    auto l = line("line", 5);
    auto g = group("group", {pic, l});
    auto wait = std::make_shared<InputEntity>("wait");
    // The opposite order to the group above: the plain line comes first and claims the group's
    // entry, so the group stands before its timer.
    auto lineFirst = group("lineFirst", {line("inner", 1), std::make_shared<TimerEntity>("timer")});
    auto empty = group("empty", {});
    Fixture f;
    ASSERT_EQ(f.start({g, wait, empty, lineFirst}), 0u);
    // No piece has been run, so every entry made by markStart is still pending and the list shows
    // the flattened order.
    const ShapeList& pending = f.mgr.pendingShapes();
    std::vector<std::string> names;
    for (const auto& s : pending) names.push_back(s->name);
    // A picture first in its group comes before the group; a group without members has none.
    EXPECT_EQ(names, (std::vector<std::string>{"pic", "group", "wait", "lineFirst", "timer"}));
    EXPECT_EQ(f.mgr.getMarkData().size(), 5u);
    EXPECT_EQ(f.mgr.indexOf(empty), -1);
    EXPECT_EQ(f.mgr.indexOf(l), -1) << "a plain member is converted within its group";
}

TEST(Conversion, AGroupOfAPictureAndALine) {
    auto pic = picture("pic");
    auto g = group("group", {pic, line("line", 5)});
    Fixture f;
    ASSERT_EQ(f.start({g}), 0u);
    ASSERT_EQ(f.piece(), 0u);
    const MarkDataList& data = f.mgr.getMarkData();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(infoType(data[0]), kInfoImage);
    // Dots are summed over all units and paths, so the test does not depend on how the picture is
    // split up. 4 x 4 black pixels give 16.
    size_t dots = 0;
    for (const UnitPath& u : data[0].units)
        for (const PathData& p : u.paths) dots += p.points.size();
    EXPECT_EQ(dots, 16u);
    EXPECT_FALSE(data[0].bound.isEmpty());
    EXPECT_EQ(infoType(data[1]), kInfoPath);
    // The group's entry holds the line alone: the picture is marked by its dots, not its frame.
    ASSERT_EQ(data[1].units.size(), 1u);
    ASSERT_EQ(data[1].units[0].paths.size(), 1u);
    EXPECT_EQ(data[1].units[0].paths[0].points.size(), 2u);
    // The bound is that of the line alone, from 0 to 5 without height.
    EXPECT_EQ(data[1].bound, RectF2d(0, 0, 5, 0));
}

// A job that gives its shapes pens marks every path of shape i with pen i (the pictures of a
// group, its members and a variable text's reconversion too) and leaves the shapes' own pen
// numbers alone; without pens the shapes' own are used.
TEST(Conversion, PensGivenBesideTheShapesMarkEveryPathOfTheirShape) {
    auto pic = picture("pic");
    auto member = line("member", 3);
    member->setPenNo(4);
    auto g = group("group", {pic, member});
    auto plain = line("plain", 2);
    plain->setPenNo(6);
    auto text = tag("text", L"ab", "serial");
    text->setPenNo(9);
    // Both passes use the same shapes, with the given pens first, so a job that wrote 20 to 22
    // into the shapes would make the second pass fail.
    for (bool given : {true, false}) {
        SCOPED_TRACE(given ? "pens given" : "own pens");
        Fixture f;
        f.addSource("serial", {L"1", L"22"});
        f.mgr.setShapeList({g, plain, text});
        // One pen for each shape of the list, not for each entry: three pens here against four
        // entries. They go in between the shape list and markStart, which is why start() is not
        // used.
        if (given) f.mgr.setShapePens({20, 21, 22});
        f.mgr.setDatafeedMgr(f.sources);
        ASSERT_EQ(f.mgr.markStart(), 0u);
        // In the second piece the text goes from L"1" to L"22", so its entry is converted again
        // and has to get its pen again.
        for (int piece = 0; piece < 2; ++piece) {
            ASSERT_EQ(f.piece(), 0u);
            const MarkDataList& data = f.mgr.getMarkData();
            ASSERT_EQ(data.size(), 4u);
            // Entries are pic, group, plain and text. The first two both come from shape 0 and so
            // share pen 20. With own pens the group's entry has its member's pen 4; -1 skips the
            // picture, whose pen the test does not set.
            const std::vector<int> expected = given ? std::vector<int>{20, 20, 21, 22} : std::vector<int>{-1, 4, 6, 9};
            for (size_t entry = 0; entry < data.size(); ++entry) {
                // Without this check an entry with no units would pass the pen loop unnoticed.
                ASSERT_FALSE(data[entry].units.empty()) << entry;
                for (const UnitPath& u : data[entry].units) {
                    if (expected[entry] >= 0) EXPECT_EQ(int(u.pen), expected[entry]) << "entry " << entry;
                }
            }
        }
        EXPECT_EQ(member->penNo, 4);
        EXPECT_EQ(plain->penNo, 6);
        EXPECT_EQ(text->penNo, 9);
        f.mgr.markEnd();
        EXPECT_TRUE(f.mgr.getShapePens().empty()) << "the pens end with the job";
    }
}

TEST(Conversion, ActionShapesGiveItemsWithoutGeometry) {
    auto wait = std::make_shared<InputEntity>("wait");
    InputParam in;
    in.message = "load the part";
    wait->setParam(in);
    auto out = std::make_shared<OutputEntity>("out");
    auto timer = std::make_shared<TimerEntity>("timer");
    timer->setDelay(250);
    auto axis = std::make_shared<AxisEntity>("axis");
    auto odd = std::make_shared<OddAction>();
    Fixture f;
    ASSERT_EQ(f.start({wait, out, timer, axis, odd}), 0u);
    ASSERT_EQ(f.piece(), 0u) << "an unknown kind is no failure";
    const MarkDataList& data = f.mgr.getMarkData();
    ASSERT_EQ(data.size(), 5u);
    const std::vector<int> types = {infoType(data[0]), infoType(data[1]), infoType(data[2]), infoType(data[3]),
                                    infoType(data[4])};
    EXPECT_EQ(types, (std::vector<int>{kInfoGpi, kInfoGpo, kInfoTimer, kInfoAxis, kInfoUnknown}));
    for (const MarkData& d : data) EXPECT_TRUE(d.units.empty());
    EXPECT_EQ(static_cast<const MarkDataInfoGpi*>(data[0].dataInfo())->input.message, "load the part");
    EXPECT_EQ(static_cast<const MarkDataInfoTimer*>(data[2].dataInfo())->delay, 250);
}

TEST(Conversion, AFailureKeepsEveryShapePending) {
    auto bad = tag("bad", L"x");
    bad->fail = true;
    Fixture f;
    // The failing shape stands in the middle, so the test sees one entry before the failure and
    // one after it.
    ASSERT_EQ(f.start({line("first", 1), bad, line("third", 3)}), 0u);
    EXPECT_EQ(f.piece(), err::kGenerateFailed);
    // "first" was converted but still counts as pending, so the retry below converts all three
    // shapes and not just the remaining two.
    EXPECT_EQ(f.mgr.pendingShapes().size(), 3u);
    const MarkDataList& data = f.mgr.getMarkData();
    EXPECT_EQ(infoType(data[0]), kInfoPath) << "the entry converted before the failure stays";
    EXPECT_TRUE(data[1].info.empty());
    EXPECT_TRUE(data[2].info.empty());
    bad->fail = false;
    EXPECT_EQ(f.piece(), 0u);
    EXPECT_EQ(f.mgr.converted, (std::vector<std::string>{"first", "bad", "third"}));
    EXPECT_TRUE(f.mgr.pendingShapes().empty());
}

TEST(DataSources, AJobStartsOnlyTheSourcesItsTextsUse) {
    Fixture f;
    auto shared = f.addSource("shared", {L"A"});
    auto unused = f.addSource("unused", {L"U"});
    // The third text names a source that is not there; the start still succeeds.
    ASSERT_EQ(f.start({tag("one", L"", "shared"), tag("two", L"", "shared"), tag("lost", L"", "missing")}), 0u);
    // After the start the manager holds a reduced set, not the fixture's two sources.
    EXPECT_EQ(f.mgr.getDatafeedMgr()->allDatafeeds(), (std::vector<std::string>{"shared"}));
    EXPECT_EQ(shared->started, 1) << "a source shared by two texts is started once";
    EXPECT_EQ(unused->started, 0);
}

TEST(DataSources, PreviewsAndSimulationsRunNoSource) {
    for (bool red : {true, false}) {
        Fixture f;
        auto source = f.addSource("s", {L"new"});
        // Works on a copy that is handed back before the start. Each pass sets exactly one of the
        // two flags, so each is shown to be enough by itself.
        MarkCtrlData job = *f.control.getMarkCtrlData();
        job.bRedLightMark = red;
        job.bSimulateMark = !red;
        f.control.setCtrlData(job);
        auto t = tag("t", L"old", "s");
        ASSERT_EQ(f.start({t}), 0u);
        EXPECT_EQ(f.mgr.getDatafeedMgr(), nullptr);
        ASSERT_EQ(f.piece(), 0u);
        EXPECT_EQ(source->started, 0);
        // The source has held L"new" since its construction, so an unchanged text shows that it
        // was never asked.
        EXPECT_EQ(t->getText(), L"old");
    }
}

TEST(DataSources, ReadinessOfTheSources) {
    Fixture f;
    auto source = f.addSource("s", {L"1"});
    // The job has one source and each piece asks it once, so the three answers belong to the three
    // pieces below in turn.
    source->statuses = {DataStatus::Waiting, DataStatus::Ready, DataStatus::Exhausted};
    ASSERT_EQ(f.start({tag("t", L"", "s")}), 0u);
    EXPECT_EQ(f.piece(), markerr::kDataBusy);
    EXPECT_TRUE(f.mgr.converted.empty()) << "nothing is converted while the data is not ready";
    EXPECT_EQ(f.piece(), 0u);
    EXPECT_EQ(f.mgr.converted, (std::vector<std::string>{"t"}));
    EXPECT_EQ(f.piece(), markerr::kNoFurtherData);
}

TEST(DataSources, ReadyMadeDataIsLeftAsGiven) {
    Fixture f;
    MarkData d;
    d.info.setExtParam(MarkDataInfo(kInfoPath, L"given"));
    f.mgr.setMarkData(MarkDataList{d});
    EXPECT_FALSE(f.mgr.isEmpty());
    // No shape list is set, so the start has nothing to flatten and must not replace the given
    // entries with an empty list.
    ASSERT_EQ(f.mgr.markStart(), 0u);
    ASSERT_EQ(f.mgr.checkNextData(), 0u);
    ASSERT_EQ(f.mgr.getMarkData().size(), 1u);
    EXPECT_EQ(f.mgr.getMarkData()[0].dataInfo()->text, L"given");
}

TEST(Reconversion, OnlyChangedTextsAreConvertedAgain) {
    Fixture f;
    f.addSource("fixed", {L"same", L"same", L"same"});
    f.addSource("serial", {L"1", L"2", L"3"});
    ASSERT_EQ(f.start({tag("fixed", L"", "fixed"), tag("serial", L"", "serial"), line("plain", 2)}), 0u);
    ASSERT_EQ(f.piece(), 0u);
    EXPECT_EQ(f.mgr.converted, (std::vector<std::string>{"fixed", "serial", "plain"}));
    ASSERT_EQ(f.piece(), 0u);
    // The "fixed" source sets its text again after the first piece, but to the same value, so
    // being fed by a source is not enough to cause a conversion; the text must differ.
    EXPECT_EQ(f.mgr.converted, (std::vector<std::string>{"serial"}));
    EXPECT_EQ(f.mgr.getMarkData()[1].dataInfo()->text, L"2");
}

// A serial number inside a group has no entry of its own; each of its changes must reach the
// group's entry, even when its new text equals the text of whatever entry 0 holds.
TEST(Reconversion, ASerialNumberInsideAGroupIsConvertedEveryPiece) {
    Fixture f;
    f.addSource("serial", {L"1", L"22", L"333"});
    auto serial = tag("serial", L"", "serial");
    // The frame is shorter than the shortest serial number (0.5 against 1), so the width of the
    // group's bound always comes from the number.
    auto g = group("group", {serial, line("frame", 0.5)});
    // "label" takes entry 0 with the text that the number reaches in piece two. If the number's
    // missing index were taken for entry 0, that piece would look unchanged and the group would
    // keep its old width of 1.
    ASSERT_EQ(f.start({tag("label", L"22"), g}), 0u);
    for (const std::wstring expected : {L"1", L"22", L"333"}) {
        ASSERT_EQ(f.piece(), 0u);
        EXPECT_NE(std::find(f.mgr.converted.begin(), f.mgr.converted.end(), "group"), f.mgr.converted.end())
            << "piece with " << std::string(expected.begin(), expected.end());
        const MarkData& entry = f.mgr.getMarkData()[size_t(f.mgr.indexOf(g))];
        EXPECT_EQ(entry.bound.width, double(expected.size())) << "the group carries the current serial number";
    }
}

}  // namespace
