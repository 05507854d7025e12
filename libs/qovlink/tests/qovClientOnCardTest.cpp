// The front end the whole way down: a document simulated through the real static control, and
// a whole job (a text with a serial number, a QR code, a filled circle) marked three times on a
// device that talks to the board simulator over loopback. The lines the card received show the
// three pieces with the serial numbers 1, 2 and 3.
#include "frontEndSupport.h"
#include "simDevice.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovMsg.h"
#include "qovlink/qovParamMgr.h"

#include "datafeed/sequenceData.h"
#include "mark/markControl.h"
#include "shape/qrcodeEntity.h"
#include "shape/textEntity.h"
#include "utils/dataRecorder.h"
#include "utils/thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

using namespace qov_test;

// A marking line as a V7 card receives it: absolute galvo point and duration.
struct CardLine {
    int x, y, time;
    bool operator==(const CardLine& o) const { return std::tie(x, y, time) == std::tie(o.x, o.y, o.time); }
    bool operator<(const CardLine& o) const { return std::tie(x, y, time) < std::tie(o.x, o.y, o.time); }
};

constexpr uint16_t kLineAbs7 = 0x0245;

unsigned bigEndian(const std::vector<uint8_t>& c, size_t at, size_t n) {
    unsigned v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | c[at + i];
    return v;
}

int signed24(unsigned v) { return v & 0x800000 ? int(v) - 0x1000000 : int(v); }

// The absolute lines among the card's queued commands, in order.
std::vector<CardLine> cardLines(const boardsim::SimCard& card) {
    std::vector<CardLine> out;
    for (const auto& c : card.blockCommands()) {
        if (c.size() < 14 || bigEndian(c, 0, 2) != kLineAbs7) continue;
        out.push_back({signed24(bigEndian(c, 8, 3)), signed24(bigEndian(c, 11, 3)), int(bigEndian(c, 4, 2))});
    }
    return out;
}

// Where run appears in lines from position from on, as one unbroken stretch; npos when not.
size_t findRun(const std::vector<CardLine>& lines, const std::vector<CardLine>& run, size_t from) {
    auto at = std::search(lines.begin() + std::ptrdiff_t(from), lines.end(), run.begin(), run.end());
    return at == lines.end() ? std::string::npos : size_t(at - lines.begin());
}

TEST(FrontEndSimulation, ASquareGivesItsPath) {
    auto square = box(-5, -5, 10, 10);
    auto hidden = box(-5, -5, 10, 10, 0, BoxProps{-1, -1, -1, -1, -1, true});
    QovClientProcess client(nullptr, ExtInfo{});
    UnitPath path;
    path.pen = 99;
    EXPECT_EQ(client.doSimulateMark(QovMarkCtrlData(), nullptr, path), 0x10000030u);
    EXPECT_EQ(client.doSimulateMark(QovMarkCtrlData(), docOf({}), path), 0x10000031u);
    EXPECT_EQ(path.pen, 99) << "untouched on failure";

    QovMarkCtrlData ctrl;
    ctrl.markCount = 5;
    ctrl.bContinuousMark = true;
    ctrl.bAsyn = true;
    ASSERT_EQ(client.doSimulateMark(ctrl, docOf({square}), path), 0u);
    std::vector<MPointF2d> drawn;
    for (const PathData& p : path.paths) {
        if (p.pathType == kSimLinePath) drawn.insert(drawn.end(), p.points.begin(), p.points.end());
    }
    // One closed line around the square (split into the marker's short steps).
    ASSERT_GE(drawn.size(), 5u);
    double length = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(std::max(std::abs(drawn[i].x), std::abs(drawn[i].y)), 5, 1e-9) << "on the outline";
        if (i > 0) length += std::hypot(drawn[i].x - drawn[i - 1].x, drawn[i].y - drawn[i - 1].y);
    }
    EXPECT_NEAR(length, 40, 1e-9);
    EXPECT_NEAR(drawn.front().x, drawn.back().x, 1e-9);
    EXPECT_NEAR(drawn.front().y, drawn.back().y, 1e-9);

    // Invisible shapes are simulated too.
    UnitPath hiddenPath;
    ASSERT_EQ(client.doSimulateMark(QovMarkCtrlData(), docOf({hidden}), hiddenPath), 0u);
    EXPECT_FALSE(hiddenPath.paths.empty());
}

class WholeJob : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
        dev = QovDevMgr::instance()->getDev(sim.card);
        ASSERT_TRUE(dev && dev->isValid());
    }
    void TearDown() override { QovDevMgr::instance()->reset(); }

    // A document whose first shape is a text at (-20, 10); the text is fixed or, with an empty
    // text, a serial number counting from 1.
    static std::shared_ptr<QovDoc> docWithText(const std::wstring& fixed) {
        auto doc = docOf({});
        auto text = std::dynamic_pointer_cast<TextEntity>(doc->createShape(kShapeText, "number", PointF2d(-20, 10)));
        EXPECT_TRUE(text);
        if (!fixed.empty()) {
            EXPECT_EQ(text->setText(fixed), 0u);
            return doc;
        }
        auto serial = std::make_shared<SequenceDataEntity>();
        SequenceDataParam p;
        p.startValue = p.currentValue = 1;
        p.serialLenght = 1;
        p.enableLeadingChar = false;
        serial->changeParam(p);
        serial->initialize();
        DatafeedEntityList sources;
        sources.append(serial->uuid(), serial);
        text->setDsEnabled(true);
        doc->updateDatafeed(text, sources);
        EXPECT_EQ(text->getText(), L"1");
        return doc;
    }

    // Marks the document synchronously count times; the lines the card received.
    std::vector<CardLine> mark(const std::shared_ptr<QovDoc>& doc, uint32_t count) {
        sim.simCard().clearLog();
        QovMarkCtrlData ctrl;
        ctrl.bAsyn = false;
        ctrl.markCount = count;
        EXPECT_EQ(client->doMark(dev, ctrl, doc), 0u);
        EXPECT_EQ(dev->getMarkCtrl()->getMarkStateData().pieceCount, int32_t(count));
        return cardLines(sim.simCard());
    }

    SimDevice sim{true};
    std::shared_ptr<QovDev> dev;
    std::shared_ptr<QovClientProcess> client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
};

TEST_F(WholeJob, ThreePiecesCarryTheSerialNumbersOneTwoThree) {
    auto doc = docWithText(L"");
    auto code = std::make_shared<QRcodeEntity>("code", L"QOV-7");
    code->generateLogicPath();
    code->translate(0 - code->range.x, -15 - code->range.y);
    auto circle = doc->createShape(kShapeCircle, "disc", PointF2d(25, -10));
    ASSERT_TRUE(circle);
    FillParam fill = circle->getFillParam();
    fill.layer[0].enabled = true;
    circle->setFillParam(fill);
    ASSERT_EQ(doc->addShape({code}), 0u);
    ASSERT_EQ(doc->getShapeList().size(), 3u);

    const std::vector<CardLine> job = mark(doc, 3);

    // Each number alone, as a fixed text in the same place with the same pen slot, is found in
    // the job in order; the text is the first shape of each piece.
    std::vector<size_t> starts, ends;
    for (const wchar_t* number : {L"1", L"2", L"3"}) {
        const std::vector<CardLine> alone = mark(docWithText(number), 1);
        ASSERT_FALSE(alone.empty()) << "the text has outlines";
        const size_t at = findRun(job, alone, ends.empty() ? 0 : ends.back());
        ASSERT_NE(at, std::string::npos) << "serial number " << char(*number) << " in its piece";
        starts.push_back(at);
        ends.push_back(at + alone.size());
    }
    EXPECT_EQ(starts[0], 0u);
    // After each number the same QR code and filled circle.
    const std::vector<CardLine> rest1(job.begin() + ptrdiff_t(ends[0]), job.begin() + ptrdiff_t(starts[1]));
    const std::vector<CardLine> rest2(job.begin() + ptrdiff_t(ends[1]), job.begin() + ptrdiff_t(starts[2]));
    const std::vector<CardLine> rest3(job.begin() + ptrdiff_t(ends[2]), job.end());
    EXPECT_GT(rest1.size(), 100u) << "the code's modules and the circle's fill";
    EXPECT_TRUE(rest1 == rest2);
    EXPECT_TRUE(rest1 == rest3);
}

// A document job marks each shape at the shape's own "Speed": the document pen the shape names
// brings every other value, but its run speed is replaced, so changing it leaves the card's
// lines as they were, while the shape's speed sets each line's duration (distance / speed).
TEST_F(WholeJob, AShapeIsMarkedAtItsOwnSpeedNotItsPens) {
    auto rectangle = box(-10, -10, 20, 20, 2);
    auto doc = docOf({rectangle});
    auto markWith = [&](float penSpeed, float shapeSpeed) {
        QovPenArray pens = doc->getQovPenArray();
        pens[2].runSpeed = penSpeed;
        doc->setQovPenArray(pens);
        if (shapeSpeed > 0) rectangle->property.set("Speed", shapeSpeed);
        else rectangle->property.remove("Speed");
        rectangle->setPenNo(2);  // the job left its slot on the shape
        return mark(doc, 1);
    };

    // Without a speed of its own the shape runs at 100 mm/s, whatever pen 2 says.
    const std::vector<CardLine> unset = markWith(250, 0);
    ASSERT_FALSE(unset.empty());
    EXPECT_TRUE(markWith(5, 0) == unset);
    EXPECT_TRUE(markWith(1000, 0) == unset);
    EXPECT_TRUE(markWith(250, 100) == unset) << "an absent speed counts as 100 mm/s";

    // The shape's speed decides: a quarter of the speed, four times each line's duration
    // (each truncated to whole microseconds).
    const std::vector<CardLine> fast = markWith(250, 1000);
    const std::vector<CardLine> slow = markWith(1000, 250);
    EXPECT_TRUE(markWith(5, 1000) == fast) << "pen 2's speed does not reach the card";
    ASSERT_EQ(fast.size(), slow.size());
    bool anyMarked = false;
    for (size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].x, slow[i].x) << i;
        EXPECT_EQ(fast[i].y, slow[i].y) << i;
        EXPECT_GE(slow[i].time, 4 * fast[i].time) << i;
        EXPECT_LE(slow[i].time, 4 * fast[i].time + 3) << i;
        anyMarked = anyMarked || fast[i].time > 1;
    }
    EXPECT_TRUE(anyMarked) << "lines with a duration";
    EXPECT_FALSE(fast == unset);
}

// The operator's stop right after an asynchronous start holds, however soon it comes: the job
// ends and the card finishes no further piece, continuous or counted.
TEST_F(WholeJob, AStopRightAfterAnAsynchronousStartHolds) {
    auto doc = docOf({box(-10, -10, 4, 4, 1), box(2, 2, 6, 3, 2)});
    for (bool endless : {true, false}) {
        for (int delayUs : {0, 0, 100, 500, 1000, 3000}) {
            SCOPED_TRACE(std::string(endless ? "continuous" : "20 pieces") + ", stop after " + std::to_string(delayUs) +
                         " us");
            QovMarkCtrlData ctrl;
            ctrl.bAsyn = true;
            ctrl.bContinuousMark = endless;
            ctrl.markCount = 20;
            ASSERT_EQ(client->doMark(dev, ctrl, doc), 0u);
            if (delayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ASSERT_EQ(client->stopMark(dev), 0u);
            const uint16_t atStop = sim.simCard().counter();
            const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();
            const bool ended = waitFor([&] { return !control->isJobClaimed(); }, std::chrono::seconds(2));
            if (!ended) {
                client->stopMark(dev);
                ASSERT_TRUE(waitFor([&] { return !control->isJobClaimed(); }));
            }
            EXPECT_TRUE(ended) << "the job ran on after the stop";
            EXPECT_EQ(sim.simCard().counter(), atStop) << "a piece was marked after the stop returned";
            EXPECT_LT(control->getMarkStateData().pieceCount, 20);
        }
    }
}

// A document of more shapes than pens is marked job after job on the card, the same lines each
// time: each shape at its own speed through a slot of its own, none of which stays on the shapes.
TEST_F(WholeJob, ADocumentOfMoreShapesThanPensIsMarkedJobAfterJob) {
    ShapeList shapes;
    for (int i = 0; i < 33; ++i)
        shapes.push_back(box(i * 2.0 - 33, 0, 1, 1, uint8_t(i % 3), BoxProps{-1, -1, -1, 100.0f + float(i)}));
    auto doc = docOf(shapes);
    const std::vector<CardLine> first = mark(doc, 1);
    ASSERT_FALSE(first.empty());
    // The last shape, beyond the 32 slots of the table, at its own speed: its lines take as long
    // as those of the same box at that speed alone.
    const std::vector<CardLine> last = mark(docOf({box(32 * 2.0 - 33, 0, 1, 1, 2, BoxProps{-1, -1, -1, 132.0f})}), 1);
    ASSERT_FALSE(last.empty());
    EXPECT_NE(findRun(first, last, 0), std::string::npos) << "the 33rd shape marks with its own values";
    for (int round = 0; round < 2; ++round) EXPECT_TRUE(mark(doc, 1) == first) << "job " << round + 2;
    for (int i = 0; i < 33; ++i) EXPECT_EQ(shapes[size_t(i)]->penNo, i % 3);
}

// A simulation of a document that a job is marking is refused while the job runs (the job
// rebuilds the serial number's shapes every piece); another document simulates meanwhile, and
// the marked one once the job has ended.
TEST_F(WholeJob, ASimulationOfTheDocumentBeingMarkedWaitsForTheJobsEnd) {
    auto doc = docWithText(L"");
    auto other = docOf({box(-5, -5, 10, 10)});
    QovMarkCtrlData running;
    running.bAsyn = true;
    running.bContinuousMark = true;
    ASSERT_EQ(client->doMark(dev, running, doc), 0u);
    ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->getMarkStateData().pieceCount >= 1; }));
    int refused = 0, simulated = 0, wrong = 0;
    for (int round = 0; round < 200; ++round) {
        UnitPath path;
        const SdkError e = client->doSimulateMark(QovMarkCtrlData(), doc, path);
        (e == 0x300016u ? refused : wrong)++;
        if (round % 20 == 0) simulated += client->doSimulateMark(QovMarkCtrlData(), other, path) == 0 ? 1 : 0;
    }
    EXPECT_EQ(refused, 200);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(simulated, 10) << "another document simulates during the job";
    EXPECT_GT(dev->getMarkCtrl()->getMarkStateData().pieceCount, 0);
    ASSERT_EQ(client->stopMark(dev), 0u);
    ASSERT_TRUE(waitFor([&] { return !dev->getMarkCtrl()->isJobClaimed(); }));
    UnitPath path;
    EXPECT_EQ(client->doSimulateMark(QovMarkCtrlData(), doc, path), 0u);
    EXPECT_FALSE(path.paths.empty());
}

// A simulated job leaves its device as it found it: valid, listed, and marking the next job.
TEST_F(WholeJob, ASimulatedJobLeavesTheDeviceUsable) {
    auto doc = docOf({box(-10, -10, 4, 4, 1)});
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        QovMarkCtrlData simulated;
        simulated.bAsyn = async;
        simulated.bSimulateMark = true;
        ASSERT_EQ(client->doMark(dev, simulated, doc), 0u);
        ASSERT_TRUE(waitFor([&] { return !dev->getMarkCtrl()->isJobClaimed(); }));
        EXPECT_TRUE(dev->isValid());
        const auto valid = QovDevMgr::instance()->getValidDevList();
        EXPECT_NE(std::find(valid.begin(), valid.end(), dev), valid.end());
        EXPECT_FALSE(mark(doc, 1).empty()) << "the next job reaches the card";
    }
}

// A second job while one runs: every entry that hands data to a controller refuses it with
// 0x300016 before anything changed, so the running job keeps its shapes, pens and board
// settings (it read freed shapes before) and the card receives its lines only.
TEST_F(WholeJob, ASecondJobWhileOneRunsIsRefusedBeforeItChangesAnything) {
    const std::vector<CardLine> alone = mark(docOf({box(-10, -10, 4, 4, 1)}), 1);
    ASSERT_FALSE(alone.empty());
    const std::set<CardLine> firstLines(alone.begin(), alone.end());

    auto first = docOf({box(-10, -10, 4, 4, 1)});
    auto other = docOf({box(20, 20, 3, 3, 2, BoxProps{-1, -1, -1, 321}),  // other speeds: other line times
                        box(-30, 5, 2, 6, 3, BoxProps{-1, -1, -1, 77})});
    sim.simCard().clearLog();
    QovMarkCtrlData running;
    running.bAsyn = true;
    running.bContinuousMark = true;
    ASSERT_EQ(client->doMark(dev, running, first), 0u);
    const ShapeEntity& firstShape = *first->getShapeList().front();
    const int32_t firstPen = firstShape.penNo;
    ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->getMarkStateData().pieceCount >= 2; }));

    // Jobs whose settings would show on the card: another field offset, other shapes.
    QovTolmParam shifted = client->getQovParam().tolmPars.getParam(QovTolmParamArray::kDefaultName);
    shifted.galvoParam.offset.x = 5;
    QovParam set = client->getQovParam();
    set.tolmPars.clear();
    set.tolmPars.setDefaultParam(shifted);
    MarkData data;
    data.units.resize(1);
    PathData line;
    line.pathType = 1;
    line.points = {MPointF2d(1, 1, 0), MPointF2d(8, 3, 0)};
    data.units[0].paths.push_back(line);
    QovMarkCtrlData again;
    again.bAsyn = true;
    const std::vector<std::pair<const char*, std::function<SdkError()>>> entries = {
        {"standard job, the running document", [&] { return client->doMark(dev, again, first); }},
        {"standard job", [&] { return client->doMark(dev, again, other); }},
        {"chosen entry", [&] { return client->doMark(dev, shifted, again, other); }},
        {"ready-made data", [&] { return client->doMark(dev, set, data); }},
        {"ready-made data without the hook", [&] { return client->doMark2(dev, set, data); }},
        {"square", [&] { return client->doMarkRect(dev, set, 10, true); }},
        {"test line", [&] { return client->doLaserTemp(dev, shifted, QovPenParam()); }},
        {"laser on", [&] { return client->doLaserOn(dev, shifted, QovPenParam(), {2, 2}, 1, 1); }},
        {"red-light focus", [&] { return client->doRedFocus(dev, shifted); }},
    };
    std::atomic<int> refused{0};
    std::vector<std::string> wrong;
    std::thread second([&] {
        for (int round = 0; round < 200; ++round) {
            const auto& entry = entries[size_t(round) % entries.size()];
            const SdkError e = entry.second();
            if (e == 0x300016u) ++refused;
            else wrong.push_back(std::string(entry.first) + ": " + std::to_string(e));
        }
    });
    second.join();
    EXPECT_EQ(refused.load(), 200);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(firstShape.penNo, firstPen) << "the running document keeps its slots";
    for (const auto& shape : other->getShapeList()) EXPECT_FALSE(shape->property.contains("penid"));
    ASSERT_EQ(dev->getMarkCtrl()->getShapeList().size(), 1u);
    EXPECT_EQ(dev->getMarkCtrl()->getShapeList().front().get(), &firstShape);
    size_t foreign = 0;
    for (const CardLine& l : cardLines(sim.simCard())) foreign += firstLines.count(l) == 0 ? 1 : 0;
    EXPECT_EQ(foreign, 0u) << "lines of another job reached the card";

    // The running job goes on marking its own lines.
    sim.simCard().clearLog();
    const int32_t pieces = dev->getMarkCtrl()->getMarkStateData().pieceCount;
    ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->getMarkStateData().pieceCount >= pieces + 3; }));
    ASSERT_EQ(client->stopMark(dev), 0u);
    ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->isMarkEnd(); }));
    const std::vector<CardLine> after = cardLines(sim.simCard());
    EXPECT_NE(findRun(after, alone, 0), std::string::npos) << "a whole piece of the first job after the rounds";
    foreign = 0;
    for (const CardLine& l : after) foreign += firstLines.count(l) == 0 ? 1 : 0;
    EXPECT_EQ(foreign, 0u);
}

// A card that tells the truth: it runs the blocks it was sent (no copy kept), counts each piece
// it finished, and holds its queue while paused. What the SDK reports of a normal job on it.
class CardOwnCounts : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(recordFile());
        ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
        dev = QovDevMgr::instance()->getDev(sim.card);
        ASSERT_TRUE(dev && dev->isValid());
    }
    void TearDown() override {
        QovDevMgr::instance()->reset();
        std::filesystem::remove(recordFile());
    }

    MarkStateData counts() const { return dev->getMarkCtrl()->getMarkStateData(); }
    static std::string recordFile() { return utils::dataRecorder::recordsFolder().join("onTheCard.txt").getPathA(); }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    SimDevice sim{false, "02-00-00-00-00-51"};
    std::shared_ptr<QovDev> dev;
    std::shared_ptr<QovClientProcess> client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
};

TEST_F(CardOwnCounts, ANormalJobCountsEveryPieceTheCardMarked) {
    QovMarkCtrlData ctrl;
    ctrl.bAsyn = false;
    ctrl.markCount = 3;
    ASSERT_EQ(client->doMark(dev, ctrl, docOf({box(-10, -10, 4, 4, 1)})), 0u);
    EXPECT_EQ(counts().pieceCount, 3);
    EXPECT_FALSE(cardLines(sim.simCard()).empty()) << "the card ran the job's lines";
    EXPECT_TRUE(waitFor([&] { return counts().markedCount == 3; })) << counts().markedCount;
    EXPECT_EQ(counts().totalCount, 3);
    EXPECT_EQ(sim.simCard().cacheFreeKB(), 4095u) << "the card worked through everything";

    // The next job counts from 0; the total goes on.
    ctrl.markCount = 2;
    ASSERT_EQ(client->doMark(dev, ctrl, docOf({box(-10, -10, 4, 4, 1)})), 0u);
    EXPECT_TRUE(waitFor([&] { return counts().markedCount == 2; })) << counts().markedCount;
    EXPECT_EQ(counts().totalCount, 5);
}

// A serial number recorded after marking: each counted piece's number reaches the file, and the
// document stays at the next number (nothing is rolled back for pieces the card marked).
TEST_F(CardOwnCounts, TheRecordFileHoldsEveryMarkedNumber) {
    auto doc = docOf({});
    auto text = std::dynamic_pointer_cast<TextEntity>(doc->createShape(kShapeText, "number", PointF2d(-20, 10)));
    ASSERT_TRUE(text);
    auto serial = std::make_shared<SequenceDataEntity>();
    SequenceDataParam p;
    p.startValue = p.currentValue = 1;
    p.serialLenght = 1;
    p.enableLeadingChar = false;
    serial->changeParam(p);
    serial->initialize();
    DatafeedEntityList sources;
    sources.append(serial->uuid(), serial);
    text->setDsEnabled(true);
    doc->updateDatafeed(text, sources);
    DataRecordParam record;
    record.writeToFile = true;
    record.writeTimeToFile = false;
    record.writeAfterMark = true;
    record.filePath = "onTheCard.txt";
    text->setDataRecordParam(record);
    ASSERT_EQ(text->getText(), L"1");

    QovMarkCtrlData ctrl;
    ctrl.bAsyn = false;
    ctrl.markCount = 3;
    ASSERT_EQ(client->doMark(dev, ctrl, doc), 0u);
    EXPECT_TRUE(waitFor([&] { return counts().markedCount == 3; })) << counts().markedCount;
    EXPECT_EQ(readFile(recordFile()), "1\n2\n3\n");
    EXPECT_EQ(text->getText(), L"4") << "the next piece's number";
}

// A paused card holds its queue: the pieces it counted stay as they are until it is resumed.
TEST_F(CardOwnCounts, APausedCardCountsNothingUntilResumed) {
    QovMarkCtrlData ctrl;
    ctrl.bAsyn = true;
    ctrl.bContinuousMark = true;
    ASSERT_EQ(client->doMark(dev, ctrl, docOf({box(-10, -10, 4, 4, 1)})), 0u);
    ASSERT_TRUE(waitFor([&] { return counts().markedCount >= 1; }));
    ASSERT_EQ(client->pauseMark(dev), 0u);
    ASSERT_TRUE(waitFor([&] { return counts().markState == kMarkPaused; })) << "the paused state is reported";
    EXPECT_TRUE(sim.simCard().paused()) << "the pause reached the card";
    // The host keeps asking the card for its state while the job is paused. Once the card has
    // held back a piece it would have finished, and answered a later query (the host takes in
    // one state reply before it asks again), a piece counted while paused would show.
    const int heldBefore = sim.simCard().piecesHeld();
    ASSERT_TRUE(waitFor([&] { return sim.simCard().piecesHeld() >= heldBefore + 1; })) << "the card held a piece";
    const int32_t held = counts().markedCount;
    ASSERT_TRUE(waitFor([&] { return sim.simCard().piecesHeld() >= heldBefore + 3; }));
    EXPECT_EQ(counts().markedCount, held) << "no piece counted while paused";
    EXPECT_EQ(counts().markedCount, int32_t(sim.simCard().counter())) << "what the card counted, no more";
    EXPECT_EQ(counts().markState, kMarkPaused);

    ASSERT_EQ(client->resumeMark(dev), 0u);
    EXPECT_TRUE(waitFor([&] { return counts().markedCount >= held + 2; })) << "resumed, the card goes on";
    ASSERT_EQ(client->stopMark(dev), 0u);
    ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->isMarkEnd(); }));
}

// The errors and link reports of the cards, with the time they came.
class CardJournal : public QovMsg {
public:
    CardJournal() { m_client = QovClientMgr::instance()->createClient(this, ExtInfo()); }
    ~CardJournal() override { QovClientMgr::instance()->removeClient(m_client); }
    void devMarkError(const DevPar&, int code, const char*) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        errors.push_back(code);
        if (!firstError) firstError = std::chrono::steady_clock::now();
    }
    std::vector<int> errorCodes() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return errors;
    }
    std::optional<std::chrono::steady_clock::time_point> firstError;
    std::vector<int> errors;

private:
    std::mutex m_mutex;
    std::shared_ptr<QovClientProcess> m_client;
};

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// A card lost in the middle of a job: once a block has gone unanswered through all its tries,
// the job ends with the link-lost code and one error event, and the lost card is let go of
// within one reply wait, whether the card went silent or its socket closed.
TEST(LostCard, TheJobEndsAtOnceAndTheCardGoesQuickly) {
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent card" : "closed socket");
        SimDevice sim(false, "02-00-00-00-00-4" + std::string(silent ? "1" : "2"));
        ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
        std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(sim.card);
        ASSERT_TRUE(dev && dev->isValid());
        CardJournal journal;
        auto client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
        auto circle = box(-20, -20, 40, 40);
        FillParam fill = circle->getFillParam();
        fill.layer[0].enabled = true;
        circle->setFillParam(fill);
        auto doc = docOf({circle});
        QovMarkCtrlData ctrl;
        ctrl.bAsyn = true;
        ctrl.bContinuousMark = true;
        ASSERT_EQ(client->doMark(dev, ctrl, doc), 0u);
        ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->getMarkStateData().pieceCount >= 1; }));

        const auto lost = std::chrono::steady_clock::now();
        if (silent) sim.silence();
        else sim.unplug();
        ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->isMarkEnd(); }, std::chrono::seconds(60)));
        const double ended = secondsSince(lost);
        ASSERT_TRUE(waitFor([&] { return !journal.errorCodes().empty(); }));
        const double reported = std::chrono::duration<double>(*journal.firstError - lost).count();
        std::printf("job ended %.2f s, error %.2f s after the card was lost\n", ended, reported);
        // A block's tries are six sends, each waiting up to one reply wait (200 ms); status
        // queries that share the link may time out first, two sends each (1.4, 2.0 and 2.6 s
        // are all seen). A job left to wait for the card would take a minute.
        EXPECT_LT(ended, 5.0);
        EXPECT_LT(reported, 5.0);
        // The job's errors all go out before it reads idle.
        EXPECT_EQ(journal.errorCodes(), std::vector<int>{0x300002});

        const int heard = sim.framesHeard();
        const auto removing = std::chrono::steady_clock::now();
        QovDevMgr::instance()->removeDev(dev);
        const double removed = secondsSince(removing);
        std::printf("removeDev took %.3f s\n", removed);
        // Letting go of a lost card tries nothing more on it (no unbind, no resend): at most a
        // send that raced the removal reaches it. So the removal waits on the card no longer
        // than the one reply wait (0.2 s) of an exchange already under way; the time bound
        // allows besides for ending the device's threads, which a loaded machine stretches
        // (0.37 s seen), and stays below a data block's six tries (1.2 s).
        if (silent) EXPECT_LE(sim.framesHeard() - heard, 1) << "nothing more is tried on the lost card";
        EXPECT_LT(removed, 1.0) << "within one reply wait and the threads' end";
        // The device's threads have ended with it: no error came after the job's own.
        EXPECT_EQ(journal.errorCodes(), std::vector<int>{0x300002});
        QovDevMgr::instance()->reset();
    }
}

// The controller's waits at their real length, those of the virtual card's pacing counted: the
// virtual card's own clock, on which a test can see how long it held a piece.
class CountedPacing : public MarkCreatorMgr {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        auto ctrl = std::make_unique<StaticControl>();
        ctrl->setSleeper([this](unsigned ms) {
            if (ms == MarkControl::kVirtualPieceStepMs) ++steps;
            utils::Thread::sleep(ms);
        });
        return ctrl;
    }
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override { return nullptr; }

    std::atomic<int> steps{0};
};

// The virtual card, on which a user without a board marks: its jobs pace themselves at the
// piece-time estimate and count as a card counts.
class VirtualCard : public ::testing::Test {
protected:
    void SetUp() override {
        card.commType = COMM_VIRTUAL;
        card.protocol = PROTOCOL_V7;
        card.usbIndex = 0;
        ASSERT_EQ(QovDevMgr::instance()->init(card, BOARD_TYPE_V7, &pacing), 0u);
        dev = QovDevMgr::instance()->getDev(card);
        ASSERT_TRUE(dev && dev->isValid());
        ASSERT_TRUE(dev->getMarkCtrl()->getExecutor()->isVirtual());
    }
    void TearDown() override { QovDevMgr::instance()->reset(); }

    MarkStateData counts() const { return dev->getMarkCtrl()->getMarkStateData(); }
    // A square whose piece takes about 0.2 s at its marking speed.
    static std::shared_ptr<QovDoc> square() { return docOf({box(-5, -5, 10, 10, 0, BoxProps{-1, -1, -1, 200})}); }

    DevPar card;
    CountedPacing pacing;
    std::shared_ptr<QovDev> dev;
    std::shared_ptr<QovClientProcess> client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
};

// A paused virtual card holds its pacing and reports the pause; resumed, it finishes the job.
TEST_F(VirtualCard, PauseHoldsTheCountAndResumeFinishesTheJob) {
    QovMarkCtrlData ctrl;
    ctrl.bAsyn = true;
    ctrl.markCount = 4;
    ASSERT_EQ(client->doMark(dev, ctrl, square()), 0u);
    ASSERT_TRUE(waitFor([&] { return counts().markedCount >= 1; }));
    ASSERT_EQ(client->pauseMark(dev), 0u);
    ASSERT_TRUE(waitFor([&] { return counts().markState == kMarkPaused; }, std::chrono::seconds(1)))
        << "the paused state is reported";
    // A piece already on its way to the card when it paused is sent; nothing after it. Once the
    // pacing has stepped after the pause was seen, it is held in the piece it is pacing.
    const int atPause = pacing.steps;
    ASSERT_TRUE(waitFor([&] { return pacing.steps >= atPause + 2; }));
    const MarkStateData paused = counts();
    // Then the card holds for longer than a piece takes on its own clock, and a step more, in
    // which a piece let through would have been counted and the next one begun.
    const int pieceSteps = int(paused.pieceTime / 1000 / int32_t(MarkControl::kVirtualPieceStepMs)) + 1;
    ASSERT_GT(paused.pieceTime, 0) << "the piece time is known once a piece was marked";
    ASSERT_TRUE(waitFor([&] { return pacing.steps >= atPause + 2 + pieceSteps + 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(counts().markedCount, paused.markedCount) << "no piece counted while paused";
    EXPECT_EQ(counts().pieceCount, paused.pieceCount) << "no piece marked while paused";
    EXPECT_EQ(counts().markState, kMarkPaused);
    EXPECT_LT(paused.markedCount, 4);

    ASSERT_EQ(client->resumeMark(dev), 0u);
    ASSERT_TRUE(waitFor([&] { return dev->getMarkCtrl()->isMarkEnd(); }, std::chrono::seconds(10)));
    EXPECT_EQ(counts().markedCount, 4);
    EXPECT_EQ(counts().pieceCount, 4);
}

// A red-light preview marks nothing, so it counts nothing.
TEST_F(VirtualCard, ARedLightJobLeavesTheCountsAlone) {
    QovMarkCtrlData marking;
    marking.bAsyn = false;
    marking.markCount = 1;
    ASSERT_EQ(client->doMark(dev, marking, square()), 0u);
    ASSERT_EQ(counts().totalCount, 1);
    QovMarkCtrlData preview = marking;
    preview.bRedLightMark = true;
    preview.markCount = 2;
    ASSERT_EQ(client->doMark(dev, preview, square()), 0u);
    EXPECT_EQ(counts().pieceCount, 2) << "the preview ran";
    EXPECT_EQ(counts().markedCount, 0);
    EXPECT_EQ(counts().totalCount, 1);
}

// The simulated path comes with its bound: the rectangle of every point it holds.
TEST(FrontEndSimulation, ThePathCarriesItsBound) {
    QovClientProcess client(nullptr, ExtInfo{});
    UnitPath path;
    ASSERT_EQ(client.doSimulateMark(QovMarkCtrlData(), docOf({box(-5, -4, 10, 8), box(12, 3, 2, 2)}), path), 0u);
    ASSERT_FALSE(path.paths.empty());
    EXPECT_NEAR(path.bound.x, -5, 1e-9);
    EXPECT_NEAR(path.bound.y, -4, 1e-9);
    EXPECT_NEAR(path.bound.x + path.bound.width, 14, 1e-9);
    EXPECT_NEAR(path.bound.y + path.bound.height, 5, 1e-9);
}

}  // namespace
