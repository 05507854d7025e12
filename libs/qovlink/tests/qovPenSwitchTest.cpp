// Light-source switching between pens: the hook's decision table against a controller that
// records what it is asked to queue, then whole simulated jobs through the standard marker with
// the hook and through the dual-light marker of mark type 101.
#include "qovlink/qovCivilControl.h"
#include "qovlink/qovCivilCtrlData.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovMarkPenSwitchEvent.h"
#include "qovlink/qovPenParam.h"

#include "mark/marker/dataMarker.h"

#include "penSwitchSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using pen_switch_test::lightPen;
using pen_switch_test::lineItem;

namespace {

constexpr double kBoardGalvo = 120.0;  // the field size of the board record a job starts with
constexpr double kLight0Galvo = 80.0;
constexpr double kLight1Galvo = 90.0;
constexpr int32_t kOutput = 3;
constexpr int32_t kDelay = 777;

// The dual-light controller, recording the switch commands with the board record they see.
class RecordingControl : public QovCivilControl {
public:
    RecordingControl() {
        TolmParam board;
        board.galvoParam.galvoSize = kBoardGalvo;
        setTolmParam(board);
        calls.clear();
    }
    ~RecordingControl() override = default;

    using QovCivilControl::sendGpoState;
    SdkError sendGpoState(const GpoPar& gpo, bool on) override {
        calls.push_back("gpo " + std::to_string(gpo.index) + (on ? " on" : " off"));
        return QovCivilControl::sendGpoState(gpo, on);
    }
    SdkError setTolmParam(const TolmParam& param) override {
        calls.push_back("board " + std::to_string(int(param.galvoParam.galvoSize)) + " laser " +
                        std::to_string(int(param.laserParam.laserType)));
        return QovCivilControl::setTolmParam(param);
    }
    SdkError sendMarkParam() override {
        calls.push_back("send " + std::to_string(int(tolmParam().galvoParam.galvoSize)));
        return QovCivilControl::sendMarkParam();
    }
    SdkError sendNoLeakMoState(bool on) override {
        calls.push_back(std::string("noleak ") + (on ? "on" : "off"));
        return QovCivilControl::sendNoLeakMoState(on);
    }
    SdkError sendDelayTime(unsigned us) override {
        calls.push_back("delay " + std::to_string(us));
        return QovCivilControl::sendDelayTime(us);
    }

    std::vector<std::string> calls;
};

QovCivilCtrlData dualLightRecord(bool enabled = true) {
    QovCivilCtrlData rec;
    rec.dualLightGpo.bEnable = enabled;
    rec.dualLightGpo.index = kOutput;
    rec.dualGalvoPar[0].galvoSize = kLight0Galvo;
    rec.dualGalvoPar[1].galvoSize = kLight1Galvo;
    rec.dualLaserPar[0].laserType = kLaserUV;
    rec.dualLaserPar[1].laserType = kLaserFiber;
    rec.switchDelay = kDelay;
    return rec;
}

// The commands of a switch to light 0 (output on) or light 1 (output off).
std::vector<std::string> switchTo(int light) {
    const std::string galvo = light == 0 ? "80" : "90";
    const std::string laser = std::to_string(int(light == 0 ? kLaserUV : kLaserFiber));
    return {"gpo 3 " + std::string(light == 0 ? "on" : "off"), "board " + galvo + " laser " + laser, "send " + galvo,
            "noleak on", "delay " + std::to_string(kDelay)};
}

}  // namespace

TEST(QovMarkPenSwitchEvent, DecisionTable) {
    const std::vector<std::string> none;
    struct Case {
        const char* name;
        PenParam last, next;
        std::optional<ExtParamProxy> record;  // what the hook holds; nothing: an empty holder
        std::vector<std::string> expected;
    };
    const ExtParamProxy enabled(dualLightRecord());
    const ExtParamProxy disabled(dualLightRecord(false));
    const ExtParamProxy foreign{QovMarkCtrlExtParam()};
    QovCivilCtrlData negative = dualLightRecord();
    negative.switchDelay = -5;
    std::vector<std::string> negativeDelay = switchTo(0);
    negativeDelay.back() = "delay 0";

    const std::vector<Case> cases = {
        {"same light: nothing", lightPen(1, 1), lightPen(2, 1), enabled, none},
        {"light 1 to 0", lightPen(1, 1), lightPen(2, 0), enabled, switchTo(0)},
        {"light 0 to 1", lightPen(1, 0), lightPen(2, 1), enabled, switchTo(1)},
        {"light 5 counts as light 0", lightPen(1, 1), lightPen(2, 5), enabled, switchTo(0)},
        {"switching not enabled", lightPen(1, 1), lightPen(2, 0), disabled, none},
        {"next pen disabled", lightPen(1, 1), lightPen(2, 0, false), enabled, none},
        {"same pen again", lightPen(2, 1), lightPen(2, 0), enabled, none},
        {"no record", lightPen(1, 1), lightPen(2, 0), std::nullopt, none},
        {"a record of another kind", lightPen(1, 1), lightPen(2, 0), foreign, none},
        {"next pen without a light id", lightPen(1, 1), lightPen(2, std::nullopt), enabled, none},
        {"current pen without a light id", lightPen(1, std::nullopt), lightPen(2, 1), enabled, switchTo(1)},
        {"job start: the first pen loads its light", lightPen(-1, 1), lightPen(0, 1), enabled, switchTo(1)},
        {"a negative delay waits nothing", lightPen(1, 1), lightPen(2, 0), ExtParamProxy(negative), negativeDelay},
    };
    for (const Case& c : cases) {
        RecordingControl control;
        auto hook = std::make_shared<QovMarkPenSwitchEvent>();
        hook->setExtParam(c.record ? *c.record : ExtParamProxy());
        control.SetMarkPenSwitchEvent(hook);
        testing::internal::CaptureStdout();
        EXPECT_EQ(hook->onPenSwitch(&control, c.last, c.next), 0u) << c.name << ": a pen change is never refused";
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name << ": a pen change goes to the log only";
        EXPECT_EQ(control.calls, c.expected) << c.name;
    }
}

// The hook reads the record of the hook installed on the controller, not its own.
TEST(QovMarkPenSwitchEvent, ReadsTheInstalledHook) {
    RecordingControl control;
    auto installed = std::make_shared<QovMarkPenSwitchEvent>();
    installed->setExtParam(ExtParamProxy(dualLightRecord()));
    QovMarkPenSwitchEvent other;  // holds nothing
    control.SetMarkPenSwitchEvent(installed);
    other.onPenSwitch(&control, lightPen(1, 1), lightPen(2, 0));
    EXPECT_EQ(control.calls, switchTo(0));

    RecordingControl bare;  // nothing installed
    installed->onPenSwitch(&bare, lightPen(1, 1), lightPen(2, 0));
    EXPECT_TRUE(bare.calls.empty());
}

TEST(QovCivilControl, CreatesTheDualLightMarkerForType101Only) {
    RecordingControl control;
    std::unique_ptr<DataMarker> dual(control.createMarker(QovCivilControl::kDualLightMarkType));
    auto* civil = dynamic_cast<QovCivilMarker*>(dual.get());
    ASSERT_NE(civil, nullptr);
    EXPECT_EQ(dual->markType(), 101);
    EXPECT_EQ(civil->getControl(), nullptr) << "no controller before the job sets it";
    ASSERT_EQ(dual->setControl(&control), 0u);
    EXPECT_EQ(civil->getControl(), &control);

    std::unique_ptr<DataMarker> plain(control.createMarker(1));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<QovCivilMarker*>(plain.get()), nullptr);
    EXPECT_EQ(plain->markType(), 1);
}

namespace {

// A simulated job over one short line per pen, the pens' light ids as given.
struct SimulatedJob {
    RecordingControl control;

    SdkError run(int markType, const std::vector<int32_t>& lights, const ExtParamProxy& jobRecord) {
        PenArray pens;
        MarkDataList items;
        for (size_t i = 0; i < lights.size(); ++i) {
            pens.push_back(lightPen(int32_t(i), lights[i]));
            items.push_back(lineItem(uint8_t(i), double(i)));
        }
        control.setPenParam(pens);
        MarkCtrlData job;
        job.markType = markType;
        job.markCount = 1;
        job.bSimulateMark = true;
        job.extParam = jobRecord;
        control.calls.clear();
        return control.doMark(items, job);
    }
    // The switches among the job's own commands: each from the selection output to the
    // settling delay.
    std::vector<std::vector<std::string>> switches() const {
        std::vector<std::vector<std::string>> out;
        bool inSwitch = false;
        for (const std::string& c : control.calls) {
            if (c.rfind("gpo 3 ", 0) == 0) {
                out.emplace_back();
                inSwitch = true;
            }
            if (!inSwitch) continue;
            out.back().push_back(c);
            if (c == "delay " + std::to_string(kDelay)) inSwitch = false;
        }
        return out;
    }
};

// The commands of the marker's own switch to a light: no board record through the lock-taking
// setter and no no-leak state.
std::vector<std::string> markerSwitchTo(int light) {
    const std::string galvo = light == 0 ? "80" : "90";
    return {"gpo 3 " + std::string(light == 0 ? "on" : "off"), "send " + galvo, "delay " + std::to_string(kDelay)};
}

}  // namespace

// Through the standard marker, the installed hook switches at each change of light.
TEST(QovMarkPenSwitchEvent, SwitchesDuringASimulatedJob) {
    SimulatedJob job;
    auto hook = std::make_shared<QovMarkPenSwitchEvent>();
    hook->setExtParam(ExtParamProxy(dualLightRecord()));
    job.control.SetMarkPenSwitchEvent(hook);
    ASSERT_EQ(job.run(1, {1, 0, 0, 1}, ExtParamProxy()), 0u);
    EXPECT_EQ(job.switches(), (std::vector<std::vector<std::string>>{switchTo(1), switchTo(0), switchTo(1)}));
    EXPECT_EQ(job.control.getTolmParam()->galvoParam.galvoSize, kLight1Galvo);

    // The next job starts on the board record the front end sets again; its first pen, of the
    // light the last job ended with, must load that light once more.
    TolmParam board;
    board.galvoParam.galvoSize = kBoardGalvo;
    job.control.setTolmParam(board);
    ASSERT_EQ(job.run(1, {1}, ExtParamProxy()), 0u);
    EXPECT_EQ(job.switches(), (std::vector<std::vector<std::string>>{switchTo(1)}));
    EXPECT_EQ(job.control.getTolmParam()->galvoParam.galvoSize, kLight1Galvo);
}

// Mark type 101: the marker switches from the job's own record, in place and without a no-leak
// state; an installed hook is still asked at each change.
TEST(QovCivilMarker, SwitchesFromTheJobRecord) {
    struct Case {
        const char* name;
        std::vector<int32_t> lights;
        bool recordEnabled;
        std::vector<int> switchedTo;
        double finalGalvo;
    };
    const std::vector<Case> cases = {
        {"two changes of light", {0, 1, 1, 0}, true, {0, 1, 0}, kLight0Galvo},
        {"one light throughout", {1, 1}, true, {1}, kLight1Galvo},
        {"switching off: the board record stays", {0, 1}, false, {}, kBoardGalvo},
        {"light 7 marks with light 0", {1, 7}, true, {1, 0}, kLight0Galvo},
    };
    for (const Case& c : cases) {
        SimulatedJob job;
        ASSERT_EQ(job.run(101, c.lights, ExtParamProxy(dualLightRecord(c.recordEnabled))), 0u) << c.name;
        std::vector<std::vector<std::string>> expected;
        for (int light : c.switchedTo) expected.push_back(markerSwitchTo(light));
        EXPECT_EQ(job.switches(), expected) << c.name;
        EXPECT_EQ(job.control.getTolmParam()->galvoParam.galvoSize, c.finalGalvo) << c.name;
    }

    // With the hook installed as well, the marker switches first, then the hook.
    SimulatedJob both;
    auto hook = std::make_shared<QovMarkPenSwitchEvent>();
    hook->setExtParam(ExtParamProxy(dualLightRecord()));
    both.control.SetMarkPenSwitchEvent(hook);
    ASSERT_EQ(both.run(101, {1, 0}, ExtParamProxy(dualLightRecord())), 0u);
    EXPECT_EQ(both.switches(), (std::vector<std::vector<std::string>>{markerSwitchTo(1), switchTo(1), markerSwitchTo(0),
                                                                       switchTo(0)}));
}
