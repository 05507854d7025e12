// Golden files of the job-side records: a default record saves exactly the golden text (keys
// in order), a scrambled copy loads back in full, and the golden text restores the defaults.
#include "param/anchor.h"
#include "param/arrayParam.h"
#include "param/dataRecordParam.h"
#include "param/fillParam.h"
#include "param/markCtrlData.h"
#include "param/penParam.h"
#include "param/segmentParam.h"

#include <regex>

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

// A new data record's reset time is today at 08:00:00 local time, stored in UTC; the golden
// file holds a fixed time (the local time of day is checked in the data-record tests).
GoldenCase dataRecordCase() {
    GoldenCase c = golden<DataRecordParam>("dataRecord.json", nullptr, {"resetTime"});
    c.normalise = [](const std::string& text) {
        return std::regex_replace(text, std::regex(R"("resetTime":"[^"]*")"), R"("resetTime":"2000-01-01T08:00:00.000Z")");
    };
    return c;
}

std::vector<GoldenCase> goldenCases() {
    return {
        golden<PenParam>("pen.json"),
        golden<MarkCtrlData>("markCtrl.json", "MarkCtrlData"),
        golden<AxDivCtrlData>("markCtrl.json", "AxDivCtrlData"),
        golden<AxRotTextCtrlData>("markCtrl.json", "AxRotTextCtrlData"),
        golden<AxAngleCtrlData>("markCtrl.json", "AxAngleCtrlData"),
        golden<AxRingCtrlData>("markCtrl.json", "AxRingCtrlData"),
        golden<AxSupRulerCtrlData>("markCtrl.json", "AxSupRulerCtrlData"),
        golden<AxRotMoveCtrlData>("markCtrl.json", "AxRotMoveCtrlData"),
        golden<ProjectCtrlData>("markCtrl.json", "ProjectCtrlData"),
        golden<MRPara>("markCtrl.json", "MRPara"),
        golden<AnchorPoint>("arrays.json", "AnchorPoint"),
        golden<RectArrayParam>("arrays.json", "RectArrayParam"),
        golden<CircularArrayParam>("arrays.json", "CircularArrayParam"),
        golden<ArrayParam>("arrays.json", "ArrayParam"),
        golden<FillLayerParam>("fill.json", "FillLayerParam"),
        golden<FillParam>("fill.json", "FillParam"),
        dataRecordCase(),
        // The kernel size stays 0 x 0: a scrambled size without values would hold zeros.
        golden<SegmentParam>("segment.json", nullptr, {"userFileterRows", "userFileterCols"}),
    };
}

}  // namespace

TEST(GoldenRecords, DefaultsSaveLoadAndRestore) {
    // Abort on the first failing key, so a key the record does not read or write fails the case.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(std::string(c.file) + (c.part ? std::string(" ") + c.part : ""));
        const std::string gold = canonical(readData(c.file), c.part);
        EXPECT_EQ(c.normalise(c.saveDefault()), gold);

        const std::string other = scramble(gold, c.keepOnScramble);
        ASSERT_NE(other, gold);
        EXPECT_EQ(c.loadAndSave({other}), other) << "every key is read";
        EXPECT_EQ(c.normalise(c.loadAndSave({other, gold})), gold) << "the golden text restores the defaults";
        EXPECT_TRUE(handler.codes().empty());
    }
}
