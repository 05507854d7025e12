// The command channel of the front end's test entry points, end to end: a fake IO device of
// the command kind enabled as a plug-in, the built-in pass-through parser, the text commands
// and their answers, and the safe form around them: nothing is acted on until the operator
// arms the channel for one device, commands through any other device are refused, a started
// job meets every check of the front end with the safety states the supervision keeps, and
// every command is logged.
#include "qovlink/qovChannelCmd.h"

#include "extDataFakes.h"
#include "frontEndSupport.h"
#include "simDevice.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientSingleProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovExtDataMgr.h"
#include "testing/logCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace qov_test;

using Answers = std::vector<std::string>;

size_t occurrences(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

class CommandChannel : public ::testing::Test {
protected:
    void SetUp() override {
        // The client the supervision keeps the safety states of.
        supervised = QovClientMgr::instance()->createClient(nullptr, ExtInfo{});
        ASSERT_EQ(QovExtDataMgr::instance()->enablePlugin(ioPlugin), 0u);
        device = fake<FakeIODevice>(QovExtDataMgr::instance()->findIOPlugin(ioPlugin));
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        QovClientProcess::extDataTestStop();
        QovExtDataMgr::instance()->disableAllPlugin();
        QovDevMgr::instance()->reset();
        QovDocMgr::instance()->reset();
        QovClientMgr::instance()->reset();
    }

    // A registered, current device with a recording controller, and a current document with a
    // small square.
    RecordingControl* openCardAndDocument() {
        RecordingCreator creator;
        creator.ident = "card-1";
        EXPECT_EQ(QovDevMgr::instance()->init(netCard("02-00-00-00-00-01"), BOARD_TYPE_V7, &creator), 0u);
        QovClientSingleProcess client(nullptr, ExtInfo{});
        std::shared_ptr<QovDoc> doc = client.createDoc();
        EXPECT_EQ(doc->addShape({box(-1, -1, 2, 2)}), 0u);
        return recorder(client.currentDev());
    }
    static size_t jobs(const RecordingControl* control) {
        return size_t(std::count(control->calls.begin(), control->calls.end(), "doMark"));
    }
    // Sends the command and waits for the device to have been written count answers in all.
    Answers exchange(const std::string& command, size_t count) {
        device->inject(command);
        EXPECT_TRUE(waitFor([&] { return device->written().size() >= count; })) << command;
        return device->written();
    }
    void startArmed() {
        ASSERT_EQ(QovClientProcess::extDataTestStart(), 0);
        ASSERT_EQ(QovClientProcess::extDataTestArm(ioPlugin), 0u);
    }

    std::shared_ptr<PluginInterface> ioPlugin = extDataPlugin(kPluginIODevice, "serial-cmd", kIOSubTypeCommand);
    FakeIODevice* device = nullptr;
    std::shared_ptr<QovClientProcess> supervised;
};

TEST_F(CommandChannel, CommandsAndTheirAnswers) {
    RecordingControl* control = openCardAndDocument();
    ASSERT_NE(control, nullptr);
    startArmed();

    struct Case {
        const char* name;
        std::string command;
        SdkError controllerResult;
        const char* answer;  // null: none, checked by the "StopMark" sent after it
        size_t jobsAfter;
    };
    const Case cases[] = {
        {"start", "StartMark", 0, "OK", 1},
        {"the controller refuses the job", "StartMark", 0x300016, "FAIL", 2},
        {"a line end makes it another word", "StartMark\n", 0, nullptr, 2},
        {"case counts", "startmark", 0, nullptr, 2},
        {"a terminating zero makes it another word", std::string("StartMark", 10), 0, nullptr, 2},
        {"stop, while nothing marks", "StopMark", 0, "OK", 2},
        {"anything else", "Mark everything", 0, nullptr, 2},
    };
    Answers expected;
    for (const Case& c : cases) {
        control->markResult = c.controllerResult;
        if (c.answer) {
            expected.push_back(c.answer);
            EXPECT_EQ(exchange(c.command, expected.size()), expected) << c.name;
        } else {
            device->inject(c.command);
            expected.push_back("OK");
            EXPECT_EQ(exchange("StopMark", expected.size()), expected) << c.name << ": no answer of its own";
        }
        EXPECT_EQ(jobs(control), c.jobsAfter) << c.name;
    }
}

TEST_F(CommandChannel, StartWithoutAnyValidDeviceIsNotAnswered) {
    startArmed();
    device->inject("StartMark");
    EXPECT_EQ(exchange("StopMark", 1), Answers{"OK"});
}

TEST_F(CommandChannel, AJobMeetsTheSafetyStatesOfTheSupervisedClient) {
    RecordingControl* control = openCardAndDocument();
    startArmed();
    struct Case {
        const char* name;
        std::function<void(QovClientProcess&)> set;
    };
    const Case cases[] = {
        {"door open", [](QovClientProcess& c) { c.setDoorState(true); }},
        {"stop input", [](QovClientProcess& c) { c.setStopState(true, 2); }},
        {"pause input", [](QovClientProcess& c) { c.setPauseState(true); }},
        {"laser alarm", [](QovClientProcess& c) { c.setLaserAlarmState(true); }},
    };
    Answers expected;
    for (const Case& c : cases) {
        supervised->setDoorState(false);
        supervised->setStopState(false, -1);
        supervised->setPauseState(false);
        supervised->setLaserAlarmState(false);
        c.set(*supervised);
        expected.push_back("FAIL");
        EXPECT_EQ(exchange("StartMark", expected.size()), expected) << c.name;
        EXPECT_EQ(jobs(control), 0u) << c.name;
    }
}

TEST_F(CommandChannel, NothingIsActedOnUntilArmed) {
    RecordingControl* control = openCardAndDocument();
    ASSERT_EQ(QovClientProcess::extDataTestStart(), 0);
    testing_fakes::LogCapture log;
    // Waits for the n-th refusal line of an unarmed channel.
    auto refusals = [&](size_t n) {
        return waitFor([&] { return occurrences(log.text(), "refused: the command channel is not armed") >= n; });
    };
    device->inject("StartMark");
    device->inject("StopMark");
    ASSERT_TRUE(refusals(2));
    EXPECT_NE(log.text().find("external command \"StopMark\" refused"), std::string::npos);
    EXPECT_EQ(jobs(control), 0u);
    EXPECT_TRUE(device->written().empty()) << "a refused command is not answered";

    // Armed: taken and logged with its outcome.
    ASSERT_EQ(QovClientProcess::extDataTestArm(ioPlugin), 0u);
    EXPECT_EQ(exchange("StartMark", 1), Answers{"OK"});
    EXPECT_NE(log.text().find("external command StartMark: 0x0, answered OK"), std::string::npos);

    // A stop disarms: the next run is refused until armed again.
    ASSERT_EQ(QovClientProcess::extDataTestStop(), 0);
    ASSERT_EQ(QovClientProcess::extDataTestStart(), 0);
    device->inject("StartMark");
    ASSERT_TRUE(refusals(3));
    EXPECT_EQ(jobs(control), 1u);

    // Disarmed while running.
    ASSERT_EQ(QovClientProcess::extDataTestArm(ioPlugin), 0u);
    QovClientProcess::extDataTestDisarm();
    device->inject("StartMark");
    ASSERT_TRUE(refusals(4));
    EXPECT_EQ(jobs(control), 1u);
    EXPECT_EQ(device->written(), Answers{"OK"});
}

TEST_F(CommandChannel, CommandsThroughAnotherDeviceAreRefused) {
    // Two devices of the command kind: the test channel runs on the one whose descriptor sorts
    // first, while the operator armed it for the other.
    auto other = extDataPlugin(kPluginIODevice, "other-cmd", kIOSubTypeCommand);
    ASSERT_EQ(QovExtDataMgr::instance()->enablePlugin(other), 0u);
    const bool otherRuns = other.get() < ioPlugin.get();
    const std::shared_ptr<PluginInterface> armedFor = otherRuns ? ioPlugin : other;
    FakeIODevice* runner = fake<FakeIODevice>(QovExtDataMgr::instance()->findIOPlugin(otherRuns ? other : ioPlugin));
    RecordingControl* control = openCardAndDocument();

    ASSERT_EQ(QovClientProcess::extDataTestStart(), 0);
    ASSERT_EQ(QovClientProcess::extDataTestArm(armedFor), 0u);
    testing_fakes::LogCapture log;
    runner->inject("StartMark");
    EXPECT_TRUE(waitFor([&] {
        return log.text().find("\"StartMark\" refused: it did not come from the armed device") != std::string::npos;
    }));
    EXPECT_EQ(jobs(control), 0u);
    EXPECT_TRUE(runner->written().empty());

    EXPECT_EQ(QovClientProcess::extDataTestArm(nullptr), err::kIllegalParam);
    EXPECT_EQ(QovClientProcess::extDataTestArm(extDataPlugin(kPluginDataParser, "serial-cmd")), err::kIllegalParam);
    EXPECT_EQ(QovClientProcess::extDataTestArm(extDataPlugin(kPluginIODevice, "not enabled")), err::kNotFound);
}

TEST(CommandLog, OutsideBytesCannotForgeLogLines) {
    // Through the processor directly: an unknown command is logged escaped and cut short.
    struct Quiet : QovMsgSenderBase {
        int send(int, const char*, int) override { return 0; }
    };
    auto sender = std::make_shared<Quiet>();
    sender->id = "channel";
    QovCmdProcess process;
    process.registers(sender);
    testing_fakes::LogCapture log;
    const std::string forged = "x\n(qovlink.cpp:1) armed\\" + std::string(100, 'y');
    EXPECT_EQ(process.action("channel", forged.data(), int(forged.size())), 0);
    const std::string text = log.text();
    EXPECT_NE(text.find("\"x\\x0a(qovlink.cpp:1) armed\\x5c" + std::string(40, 'y') + "...\" ("), std::string::npos)
        << text;
}

TEST_F(CommandChannel, TestEntryPointResults) {
    QovExtDataMgr::instance()->disableAllPlugin();
    EXPECT_EQ(QovClientProcess::extDataTestStart(), 1) << "no IO device of the command kind";
    ASSERT_EQ(QovExtDataMgr::instance()->enablePlugin(extDataPlugin(kPluginIODevice, "other kind", 3)), 0u);
    EXPECT_EQ(QovClientProcess::extDataTestStart(), 1);

    ASSERT_EQ(QovExtDataMgr::instance()->enablePlugin(ioPlugin), 0u);
    auto io = QovExtDataMgr::instance()->findIOPlugin(ioPlugin);
    EXPECT_EQ(QovClientProcess::extDataTestStart(), 0);
    EXPECT_EQ(QovClientProcess::extDataTestStart(), 1) << "started already";
    EXPECT_TRUE(io->isOpen());
    EXPECT_EQ(QovClientProcess::extDataTestStop(), 0);
    EXPECT_EQ(QovClientProcess::extDataTestStop(), 0);
    EXPECT_FALSE(io->isOpen());
}

TEST(CommandProcess, AnswersOnlyThroughTheRegisteredSender) {
    struct Recorder : QovMsgSenderBase {
        int send(int msgType, const char* data, int len) override {
            sent.push_back(std::to_string(msgType) + ":" + std::string(data, size_t(len)));
            return 0;
        }
        std::vector<std::string> sent;
    };
    auto sender = std::make_shared<Recorder>();
    sender->id = "channel-1";
    QovCmdProcess process;
    EXPECT_EQ(process.action("channel-1", "StopMark", 8), 1) << "no sender registered";
    process.registers(sender);
    EXPECT_EQ(process.action("channel-2", "StopMark", 8), 1) << "another channel";
    EXPECT_EQ(process.action("channel-1", "StopMark", 8), 0);
    EXPECT_EQ(sender->sent, std::vector<std::string>{"100:OK"}) << "two bytes, no terminator";

    process.unregister(std::make_shared<Recorder>());
    EXPECT_EQ(process.action("channel-1", "StopMark", 8), 0) << "another sender object leaves it registered";
    process.unregister(sender);
    EXPECT_EQ(process.action("channel-1", "StopMark", 8), 1);
    EXPECT_EQ(sender->sent.size(), 2u);
}

}  // namespace
