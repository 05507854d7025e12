// Loads of incomplete or damaged objects: fields whose key fails keep their values, the keys
// after them are still read, names are cut to their field and lists never shrink.
#include "param/anchor.h"
#include "param/arrayParam.h"
#include "param/dataRecordParam.h"
#include "param/fillParam.h"
#include "param/markCtrlData.h"
#include "param/penParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;
using nlohmann::ordered_json;

namespace {

// One row of the table. The record class appears only inside run, so rows for different classes
// fit in one vector. Only the listed values are compared; anything else in the saved record may
// change without failing a case.
struct PartialCase {
    const char* name;
    std::vector<std::string> before;  // loaded first, to give the record non-default values
    std::string input;
    std::vector<std::pair<const char*, ordered_json>> expect;  // JSON pointer into the saved record
    std::function<std::string(const std::vector<std::string>&)> run;
};

// T appears in no parameter, so each call names it. The class needs a default constructor, a load
// returning 0 on success, and a form that saved() accepts.
template <class T>
PartialCase partial(const char* name, std::vector<std::string> before, std::string input,
                    std::vector<std::pair<const char*, ordered_json>> expect) {
    // The empty braces leave run unset until the next statement. The other arguments are moved
    // from here, so they must not be read further down.
    PartialCase c{name, std::move(before), std::move(input), std::move(expect), {}};
    // The lambda captures nothing; T is fixed when the template is instantiated, which gives every
    // record class the same run signature.
    c.run = [](const std::vector<std::string>& texts) {
        // One record takes all the texts in turn. A fresh record for each text would lose the
        // values that the last load is meant to keep.
        T record;
        // Result 0 is expected for the damaged text too: a failed key does not fail the load as
        // long as the handler goes on.
        for (const std::string& t : texts) EXPECT_EQ(record.load(parse(t)), 0u) << t;
        return saved(record);
    };
    return c;
}

// Rows without earlier texts lean on the defaults of the records, such as laserPower 60,
// pulsePerPoint 10, stepDelay 100 and rowCount 2. Changing such a default breaks its row although
// the load rules are the same.
std::vector<PartialCase> partialCases() {
    const std::string name40(40, 'n');
    // How much a failure keeps differs by field. A bad number in vDivStep or a point without y
    // keeps the whole old value, while pen and layer lists are filled entry by entry. Layers stop
    // at the first entry that is no object: [{1}, 7, {3}] sets layer 0 and leaves layer 2 at 0.
    // Inputs such as 256 and 4294967296 are one more than 8 and 32 unsigned bits can hold.
    return {
        partial<PenParam>("pen name is cut to 31 bytes", {}, R"({"penName":")" + name40 + R"("})",
                          {{"/penName", std::string(31, 'n')}, {"/penId", 0}}),
        partial<PenParam>("empty pen name", {}, R"({"penName":""})", {{"/penName", ""}}),
        partial<PenParam>("a string for a number keeps the field, later keys are read", {},
                          R"({"penId":4,"laserPower":"70","jumpSpeed":100.5,"optFocus":{"endLen":2.5}})",
                          {{"/penId", 4}, {"/laserPower", 60}, {"/jumpSpeed", 100.5}, {"/optFocus/endLen", 2.5},
                           {"/optFocus/startLen", 0.5}}),
        partial<PenParam>("a pen without wobble keeps its wobble", {R"({"wobble":{"bEnable":true,"wobbleSpace":0.25}})"},
                          R"({"penId":3})", {{"/wobble/bEnable", true}, {"/wobble/wobbleSpace", 0.25}, {"/penId", 3}}),
        partial<PenParam>("a number out of the field's range keeps the field", {},
                          R"({"pulsePoint":{"pulsePerPoint":-1},"stepMark":{"stepDelay":4294967296}})",
                          {{"/pulsePoint/pulsePerPoint", 10}, {"/stepMark/stepDelay", 100}}),
        partial<PenArray>("a pen list never shrinks", {R"({"params":[{"penId":1},{"penId":2},{"penId":3}]})"},
                          R"({"params":[{"penId":7}]})",
                          {{"/params/0/penId", 7}, {"/params/1/penId", 2}, {"/params/2/penId", 3}}),
        partial<PenArray>("a pen list grows by default pens", {}, R"({"params":[{"penId":5},{"laserPower":9}]})",
                          {{"/params/0/penId", 5}, {"/params/1/laserPower", 9}, {"/params/1/penName", "Default"}}),
        partial<AxDivCtrlData>("a division list with a non-number keeps its steps, later keys are read",
                               {R"({"vDivStep":[1.0,2.0]})"}, R"({"vDivStep":[3.0,"x"],"bToZero":true})",
                               {{"/vDivStep", {1.0, 2.0}}, {"/bToZero", true}}),
        partial<AxDivCtrlData>("an empty division list replaces the steps", {R"({"vDivStep":[1.0]})"},
                               R"({"vDivStep":[]})", {{"/vDivStep", ordered_json::array()}}),
        partial<MarkCtrlData>("a negative count keeps the field", {}, R"({"markCount":-1,"pointTime":7})",
                              {{"/markCount", 0}, {"/pointTime", 7}}),
        partial<AnchorPoint>("a point with x only leaves the whole point", {R"({"point":{"x":1.5,"y":2.5}})"},
                             R"({"type":9,"point":{"x":7.0}})",
                             {{"/type", 9}, {"/point/x", 1.5}, {"/point/y", 2.5}}),
        partial<RectArrayParam>("flags are kept bit for bit", {}, R"({"flags":11,"rowCount":256,"colCount":0})",
                                {{"/flags", 11}, {"/rowCount", 2}, {"/colCount", 0}}),
        partial<ArrayParam>("a missing rect keeps it, circular is still read",
                            {R"({"rect":{"rowCount":5}})"}, R"({"type":1,"circular":{"count":70000,"radius":-1.0}})",
                            {{"/type", 1}, {"/rect/rowCount", 5}, {"/circular/count", 1}, {"/circular/radius", -1.0}}),
        partial<FillParam>("two layer entries leave the third layer",
                           {R"({"layer":[{"penID":1},{"penID":1},{"penID":1}]})"},
                           R"({"layer":[{"penID":5},{"penID":6}],"simplify":true})",
                           {{"/layer/0/penID", 5}, {"/layer/1/penID", 6}, {"/layer/2/penID", 1}, {"/simplify", true}}),
        partial<FillParam>("a fourth layer entry is ignored", {},
                           R"({"layer":[{"penID":1},{"penID":2},{"penID":3},{"penID":4}]})",
                           {{"/layer/2/penID", 3}}),
        partial<FillParam>("a layer entry that is no object ends the layers", {},
                           R"({"layer":[{"penID":1},7,{"penID":3}],"edgeFirst":true})",
                           {{"/layer/0/penID", 1}, {"/layer/2/penID", 0}, {"/edgeFirst", true}}),
        partial<FillLayerParam>("user data is read when present", {}, R"({"fillType":6,"userData":{"variant":{"a":1}}})",
                                {{"/fillType", 6}, {"/userData/variant/a", 1}}),
        partial<DataRecordParam>("an empty reset time keeps the time, later keys are read",
                                 {R"({"resetTime":"2001-02-03T23:30:00.000Z","filePath":"a.txt"})"},
                                 R"({"overwrite":"yes","resetTime":"","filePath":"b.txt"})",
                                 {{"/resetTime", "2001-02-03T23:30:00.000Z"}, {"/filePath", "b.txt"}, {"/overwrite", false}}),
        partial<DataRecordParam>("a reset time that is no time keeps the time",
                                 {R"({"resetTime":"2001-02-03T23:30:00.000Z"})"},
                                 R"({"resetTime":"half past eight","timedReset":true})",
                                 {{"/resetTime", "2001-02-03T23:30:00.000Z"}, {"/timedReset", true}}),
        partial<DataRecordParam>("a missing file path keeps the path", {R"({"filePath":"/data/out.txt"})"},
                                 R"({"writeToFile":true})", {{"/filePath", "/data/out.txt"}, {"/writeToFile", true}}),
    };
}

}  // namespace

TEST(PartialLoads, FailedKeysKeepTheirFields) {
    testing_fakes::ScriptedErrorHandler handler;  // goes on, as the SDK's handler does
    for (const PartialCase& c : partialCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts = c.before;
        // The input under test goes last, on top of the earlier state: pens 1, 2, 3 followed by a
        // list holding only 7 must save as 7, 2, 3.
        texts.push_back(c.input);
        // Checking the saved text lets one loop serve all record classes, but it also means that a
        // fault in save shows up here as a failed load case.
        const ordered_json out = ordered_json::parse(c.run(texts));
        for (const auto& [pointer, value] : c.expect) {
            // This has to be an ASSERT, because at() throws on a pointer that leads nowhere. It
            // ends the whole test, so later cases do not run.
            ASSERT_TRUE(out.contains(ordered_json::json_pointer(pointer))) << pointer;
            // JSON numbers compare by value whatever their kind, so an expected 60 matches a saved
            // 60.0. No tolerance is needed, since the fractions in the table, such as 0.25 and
            // 100.5, are exact in binary.
            EXPECT_EQ(out.at(ordered_json::json_pointer(pointer)), value) << pointer;
        }
    }
}
