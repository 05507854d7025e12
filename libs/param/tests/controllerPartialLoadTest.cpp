// Loads of incomplete or damaged controller records: a field whose key fails keeps its
// value and the keys after it are still read; maps take what fits; lists are replaced
// whole or, for the axis list, reloaded in place without shrinking.
#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"

#include <optional>

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

using Codes = std::optional<std::vector<SdkError>>;
// Feeds short, damaged or oversized JSON to the controller records and checks which fields change,
// what load returns and which codes reach the error handler. The function partialCases lists the
// cases, and partial turns each into a name and a closure, so that records of different types fit
// into one vector, which the test at the end runs in order. Inside a closure the expected record
// is the prepared one plus the case's own edits, so a field that a case does not mention must keep
// its value.
const Codes kNoCodes = std::vector<SdkError>{};
constexpr SdkError kAbsent = err::kJsonKeyAbsent;
constexpr SdkError kType = err::kJsonTypeMismatch;
constexpr SdkError kRange = err::kOutOfRange;

// The record type is hidden inside run, which takes no arguments and reports through the test
// macros.
struct PartialCase {
    const char* name;
    std::function<void()> run;
};

// Loads input into a record prepared by start; the record must then equal the prepared
// record changed by expect, and the handler must have seen codes (when given).
template <class T>
PartialCase partial(const char* name, std::function<void(T&)> start, std::string input, Codes codes,
                    std::function<void(T&)> expect, uint32_t answer = utils::kErrorContinue, SdkError result = 0) {
    // Captures by copy, because the parameters are gone by the time the test calls the closure.
    return {name, [=] {
                T record;
                // Without a start function the case begins with a default record.
                if (start) start(record);
                // Copied after the preparation and before the load, so the expected record holds
                // the state a failed key has to leave behind.
                T expected = record;
                expect(expected);
                // Answers each reported error with the case's choice and lives for this case only,
                // so codes do not carry over to the next one.
                testing_fakes::ScriptedErrorHandler handler(answer);
                EXPECT_EQ(record.load(parse(input)), result);
                // An absent value leaves the codes unchecked, whereas an empty list, as in
                // kNoCodes, demands that none was reported.
                if (codes) {
                    EXPECT_EQ(handler.codes(), *codes);
                }
                // The comparison covers more than the message can show: mvMode is not part of the
                // saved text, so a difference there prints two records that look right.
                EXPECT_TRUE(record == expected) << saved(record);
            }};
}

// The mode is not stored, so after a load it tells axes that were kept and filled in place from
// axes that were newly made.
ExtAxisParArray twoAxes(int32_t mvMode) {
    ExtAxisParArray axes(2);
    for (size_t i = 0; i < axes.size(); ++i) {
        axes[i].setting.axisId = static_cast<int32_t>(i);
        axes[i].mvMode = mvMode;
    }
    return axes;
}

// Each entry gives the record type, a name, the preparation, the input, the expected codes and the
// expected edits. The handler continues and load returns 0 unless a case says otherwise; the abort
// case is the one that does.
std::vector<PartialCase> partialCases() {
    return {
        // Maps.
        partial<LaserParamFiber>(
            "a short power map changes its leading entries", nullptr,
            R"({"powerMap":[5,15,25,35,45],"leakType":1,"moOnTime":7,"moOffTime":3})", kNoCodes,
            [](LaserParamFiber& f) {
                // Five numbers meet a map of eleven: the first five entries are replaced, and 50
                // to 100 are the defaults that stay. A short array is not reported as an error.
                f.powerMap = {5.f, 15.f, 25.f, 35.f, 45.f, 50.f, 60.f, 70.f, 80.f, 90.f, 100.f};
                f.leakType = kLaserLeak;
                f.moOnTime = 7;
                f.moOffTime = 3;
            }),
        partial<LaserParamMopa>(
            "a long power map fills the map and the rest is ignored", nullptr,
            R"({"powerMap":[1,2,3,4,5,6,7,8,9,10,11,12,13,14],"leakType":2,"moOnTime":1,"moOffTime":2})", kNoCodes,
            [](LaserParamMopa& m) {
                // Fourteen numbers meet eleven places; 12, 13 and 14 are dropped without a code.
                m.powerMap = {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f};
                m.leakType = kOnceLeak;
                m.moOnTime = 1;
                m.moOffTime = 2;
            }),
        partial<LaserParamFiber>(
            "a map stops at an entry that is no number, later keys are read", nullptr,
            R"({"powerMap":[1,2,"x",4],"leakType":0,"moOnTime":9,"moOffTime":0})", Codes{{kType}},
            [](LaserParamFiber& f) {
                // The map is left partly changed: 1 and 2 were stored before "x" stopped the
                // reading, and the 4 behind it is not taken. The input also sets leakType and
                // moOffTime to 0, which is their default, so they need no edit here.
                f.powerMap[0] = 1.f;
                f.powerMap[1] = 2.f;
                f.moOnTime = 9;
            }),
        partial<LaserCheckParam>("pin states take the entries given", nullptr,
                                 R"({"bEnable":true,"pinState":[0,1]})", kNoCodes,
                                 [](LaserCheckParam& c) {
                                     c.bEnable = true;
                                     // Two of six pins are given; -1 is the default that the other
                                     // four keep.
                                     c.pinState = {0, 1, -1, -1, -1, -1};
                                 }),
        partial<LaserCheckParam>("a pin state beyond a signed byte stops the pins", nullptr,
                                 R"({"bEnable":true,"pinState":[1,300,1]})", Codes{{kRange}},
                                 [](LaserCheckParam& c) {
                                     // A signed byte ends at 127, so 300 stops the reading. The
                                     // first pin has been stored by then, and the third entry is
                                     // not reached although it would fit.
                                     c.bEnable = true;
                                     c.pinState[0] = 1;
                                 }),
        partial<LaserParamQCW>(
            "QCW keys are found by name, whatever their order", nullptr,
            R"({"pwmEnable":true,"daEnable":true,"daPowerMap":[1],"daDelay":5.5,"pwm2Enable":true,"da2Enable":true,
                "da2PowerMap":[2],"daLeakType":1,"leakType":2,"moOnTime":3,"moOffTime":4})",
            kNoCodes,
            [](LaserParamQCW& q) {
                // Each of the two power maps gets a single number, so only its entry 0 changes.
                q.pwmEnable = q.daEnable = q.pwm2Enable = q.da2Enable = true;
                q.daPowerMap[0] = 1.f;
                q.daDelay = 5.5f;
                q.da2PowerMap[0] = 2.f;
                q.daLeakType = kLaserLeak;
                q.leakType = kOnceLeak;
                q.moOnTime = 3;
                q.moOffTime = 4;
            }),
        partial<LaserParam>("a laser type outside the table is kept as read", nullptr, R"({"laserType":5})",
                            std::nullopt, [](LaserParam& l) { l.laserType = static_cast<LaserType>(5); }),

        // Lists replaced whole.
        partial<LaserParamWeldYAG>(
            "three waveform outputs replace one", [](LaserParamWeldYAG& w) { w.vWaveSelGpo.resize(1); },
            R"({"vWaveSelGpo":[{"index":1},{"index":2},{"index":3}]})", std::nullopt,
            [](LaserParamWeldYAG& w) {
                // Each new element is a default output with only its index set, since the input
                // names no other key. The codes for those absent keys are not compared.
                w.vWaveSelGpo.assign(3, GpoPar{});
                for (int i = 0; i < 3; ++i) w.vWaveSelGpo[i].index = i + 1;
            }),
        partial<LaserParamWeldYAG>(
            "an empty waveform array empties the list", [](LaserParamWeldYAG& w) { w.vWaveSelGpo.resize(2); },
            R"({"laserEnable":{"bEnable":true,"index":0,"bLevel":true,"outTime":1,"delayMode":0,"delayValue":2},
                "vWaveSelGpo":[]})",
            kNoCodes,
            [](LaserParamWeldYAG& w) {
                // The values stand in the order of the input's keys: bEnable, index, bLevel,
                // outTime, delayMode, delayValue.
                w.laserEnable = GpoPar{true, 0, true, 1, 0, 2};
                // An empty array is a valid list, so both prepared elements go and no code is
                // reported.
                w.vWaveSelGpo.clear();
            }),
        partial<LaserParamWeldYAG>(
            "a waveform element that is no object leaves the list",
            [](LaserParamWeldYAG& w) { w.vWaveSelGpo.resize(1); },
            R"({"laserEnable":{},"vWaveSelGpo":[{"index":1},5]})", std::nullopt, [](LaserParamWeldYAG&) {}),
        partial<GalvoParam>(
            "an equal-scale list with a string stays, the following lists are read",
            [](GalvoParam& g) { g.equiCorPar.setValX = {9.0}; },
            R"({"equiCorPar":{"bEquiScaleCor":true,"equiCorNum":3,"setValX":[1.0,"a"],"actualValX":[2.0],
                "setValY":[],"actualValY":[],"fsrX":[0.5,1],"fsrY":[]}})",
            std::nullopt,
            [](GalvoParam& g) {
                // There is no edit for setValX: the string "a" spoils the whole list, so the
                // prepared 9.0 stays and the 1.0 before the string is not taken. The fixed-size
                // maps above behave differently and keep what was read before the bad entry.
                g.equiCorPar.bEquiScaleCor = true;
                g.equiCorPar.equiCorNum = 3;
                g.equiCorPar.actualValX = {2.0};
                // The integer 1 in the input is accepted as a floating value.
                g.equiCorPar.fsrX = {0.5, 1.0};
            }),

        // Points and plain keys.
        partial<GalvoParam>("a work size without y keeps both coordinates", nullptr,
                            R"({"workSize":{"x":50.0},"bYInvert":true})", std::nullopt,
                            [](GalvoParam& g) { g.bYInvert = true; }),
        partial<RedlightParam>("a red-light scale without y keeps (1, 1)", nullptr,
                               R"({"outlineType":1,"focusOffset":{"x":1,"y":2},"offset":{"x":3,"y":4},
                                   "scale":{"x":2.0},"speed":100.0,"bInnerSrc":true})",
                               Codes{{kAbsent}},
                               [](RedlightParam& r) {
                                   // There is no edit for scale: x is 2.0 in the input, but a
                                   // point is taken whole or not at all. The missing y reports one
                                   // code, and speed and bInnerSrc, which follow it, are still
                                   // read.
                                   r.outlineType = 1;
                                   r.focusOffset = {1, 2};
                                   r.offset = {3, 4};
                                   r.speed = 100.f;
                                   r.bInnerSrc = true;
                               }),
        partial<GpoPar>("an output without outTime keeps 100 and reads the delay", nullptr,
                        R"({"bEnable":true,"index":3,"bLevel":true,"delayMode":2,"delayValue":7})",
                        Codes{{kAbsent}}, [](GpoPar& o) { o = GpoPar{true, 3, true, 100, 2, 7}; }),
        partial<GpoPar>("a string for a number keeps the field, later keys are read", nullptr,
                        R"({"bEnable":true,"index":"3","bLevel":true,"outTime":5,"delayMode":0,"delayValue":1})",
                        Codes{{kType}}, [](GpoPar& o) { o = GpoPar{true, -1, true, 5, 0, 1}; }),
        partial<GpoPar>(
            "abort returns the code with the fields before it read", nullptr,
            R"({"bEnable":true,"index":"3","bLevel":true})", Codes{{kType}},
            [](GpoPar& o) { o.bEnable = true; }, utils::kErrorAbort, kType),
        partial<GpiPar>("a port number beyond 32 bits keeps the field", nullptr,
                        R"({"bEnable":true,"index":2147483648,"bLevel":true,"fliterTime":4})", Codes{{kRange}},
                        [](GpiPar& i) { i = GpiPar{true, -1, true, 4}; }),
        partial<MarkParam>("the watchdog count is an unsigned 16-bit number", nullptr,
                           R"({"markLineMaxLen":1.5,"afterMarkPosMode":6,"afterMarkPos":{"x":1,"y":-1},
                               "jumpNoCloseLaserDist":0.5,"heartTime":50,"watchDogEnable":true,"watchDogTimes":65536})",
                           Codes{{kRange}},
                           [](MarkParam& m) {
                               // There is no edit for watchDogTimes: 65536 is one more than 16
                               // bits can hold, so the field keeps its default and kRange is
                               // reported.
                               m.markLineMaxLen = 1.5f;
                               // The 6 in the input is the number of this mode.
                               m.afterMarkPosMode = kAmSpecified;
                               m.afterMarkPos = {1, -1};
                               m.jumpNoCloseLaserDist = 0.5f;
                               m.heartTime = 50;
                               m.watchDogEnable = true;
                           }),
        partial<IOParam>("ports without a trigger input keep the default input",
                         [](IOParam& io) { io.redLightGpo.index = 5; },
                         R"({"markEndGpo":{},"markingGpo":{},"markLightGpo":{},"redLightGpo":{"index":2},
                             "redFocusGpo":{}})",
                         std::nullopt, [](IOParam& io) { io.redLightGpo.index = 2; }),

        // Axes.
        partial<ExtAxisPar>("run data without accSpeed keeps 10 and reads bPreciseZero", nullptr,
                            R"({"runData":{"startSpeed":1.0,"runSpeed":5.0,"bPreciseZero":false}})",
                            Codes{{kAbsent, kAbsent}},
                            [](ExtAxisPar& a) {
                                // Two codes are expected, one for the setting object, which the
                                // input lacks altogether, and one for accSpeed inside runData. The
                                // edits leave both at their defaults.
                                a.runData.startSpeed = 1.f;
                                a.runData.runSpeed = 5.f;
                                a.runData.bPreciseZero = false;
                            }),
        partial<ExtAxisParArray>("an axis list never shrinks",
                                 [](ExtAxisParArray& l) { l = twoAxes(1); },
                                 R"({"params":[{"setting":{"axisId":5}}]})", std::nullopt,
                                 [](ExtAxisParArray& l) { l[0].setting.axisId = 5; }),
        partial<ExtAxisParArray>("an axis list grows by default axes; axes loaded in place keep their mode",
                                 [](ExtAxisParArray& l) { l = twoAxes(1); },
                                 R"({"params":[{"setting":{"axisId":7}},{"setting":{"axisId":8}},
                                               {"setting":{"axisId":9},"runData":{"runSpeed":3.0}}]})",
                                 std::nullopt,
                                 [](ExtAxisParArray& l) {
                                     // The first two axes exist already and are loaded in place,
                                     // so only axisId changes and their mode stays 1.
                                     l[0].setting.axisId = 7;
                                     l[1].setting.axisId = 8;
                                     // The third axis is new and starts from defaults, so its mode
                                     // is the default one and not the 1 of its neighbours. Its
                                     // position in the array decides where it goes, not its axisId
                                     // of 9.
                                     l.emplace_back();
                                     l[2].setting.axisId = 9;
                                     l[2].runData.runSpeed = 3.f;
                                 }),
    };
}

}  // namespace

// Each closure makes its own record and handler, so the cases do not depend on their order, and
// one that fails does not keep the later ones from running.
TEST(ControllerPartialLoads, FailedKeysKeepTheirFields) {
    for (const PartialCase& c : partialCases()) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}
