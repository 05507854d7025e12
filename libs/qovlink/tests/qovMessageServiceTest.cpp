// The message service: synchronous delivery before publish returns, asynchronous delivery in
// publishing order on the service thread, subscription rules, unregister notices, publishing and
// leaving from inside a receiver, refused messages, slow-receiver lines, and a service destroyed
// while its thread delivers.
#include "qovlink/qovMessageService.h"
#include "qovlink/qovMsgSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 5s;  // far above any delivery; reached only when one is lost

struct Delivery {
    std::string receiver;
    QovMsgSendInfo info;
    bool nullData = true;
    std::string bytes;
    std::thread::id thread;
};

// Deliveries of every receiver of a test, in the order they happened.
class Journal {
public:
    void add(Delivery d) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deliveries.push_back(std::move(d));
        m_changed.notify_all();
    }
    // True once n deliveries are in.
    bool waitFor(size_t n) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_deliveries.size() >= n; });
    }
    std::vector<Delivery> all() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deliveries;
    }
    // "receiver:type:syncType" of each delivery.
    std::vector<std::string> summary() {
        std::vector<std::string> out;
        for (const Delivery& d : all())
            out.push_back(d.receiver + ":" + std::to_string(d.info.msgType) + ":" + std::to_string(d.info.syncType));
        return out;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Delivery> m_deliveries;
};

// Writes each delivery to the journal, then runs the test's reaction to it, if any.
class Recorder : public QovMsgReceiverBase {
public:
    using Reaction = std::function<void(const QovMsgSendInfo&)>;
    Recorder(std::string ownId, Journal& journal, Reaction react = {}) : m_journal(journal), m_react(std::move(react)) {
        id = std::move(ownId);
    }
    int recv(QovMsgSendInfo info, const char* data, int len) override {
        Delivery d;
        d.receiver = id;
        d.info = info;
        d.nullData = data == nullptr;
        if (data && len > 0) d.bytes.assign(data, static_cast<size_t>(len));
        d.thread = std::this_thread::get_id();
        m_journal.add(std::move(d));
        if (m_react) m_react(info);
        return 0;
    }

private:
    Journal& m_journal;
    Reaction m_react;
};

QovSubscribeInfo syncTo(const std::string& activity, int type) { return {activity, type, kQovMsgSync}; }
QovSubscribeInfo asyncTo(const std::string& activity, int type) { return {activity, type, kQovMsgAsync}; }

// Waits until the service thread has delivered everything published before: the queue is one,
// so a marker published now arrives after all of it.
void drain(QovMessageService& service) {
    Journal marks;
    Recorder marker("marker", marks);
    ASSERT_TRUE(service.subscribe(&marker, asyncTo("drain", 0)));
    ASSERT_TRUE(service.publish("drain", 0, nullptr, 0));
    ASSERT_TRUE(marks.waitFor(1));
    service.disSubscribe(&marker, asyncTo("drain", 0));
}

}  // namespace

TEST(QovMessageService, SyncSubscriberHasTheMessageBeforePublishReturnsAsyncOneLaterOnTheServiceThread) {
    std::atomic<int64_t> now{1000};
    QovMessageService service([&] { return now.load(); });
    Journal journal;
    Recorder atOnce("atOnce", journal), later("later", journal);
    ASSERT_TRUE(service.subscribe(&atOnce, syncTo("dev", 3)));
    ASSERT_TRUE(service.subscribe(&later, asyncTo("dev", 3)));

    std::string payload = "abc";
    ASSERT_TRUE(service.publish("dev", 3, payload.data(), int(payload.size())));
    // The sync delivery is in before publish returns. The async one comes on the service thread
    // (checked below), at a time of that thread's own: on a loaded machine it may be in already.
    const std::vector<std::string> atReturn = journal.summary();
    ASSERT_FALSE(atReturn.empty());
    EXPECT_EQ(atReturn.front(), "atOnce:3:1");
    payload = "xyz";  // the service delivers its own copy later
    now = 2000;
    ASSERT_TRUE(journal.waitFor(2));

    const std::vector<Delivery> d = journal.all();
    EXPECT_EQ(d[0].thread, std::this_thread::get_id());
    EXPECT_EQ(d[0].bytes, "abc");
    EXPECT_EQ(d[0].info.sendId, "dev");
    EXPECT_EQ(d[0].info.sendTime, 1000);
    EXPECT_EQ(d[0].info.recvTime, 1000);
    EXPECT_EQ(d[1].receiver, "later");
    EXPECT_EQ(d[1].info.syncType, 0);
    EXPECT_NE(d[1].thread, std::this_thread::get_id());
    EXPECT_EQ(d[1].bytes, "abc");
    EXPECT_EQ(d[1].info.sendTime, 1000);
}

TEST(QovMessageService, AsyncSubscriberGetsEachPublishersMessagesInOrder) {
    QovMessageService service;
    Journal journal;
    Recorder later("later", journal);
    ASSERT_TRUE(service.subscribe(&later, asyncTo("a", 1)));
    ASSERT_TRUE(service.subscribe(&later, asyncTo("b", 1)));
    constexpr int kEach = 500;
    auto publisher = [&](const std::string& activity) {
        for (int i = 0; i < kEach; ++i) {
            const std::string n = std::to_string(i);
            service.publish(activity, 1, n.data(), int(n.size()));
        }
    };
    std::thread a(publisher, "a"), b(publisher, "b");
    a.join();
    b.join();
    ASSERT_TRUE(journal.waitFor(2 * kEach));
    std::map<std::string, int> next;
    for (const Delivery& d : journal.all()) {
        EXPECT_EQ(d.bytes, std::to_string(next[d.info.sendId]++)) << d.info.sendId;
    }
    EXPECT_EQ(next["a"], kEach);
    EXPECT_EQ(next["b"], kEach);
}

TEST(QovMessageService, WhatPublishAcceptsAndWhatReceiversSee) {
    static const char bytes[] = "abc";
    struct Case {
        const char* name;
        const char* data;
        int len;
        bool accepted;
        bool nullData;  // as delivered
        int deliveredLen;
    };
    const Case cases[] = {
        {"bytes", bytes, 3, true, false, 3},
        {"empty without a block", nullptr, 0, true, true, 0},
        {"empty with a block", bytes, 0, true, true, 0},  // the service makes no block for 0 bytes
        {"length without a block", nullptr, 4, false, true, 0},
        {"negative length", bytes, -1, false, true, 0},  // would make receivers read before or past the block
        {"negative length without a block", nullptr, -5, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QovMessageService service;
        Journal journal;
        struct LenCheck : Recorder {
            using Recorder::Recorder;
            int recv(QovMsgSendInfo info, const char* data, int len) override {
                lens.push_back(len);
                return Recorder::recv(info, data, len);
            }
            std::vector<int> lens;
        } atOnce("atOnce", journal), later("later", journal);
        ASSERT_TRUE(service.subscribe(&atOnce, syncTo("dev", 0)));
        ASSERT_TRUE(service.subscribe(&later, asyncTo("dev", 0)));
        EXPECT_EQ(service.publish("dev", 0, c.data, c.len), c.accepted);
        drain(service);
        const std::vector<Delivery> d = journal.all();
        ASSERT_EQ(d.size(), c.accepted ? 2u : 0u);
        for (const Delivery& one : d) {
            EXPECT_EQ(one.nullData, c.nullData);
            EXPECT_EQ(one.bytes, std::string(bytes, size_t(c.deliveredLen)));
        }
        for (const std::vector<int>* lens : {&atOnce.lens, &later.lens})
            for (int len : *lens) EXPECT_EQ(len, c.deliveredLen);
    }
}

TEST(QovMessageService, SubscriptionRules) {
    QovMessageService service;
    Journal journal;
    Recorder r("r", journal);
    EXPECT_FALSE(service.subscribe(nullptr, syncTo("dev", 1)));
    EXPECT_FALSE(service.subscribe(&r, QovSubscribeInfo("dev", 1, QovMsgSyncType(2))));
    EXPECT_TRUE(service.subscribe(&r, syncTo("dev", 1)));
    EXPECT_FALSE(service.subscribe(&r, syncTo("dev", 1)));  // already there
    EXPECT_TRUE(service.subscribe(&r, asyncTo("dev", 1)));  // the other delivery is another list

    // Subscribed both ways: each message twice, first on this thread, then from the queue.
    ASSERT_TRUE(service.publish("dev", 1, "x", 1));
    drain(service);
    EXPECT_EQ(journal.summary(), (std::vector<std::string>{"r:1:1", "r:1:0"}));

    EXPECT_EQ(service.disSubscribe(&r, syncTo("dev", 1)), 0);
    EXPECT_EQ(service.disSubscribe(&r, syncTo("nobody", 9)), 0);
    EXPECT_EQ(service.disSubscribe(nullptr, syncTo("dev", 1)), 0);
    ASSERT_TRUE(service.publish("dev", 1, "x", 1));
    ASSERT_TRUE(service.publish("dev", 2, "x", 1));  // a type nobody wants is dropped
    drain(service);
    EXPECT_EQ(journal.summary(), (std::vector<std::string>{"r:1:1", "r:1:0", "r:1:0"}));
    EXPECT_TRUE(service.subscribe(&r, syncTo("dev", 1)));  // free again after disSubscribe
    service.disSubscribe(&r, syncTo("dev", 1));
    service.disSubscribe(&r, asyncTo("dev", 1));
}

TEST(QovMessageService, UnregisterSendsEachSubscriberOneNoticeThenDropsTheReceiver) {
    QovMessageService service;
    Journal journal;
    Recorder leaver("leaver", journal), a("a", journal), b("b", journal), other("other", journal);
    EXPECT_FALSE(service.registers(nullptr));
    EXPECT_TRUE(service.registers(&leaver));
    EXPECT_FALSE(service.registers(&leaver));
    // a listens to the leaver three ways, b one way, other to someone else.
    ASSERT_TRUE(service.subscribe(&a, syncTo("leaver", 1)));
    ASSERT_TRUE(service.subscribe(&a, syncTo("leaver", 2)));
    ASSERT_TRUE(service.subscribe(&a, asyncTo("leaver", 1)));
    ASSERT_TRUE(service.subscribe(&b, asyncTo("leaver", 7)));
    ASSERT_TRUE(service.subscribe(&other, syncTo("a", 1)));
    // The leaver's own subscription goes with it.
    ASSERT_TRUE(service.subscribe(&leaver, syncTo("a", 1)));

    EXPECT_FALSE(service.unregister(nullptr));
    EXPECT_TRUE(service.unregister(&leaver));
    std::vector<Delivery> d = journal.all();
    ASSERT_EQ(d.size(), 2u);
    std::vector<std::string> noticed;
    for (const Delivery& n : d) {
        noticed.push_back(n.receiver);
        EXPECT_EQ(n.info.sendId, "leaver");
        EXPECT_EQ(n.info.msgType, kQovMsgUnregister);
        EXPECT_EQ(n.info.syncType, 0);
        EXPECT_EQ(n.info.sendTime, 0);
        EXPECT_EQ(n.info.recvTime, 0);
        EXPECT_TRUE(n.nullData);
    }
    std::sort(noticed.begin(), noticed.end());
    EXPECT_EQ(noticed, (std::vector<std::string>{"a", "b"}));

    ASSERT_TRUE(service.publish("a", 1, "x", 1));
    EXPECT_EQ(journal.summary().back(), "other:1:1");  // and not the leaver
    EXPECT_TRUE(service.registers(&leaver));           // its record went too
}

TEST(QovMessageService, ReceiverPublishesFromInsideRecv) {
    QovMessageService service;
    Journal journal;
    std::atomic<bool> inForwarder{false};
    // forwarder passes every message of "in" on under "out", as the channels do.
    Recorder forwarder("forwarder", journal, [&](const QovMsgSendInfo& info) {
        inForwarder = true;
        service.publish("out", info.msgType + 100, "fwd", 3);
        inForwarder = false;
    });
    bool seenInsideForwarder = false;
    Recorder atOnce("atOnce", journal, [&](const QovMsgSendInfo&) { seenInsideForwarder = inForwarder; });
    Recorder later("later", journal);
    ASSERT_TRUE(service.subscribe(&forwarder, syncTo("in", 1)));
    ASSERT_TRUE(service.subscribe(&forwarder, asyncTo("in", 2)));  // forwards from the service thread
    ASSERT_TRUE(service.subscribe(&atOnce, syncTo("out", 101)));
    ASSERT_TRUE(service.subscribe(&atOnce, syncTo("out", 102)));
    ASSERT_TRUE(service.subscribe(&later, asyncTo("out", 101)));
    ASSERT_TRUE(service.subscribe(&later, asyncTo("out", 102)));

    ASSERT_TRUE(service.publish("in", 1, "x", 1));
    EXPECT_TRUE(seenInsideForwarder);
    // Both synchronous deliveries are done when publish returns; the asynchronous one to "later"
    // may already have followed from the service thread.
    const std::vector<std::string> first = journal.summary();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 2),
              (std::vector<std::string>{"forwarder:1:1", "atOnce:101:1"}));
    ASSERT_TRUE(service.publish("in", 2, "x", 1));
    ASSERT_TRUE(journal.waitFor(6));
    drain(service);
    EXPECT_EQ(journal.summary(), (std::vector<std::string>{"forwarder:1:1", "atOnce:101:1", "later:101:0", "forwarder:2:0",
                                                           "atOnce:102:1", "later:102:0"}));
    EXPECT_EQ(journal.all()[5].bytes, "fwd");
}

TEST(QovMessageService, ReceiversLeavingDuringADeliveryAreNotCalledAfterwards) {
    struct Case {
        const char* name;
        std::function<void(QovMessageService&, Recorder& first, Recorder& second)> firstReacts;
        std::vector<std::string> firstMessage, secondMessage;
    };
    const std::vector<Case> cases = {
        {"first leaves itself", [](QovMessageService& s, Recorder& first, Recorder&) {
             s.disSubscribe(&first, syncTo("dev", 1));
         },
         {"first:1:1", "second:1:1", "third:1:1"}, {"second:1:1", "third:1:1"}},
        {"first removes the second", [](QovMessageService& s, Recorder&, Recorder& second) {
             s.disSubscribe(&second, syncTo("dev", 1));
         },
         {"first:1:1", "third:1:1"}, {"first:1:1", "third:1:1"}},
        {"first unregisters the second", [](QovMessageService& s, Recorder&, Recorder& second) {
             s.unregister(&second);
         },
         {"first:1:1", "third:1:1"}, {"first:1:1", "third:1:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QovMessageService service;
        Journal journal;
        Recorder* firstPtr = nullptr;
        Recorder second("second", journal), third("third", journal);
        bool reacted = false;
        Recorder first("first", journal, [&](const QovMsgSendInfo&) {
            if (!reacted) c.firstReacts(service, *firstPtr, second);
            reacted = true;
        });
        firstPtr = &first;
        for (Recorder* r : {&first, &second, &third}) ASSERT_TRUE(service.subscribe(r, syncTo("dev", 1)));
        ASSERT_TRUE(service.publish("dev", 1, "x", 1));
        EXPECT_EQ(journal.summary(), c.firstMessage);
        const size_t before = journal.all().size();
        ASSERT_TRUE(service.publish("dev", 1, "x", 1));
        std::vector<std::string> after = journal.summary();
        after.erase(after.begin(), after.begin() + long(before));
        EXPECT_EQ(after, c.secondMessage);
    }
}

TEST(QovMessageService, SlowReceiverIsReportedOnTheStandardOutput) {
    struct Case {
        int64_t takesMs;
        std::string line;
    };
    const Case cases[] = {
        {0, ""},
        {99, ""},
        {100, "Handle time:100ms Send id:dev type:7 Recv id:slow\n"},
        {2500, "Handle time:2500ms Send id:dev type:7 Recv id:slow\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takesMs);
        std::atomic<int64_t> now{5000};
        QovMessageService service([&] { return now.load(); });
        Journal journal;
        Recorder slow("slow", journal, [&](const QovMsgSendInfo&) { now += c.takesMs; });
        ASSERT_TRUE(service.subscribe(&slow, syncTo("dev", 7)));
        testing::internal::CaptureStdout();
        service.publish("dev", 7, nullptr, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        service.disSubscribe(&slow, syncTo("dev", 7));
    }
}

TEST(QovMessageService, CallersMessageIsDeliveredAtOnceAndLeftToTheCaller) {
    QovMessageService service;
    Journal journal;
    Recorder atOnce("atOnce", journal), later("later", journal), later2("later2", journal);
    ASSERT_TRUE(service.subscribe(&atOnce, syncTo("dev", 4)));
    ASSERT_TRUE(service.subscribe(&later, asyncTo("dev", 4)));
    ASSERT_TRUE(service.subscribe(&later2, asyncTo("dev", 4)));
    std::vector<char> block = {'h', 'i'};  // the caller's; the service must not free it
    QovMsgData msg;
    msg.sendId = "dev";
    msg.msgType = 4;
    msg.data = block.data();
    msg.len = int(block.size());

    EXPECT_EQ(service.publishSync(msg), 1u);
    EXPECT_EQ(msg.syncType, 1);
    EXPECT_EQ(service.publishAsync(msg), 2u);
    EXPECT_EQ(msg.syncType, 0);
    drain(service);  // nothing was queued
    EXPECT_EQ(journal.summary(), (std::vector<std::string>{"atOnce:4:1", "later:4:0", "later2:4:0"}));
    for (const Delivery& d : journal.all()) {
        EXPECT_EQ(d.thread, std::this_thread::get_id());
        EXPECT_EQ(d.bytes, "hi");
    }
    msg.len = -1;
    EXPECT_EQ(service.publishSync(msg), 0u);
    EXPECT_EQ(service.publishAsync(msg), 0u);
    msg.msgType = 5;
    msg.len = 2;
    EXPECT_EQ(service.publishSync(msg), 0u);

    EXPECT_FALSE(service.publish(static_cast<QovMsgReceiverBase*>(nullptr), 4, "x", 1));
    Recorder dev("dev", journal);  // publishes under its own id
    ASSERT_TRUE(service.publish(&dev, 4, "x", 1));
    EXPECT_EQ(journal.summary().back(), "atOnce:4:1");
    drain(service);  // before the receivers go
}

TEST(QovMessageService, UnsubscribingWaitsForADeliveryUnderWay) {
    QovMessageService service;
    Journal journal;
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    Recorder busy("busy", journal, [&](const QovMsgSendInfo&) {
        entered.set_value();
        released.wait();
    });
    ASSERT_TRUE(service.subscribe(&busy, asyncTo("dev", 1)));
    ASSERT_TRUE(service.publish("dev", 1, "x", 1));
    entered.get_future().wait();
    // Once disSubscribe returns, the receiver may be destroyed: it must not return mid-delivery.
    auto leaving = std::async(std::launch::async, [&] { service.disSubscribe(&busy, asyncTo("dev", 1)); });
    EXPECT_EQ(leaving.wait_for(30ms), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(leaving.wait_for(kPatience), std::future_status::ready);
}

TEST(QovMessageService, DestroyingTheServiceStopsItsThreadFirst) {
    auto service = std::make_unique<QovMessageService>();
    QovMessageService* const raw = service.get();
    Journal journal;
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls{0};
    // The first delivery queues more behind itself (publishing from outside would wait for the
    // delivery's lock), then holds the service thread until released.
    Recorder busy("busy", journal, [&](const QovMsgSendInfo&) {
        if (calls++ > 0) return;
        for (int i = 0; i < 50; ++i) raw->publish("dev", 1, "payload", 7);
        entered.set_value();
        released.wait();
    });
    ASSERT_TRUE(service->subscribe(&busy, asyncTo("dev", 1)));
    ASSERT_TRUE(service->publish("dev", 1, "payload", 7));
    entered.get_future().wait();
    // Destroyed while the thread is inside a delivery with more queued behind it: the destructor
    // waits for that delivery, and the rest are freed, not delivered.
    auto destroyed = std::async(std::launch::async, [&] { service.reset(); });
    // Released only once the destructor has asked the thread to stop: released earlier (a busy
    // machine may start the destroying thread late), the queue would be delivered before it.
    const auto patience = std::chrono::steady_clock::now() + kPatience;
    while (!raw->shouldStop() && std::chrono::steady_clock::now() < patience) std::this_thread::yield();
    EXPECT_TRUE(raw->shouldStop()) << "the destructor never asked the thread to stop";
    EXPECT_EQ(destroyed.wait_for(30ms), std::future_status::timeout) << "it waits for the delivery under way";
    release.set_value();
    ASSERT_EQ(destroyed.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(calls.load(), 1);
}

TEST(QovMsgSender, SendsUnderItsIdThroughTheProcessService) {
    QovMessageService& service = *QovMessageService::instance();
    Journal journal;
    Recorder atOnce("atOnce", journal);
    QovMsgSender sender;
    EXPECT_EQ(sender.id, "");
    sender.id = "sender-under-test";
    ASSERT_TRUE(service.subscribe(&atOnce, syncTo(sender.id, 2)));
    EXPECT_EQ(sender.send(2, "go", 2), 0);
    EXPECT_EQ(sender.send(2, "go", -2), 1);
    EXPECT_EQ(sender.send(2, nullptr, 2), 1);
    service.disSubscribe(&atOnce, syncTo(sender.id, 2));
    ASSERT_EQ(journal.all().size(), 1u);
    EXPECT_EQ(journal.all()[0].info.sendId, "sender-under-test");
    EXPECT_EQ(journal.all()[0].bytes, "go");
}
