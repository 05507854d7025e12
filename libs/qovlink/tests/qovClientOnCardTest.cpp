// The front end the whole way down: a document simulated through the real static control, and
// a whole job (a text with a serial number, a QR code, a filled circle) marked three times on a
// device that talks to the board simulator over loopback. The lines the card received show the
// three pieces with the serial numbers 1, 2 and 3.
#include "frontEndSupport.h"
#include "simDevice.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include "datafeed/sequenceData.h"
#include "mark/markControl.h"
#include "shape/qrcodeEntity.h"
#include "shape/textEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using namespace qov_test;

// A marking line as a V7 card receives it: absolute galvo point and duration.
struct CardLine {
    int x, y, time;
    bool operator==(const CardLine& o) const { return std::tie(x, y, time) == std::tie(o.x, o.y, o.time); }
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

}  // namespace
