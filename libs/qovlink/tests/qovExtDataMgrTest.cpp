// The external-data manager with plug-ins made in the test: which plug-ins it keeps and under
// which name, the instance's life, the lookups; and channels: their start and stop results,
// which plug-ins open and close when channels share them, and that a closed plug-in hears
// nothing more.
#include "qovlink/qovExtDataMgr.h"

#include "extDataFakes.h"
#include "simDevice.h"

#include "qovlink/qovChannel.h"
#include "testing/logCapture.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace qov_test;

// A channel that keeps what reaches it.
class RecordingChannel : public QovChannelBase, public QovMsgReceiverBase {
public:
    RecordingChannel(std::shared_ptr<QovIODeviceBase> io, std::shared_ptr<QovParserBase> parser) {
        // The receiver's id is set to the channel's own uuid, so the channel and the receiver it
        // hands out share one identity. BytesTravelBothWays relies on the same uuid when it
        // addresses an answer.
        QovMsgReceiverBase::id = uuid();
        plugs.ioDevice = std::move(io);
        plugs.parser = std::move(parser);
    }
    // Stops here, while the mutex and the list still exist: members are destroyed after this body,
    // and a message delivered later would reach a dead recv.
    ~RecordingChannel() override { stop(); }
    QovMsgReceiverBase* getMsgAct() override { return this; }
    // Keeps messages of the channel's own type and drops others, still returning 0 for them. The
    // bytes are copied with their length, so data need not outlive the call or end in a null.
    int recv(QovMsgSendInfo info, const char* data, int len) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (info.msgType == channelMsgType()) m_received.emplace_back(data, size_t(len));
        return 0;
    }
    // Returns a copy made under the lock, so a test can poll it while recv may still be appending.
    std::vector<std::string> received() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_received;
};

class ExtDataMgrTest : public ::testing::Test {
protected:
    // The manager is one instance for the process. Emptying it after each test keeps names such as
    // "io" and "parser" free for the next one and lets the plug-in counts start from zero.
    void TearDown() override { mgr->disableAllPlugin(); }

    // Enables a new device and returns the instance the manager made for it, not the descriptor.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; a failed
    // enable is reported and the test goes on.
    std::shared_ptr<QovIODeviceBase> enabledIO(const char* name, int32_t kind = 16) {
        auto d = extDataPlugin(kPluginIODevice, name, kind);
        EXPECT_EQ(mgr->enablePlugin(d), 0u) << name;
        return mgr->findIOPlugin(d);
    }
    std::shared_ptr<QovParserBase> enabledParser(const char* name) {
        auto d = extDataPlugin(kPluginDataParser, name);
        EXPECT_EQ(mgr->enablePlugin(d), 0u) << name;
        return mgr->findParserPlugin(d);
    }

    QovExtDataMgr* mgr = QovExtDataMgr::instance();
};

TEST_F(ExtDataMgrTest, PluginsAreKeptByTypeAndName) {
    auto parserA = extDataPlugin(kPluginDataParser, "alpha");
    ASSERT_EQ(mgr->enablePlugin(parserA), 0u);
    const std::shared_ptr<QovParserBase> first = mgr->findParserPlugin(parserA);
    ASSERT_NE(fake<FakeParser>(first), nullptr);

    struct Case {
        const char* name;
        std::shared_ptr<PluginInterface> plugin;
        SdkError expected;
        size_t countAfter;
    };
    const Case cases[] = {
        {"null", nullptr, err::kAccessFailed, 1},
        {"a second parser of the same name", extDataPlugin(kPluginDataParser, "alpha"), err::kAlreadyRegistered, 1},
        {"an IO device of that name", extDataPlugin(kPluginIODevice, "alpha"), 0, 2},
        {"a document plug-in is not kept", extDataPlugin(kPluginDocument, "doc"), 0, 2},
        {"no object made", extDataPlugin(kPluginDataParser, "empty", 0, &makeNothing), err::kNoMemory, 2},
    };
    // The cases build on each other. The count starts at 1 with parser "alpha", the device of the
    // same name makes it 2, and the document plug-in leaves it at 2 although enabling it returns
    // 0.
    for (const Case& c : cases) {
        testing_fakes::LogCapture log;
        EXPECT_EQ(mgr->enablePlugin(c.plugin), c.expected) << c.name;
        EXPECT_EQ(mgr->pluginCount(), c.countAfter) << c.name;
        const bool logged = log.text().find("did not return a valid pluginInterface instance") != std::string::npos;
        // The message must appear for the descriptor that makes no object and must be absent in
        // the other cases, including the other failures.
        EXPECT_EQ(logged, c.expected == err::kNoMemory) << c.name;
    }
    // A fresh descriptor finds the old instance, so the lookup goes by name and type and not by
    // the descriptor's address.
    EXPECT_EQ(mgr->findParserPlugin(extDataPlugin(kPluginDataParser, "alpha")), first) << "the first instance stays";

    EXPECT_EQ(mgr->disablePlugin(nullptr), err::kAccessFailed);
    EXPECT_EQ(mgr->disablePlugin(extDataPlugin(kPluginDataParser, "not enabled")), 0u);
    // Another descriptor object of the same name and type drops the entry.
    const int destroyed = g_destroyedPluginObjects;
    EXPECT_EQ(mgr->disablePlugin(extDataPlugin(kPluginDataParser, "alpha")), 0u);
    EXPECT_EQ(mgr->findParserPlugin(extDataPlugin(kPluginDataParser, "alpha")), nullptr);
    EXPECT_NE(mgr->findIOPlugin(extDataPlugin(kPluginIODevice, "alpha")), nullptr) << "the IO device stays";
    // The local pointer first still holds the parser, so dropping the manager's entry must not
    // move the counter.
    EXPECT_EQ(g_destroyedPluginObjects, destroyed) << "destroyed when its last holder lets go";
}

TEST_F(ExtDataMgrTest, FindBySubTypeTakesTheLowestDescriptor) {
    auto a = extDataPlugin(kPluginIODevice, "a", 16);
    auto b = extDataPlugin(kPluginIODevice, "b", 16);
    auto other = extDataPlugin(kPluginIODevice, "other", 3);
    for (const auto& d : {a, b, other}) ASSERT_EQ(mgr->enablePlugin(d), 0u);
    // Which descriptor has the lower address depends on the allocator, so the expected one is
    // worked out at run time instead of taken from the order of enabling.
    const auto& lowest = a.get() < b.get() ? a : b;
    EXPECT_EQ(mgr->findIOPlugin(IOSubType(16)), mgr->findIOPlugin(lowest));
    EXPECT_EQ(mgr->findIOPlugin(IOSubType(3)), mgr->findIOPlugin(other));
    EXPECT_EQ(mgr->findIOPlugin(IOSubType(7)), nullptr);

    const int destroyed = g_destroyedPluginObjects;
    mgr->disableAllPlugin();
    EXPECT_EQ(mgr->pluginCount(), 0u);
    // No test variable holds an instance here, so all three go with the manager's entries: a, b
    // and other.
    EXPECT_EQ(g_destroyedPluginObjects, destroyed + 3);
}

TEST_F(ExtDataMgrTest, ChannelStartAndStopResults) {
    auto io = enabledIO("io");
    auto parser = enabledParser("parser");
    RecordingChannel noParser(io, nullptr);
    EXPECT_EQ(noParser.start(), 1);
    EXPECT_TRUE(io->isOpen()) << "a plug-in opened by a start that failed stays open";
    // Puts the device back to closed, so that the next channel has to open it itself.
    io->close();

    RecordingChannel channel(io, parser);
    EXPECT_EQ(channel.start(), 0);
    EXPECT_EQ(channel.start(), 1) << "started already";
    EXPECT_TRUE(mgr->isChannelStarted(&channel));
    EXPECT_EQ(channel.stop(), 0);
    EXPECT_EQ(channel.stop(), 0);
    EXPECT_FALSE(io->isOpen());
    EXPECT_FALSE(parser->isOpen());

    // A device that does not open: nothing subscribed, the parser opened here stays open.
    fake<FakeIODevice>(io)->allowedOpens = fake<FakeIODevice>(io)->opens.load();
    // The limit was just set to the number of opens already made, so the next open is refused.
    EXPECT_EQ(channel.start(), 1);
    EXPECT_TRUE(parser->isOpen());
    EXPECT_FALSE(mgr->isChannelStarted(&channel));

    fake<FakeIODevice>(io)->allowedOpens = 1000;
    // The parser is still open from the failed start, so this start must also cope with a plug-in
    // that is open already.
    EXPECT_EQ(channel.start(), 0) << "a stopped channel starts again";
}

TEST_F(ExtDataMgrTest, BytesTravelBothWays) {
    auto io = enabledIO("io");
    auto parser = enabledParser("parser");
    RecordingChannel channel(io, parser);
    ASSERT_EQ(channel.start(), 0);

    fake<FakeIODevice>(io)->inject("hello");
    // Polls for the bytes, since they need not have arrived when inject returns.
    ASSERT_TRUE(waitFor([&] { return !channel.received().empty(); }));
    EXPECT_EQ(channel.received(), std::vector<std::string>{"hello"});

    QovMsgSender answer;
    // With the channel's uuid as sender id and the channel's message type, the answer counts as
    // coming from the channel and ends up written to its device.
    answer.id = channel.uuid();
    ASSERT_EQ(answer.send(channel.channelMsgType(), "back", 4), 0);
    ASSERT_TRUE(waitFor([&] { return !fake<FakeIODevice>(io)->written().empty(); }));
    EXPECT_EQ(fake<FakeIODevice>(io)->written(), std::vector<std::string>{"back"});
}

TEST_F(ExtDataMgrTest, ChannelsSharingADeviceCloseEachPluginWithItsLastChannelAndItHearsNothingMore) {
    auto io = enabledIO("io");
    auto parserA = enabledParser("parserA");
    auto parserB = enabledParser("parserB");
    RecordingChannel first(io, parserA);
    RecordingChannel second(io, parserB);
    ASSERT_EQ(first.start(), 0);
    ASSERT_EQ(second.start(), 0);
    EXPECT_EQ(fake<FakeIODevice>(io)->opens, 1) << "opened by the first start only";

    EXPECT_EQ(first.stop(), 0);
    EXPECT_EQ(fake<FakeParser>(parserA)->closes, 1);
    EXPECT_EQ(fake<FakeParser>(parserB)->closes, 0);
    EXPECT_TRUE(io->isOpen());
    // The second channel still hears the device.
    fake<FakeIODevice>(io)->inject("still");
    ASSERT_TRUE(waitFor([&] { return !second.received().empty(); }));
    // Stopped before "still" was injected, the first channel must have received nothing.
    EXPECT_TRUE(first.received().empty());

    EXPECT_EQ(second.stop(), 0);
    EXPECT_FALSE(io->isOpen());
    EXPECT_EQ(fake<FakeParser>(parserB)->closes, 1);

    // The device, opened by the first channel, heard parser A; it closed with the second
    // channel, whose parser is B, and must have left every subscription all the same, since it
    // may be destroyed next. Opened again by a channel with parser B, it must not get the bytes
    // parser A still publishes.
    RecordingChannel third(io, parserB);
    ASSERT_EQ(third.start(), 0);
    // Sent ahead of "fresh", so that waiting for "fresh" also gives the stale bytes time to show
    // up where they must not.
    parserA->sender->send(0, "stale", 5);
    fake<FakeIODevice>(io)->inject("fresh");
    ASSERT_TRUE(waitFor([&] { return !third.received().empty(); }));
    EXPECT_EQ(third.received(), std::vector<std::string>{"fresh"});
    EXPECT_TRUE(first.received().empty());
    // Bytes from parser A would appear here as a write, had the device kept its subscription from
    // the first channel.
    EXPECT_TRUE(fake<FakeIODevice>(io)->written().empty());
}

}  // namespace
