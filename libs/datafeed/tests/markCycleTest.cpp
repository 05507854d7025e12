// The per-mark cycle through the manager, driven with callback sources that record their
// steps; and the callback source's own rules.
#include "datafeed/callbackData.h"
#include "datafeed/datafeedMgr.h"
#include "datafeed/sequenceData.h"
#include "param/markCtrlData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

class MarkCycleTest : public ::testing::Test {
protected:
    // A callback source that logs "<name>:<step>" and writes the step number as its text,
    // failing at `failAt` with `failCode`.
    std::shared_ptr<CallbackDataEntity> recorder(const std::string& name, MarkProcess failAt = MarkProcess(0),
                                                 SdkError failCode = 0) {
        auto s = std::make_shared<CallbackDataEntity>();
        CallbackDataParam p;
        p.requestNewCallback = [this, name, failAt, failCode](const markContext&, MarkProcess step, std::wstring& text) {
            log.push_back(name + ":" + std::to_string(int(step)));
            if (step == failAt) return failCode;
            text = std::to_wstring(int(step));
            return SdkError(0);
        };
        p.isDataReadyCallback = [this, name](const markContext&, SdkError& error) {
            log.push_back(name + ":ready");
            error = 0;
            return DataStatus::Ready;
        };
        s->changeParam(p);
        return s;
    }

    MarkCtrlData data;
    markContext ctx{data};
    std::vector<std::string> log;
};

TEST_F(MarkCycleTest, StepsRunInOrderOverEverySource) {
    DatafeedMgr mgr;
    auto a = recorder("a"), b = recorder("b");
    mgr.addDatafeed(a);
    mgr.addDatafeed(b);
    SdkError e = 0;
    std::vector<std::wstring> values;
    ASSERT_TRUE(mgr.markStart(ctx, e));
    values.push_back(mgr.getData({a->uuid()}));
    ASSERT_TRUE(mgr.markLoopBegin(ctx, e));
    values.push_back(mgr.getData({a->uuid()}));
    ASSERT_EQ(mgr.isDataReady(ctx, e), DataStatus::Ready);
    ASSERT_TRUE(mgr.markOnceBegin(ctx, e));
    values.push_back(mgr.getData({a->uuid()}));
    mgr.markOnceEnd(ctx, e);
    values.push_back(mgr.getData({a->uuid()}));
    ASSERT_TRUE(mgr.markLoopEnd(ctx, e));
    values.push_back(mgr.getData({a->uuid()}));
    mgr.markFinished(ctx);
    values.push_back(mgr.getData({a->uuid()}));

    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "a:ready", "b:ready", "a:3", "b:3", "a:4",
                                             "b:4", "a:5", "b:5", "a:6", "b:6"}));
    EXPECT_EQ(values, (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"6"}));
}

TEST_F(MarkCycleTest, FirstFailureStopsTheFanOutWithItsCode) {
    const MarkProcess steps[] = {MarkProcess::MarkStart, MarkProcess::MarkLoopBegin, MarkProcess::MarkOnceBegin,
                                 MarkProcess::MarkLoopEnd};
    for (MarkProcess failing : steps) {
        log.clear();
        DatafeedMgr mgr;
        auto a = recorder("a"), b = recorder("b", failing, 0x777), c = recorder("c");
        mgr.addDatafeed(a);
        mgr.addDatafeed(b);
        mgr.addDatafeed(c);
        a->setData(L"A");
        SdkError e = 0;
        bool ok = true;
        switch (failing) {
        case MarkProcess::MarkStart: ok = mgr.markStart(ctx, e); break;
        case MarkProcess::MarkLoopBegin: ok = mgr.markLoopBegin(ctx, e); break;
        case MarkProcess::MarkOnceBegin: ok = mgr.markOnceBegin(ctx, e); break;
        default: ok = mgr.markLoopEnd(ctx, e); break;
        }
        const std::string n = std::to_string(int(failing));
        EXPECT_FALSE(ok) << n;
        EXPECT_EQ(e, 0x777u) << n;
        EXPECT_EQ(log, (std::vector<std::string>{"a:" + n, "b:" + n})) << "c is never asked";
        EXPECT_EQ(b->getData(), L"TEXT") << "a failing hook leaves the value";
    }

    // Steps without a result go over every source; the out-parameter holds the last code.
    log.clear();
    DatafeedMgr mgr;
    mgr.addDatafeed(recorder("a", MarkProcess::MarkOnceEnd, 0x55));
    mgr.addDatafeed(recorder("b"));
    SdkError e = 0;
    mgr.markOnceEnd(ctx, e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:4", "b:4"}));
    EXPECT_EQ(e, 0u);
}

TEST_F(MarkCycleTest, ReadinessAndEmptyManager) {
    DatafeedMgr empty;
    SdkError e = 0x1234;
    EXPECT_TRUE(empty.markStart(ctx, e));
    EXPECT_EQ(empty.isDataReady(ctx, e), DataStatus::Ready);
    EXPECT_EQ(e, 0x1234u) << "untouched";

    DatafeedMgr mgr;
    auto waiting = std::make_shared<CallbackDataEntity>();
    CallbackDataParam p;
    p.isDataReadyCallback = [](const markContext&, SdkError& error) {
        error = 0;
        return DataStatus::Waiting;
    };
    waiting->changeParam(p);
    mgr.addDatafeed(recorder("a"));
    mgr.addDatafeed(waiting);
    mgr.addDatafeed(recorder("c"));
    EXPECT_EQ(mgr.isDataReady(ctx, e), DataStatus::Waiting);
    EXPECT_EQ(log, std::vector<std::string>{"a:ready"});
}

TEST_F(MarkCycleTest, SplitAppliesAtEveryStep) {
    auto s = std::make_shared<CallbackDataEntity>();
    CallbackDataParam p;
    p.enabelSplit = true;
    p.splitStart = 2;
    s->changeParam(p);
    SdkError e = 0;
    ASSERT_TRUE(s->markStart(ctx, e));
    EXPECT_EQ(s->getData(), L"EXT");
    ASSERT_TRUE(s->markOnceBegin(ctx, e));
    EXPECT_EQ(s->getData(), L"XT");
    s->markOnceEnd(ctx, e);
    EXPECT_EQ(s->getData(), L"T");
}

TEST_F(MarkCycleTest, CallbackSourceDefaultsHooksAndPersistence) {
    CallbackDataEntity plain;
    EXPECT_EQ(plain.getData(), L"TEXT");
    ASSERT_EQ(plain.initialize(), 0u);
    SdkError e = 0;
    EXPECT_TRUE(plain.markOnceBegin(ctx, e));
    EXPECT_EQ(plain.getData(), L"TEXT");

    // The default hooks are copied at construction.
    const auto saved = CallbackDataParam::g_defaultInitializeCallback;
    CallbackDataEntity before;
    CallbackDataParam::g_defaultInitializeCallback = [](std::wstring& text) {
        text = L"NEW";
        return SdkError(0);
    };
    CallbackDataEntity after;
    CallbackDataParam::g_defaultInitializeCallback = saved;
    before.initialize();
    after.initialize();
    EXPECT_EQ(before.getData(), L"TEXT");
    EXPECT_EQ(after.getData(), L"NEW");

    // Stored: identity, name, value and split; the hooks are the loading entity's own.
    auto rec = recorder("r");
    rec->changeName("cb");
    rec->setData(L"value");
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(rec->save(obj), 0u);
    CallbackDataEntity loaded;
    ASSERT_EQ(loaded.load(obj), 0u);
    EXPECT_EQ(loaded.uuid(), rec->uuid());
    EXPECT_EQ(loaded.getName(), "cb");
    EXPECT_EQ(loaded.getData(), L"TEXT") << "load ends with initialize through the entity's hook";
    EXPECT_TRUE(loaded.markOnceBegin(ctx, e));
    EXPECT_TRUE(log.empty());

    // An empty hook is reported, not called.
    CallbackDataParam none;
    none.requestNewCallback = nullptr;
    none.isDataReadyCallback = nullptr;
    loaded.changeParam(none);
    EXPECT_FALSE(loaded.markOnceBegin(ctx, e));
    EXPECT_EQ(e, err::kCallbackNotSet);
    EXPECT_EQ(loaded.isDataReady(ctx, e), DataStatus::Failed);
}

// Marking on one thread while another adds, removes, steps and resets: the manager's lock
// keeps the list and the sources consistent (checked under the sanitizers). Readers of a
// source's state (save, getData) belong on the marking thread while a job runs: sources
// have no lock of their own.
TEST_F(MarkCycleTest, MarkingWhileTheListChanges) {
    DatafeedMgr mgr;
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_shared<SequenceDataEntity>();
        SequenceDataParam p;
        p.loop = true;
        s->changeParam(p);
        mgr.addDatafeed(s);
    }
    const std::vector<std::string> keys = mgr.allDatafeeds();
    std::atomic<bool> done{false};
    int failedSteps = 0, splitSnapshots = 0;
    std::thread marker([&] {
        SdkError e = 0;
        if (!mgr.markStart(ctx, e)) ++failedSteps;
        for (int i = 0; i < 2000; ++i) {
            if (mgr.isDataReady(ctx, e) != DataStatus::Ready) ++failedSteps;
            if (!mgr.markOnceBegin(ctx, e)) ++failedSteps;
            // Every change of the other thread steps or resets all eight sources under one
            // lock, and so does the cycle: one snapshot never sees them apart.
            const std::shared_ptr<DatafeedMgr> snapshot = mgr.clone();
            std::set<int64_t> values;
            for (const std::string& key : keys) {
                const auto& p = static_cast<const SequenceDataParam&>(snapshot->getDatafeed(key)->getParam());
                values.insert(p.currentValue);
            }
            if (values.size() != 1) ++splitSnapshots;
            mgr.markOnceEnd(ctx, e);
            if (e != 0) ++failedSteps;
        }
        mgr.markFinished(ctx);
        done = true;
    });
    int rounds = 0;
    while (!done) {
        // Looping like the others: while this thread is held between adding and removing it,
        // the marking thread steps the extra source too, any number of times.
        auto extra = std::make_shared<SequenceDataEntity>();
        SequenceDataParam p;
        p.loop = true;
        extra->changeParam(p);
        extra->initialize();
        mgr.addDatafeed(extra);
        mgr.sequenceReset();
        mgr.sequenceStepNext();
        mgr.randDataRegenerate();
        mgr.removeDatafeed(extra->uuid());
        ++rounds;
    }
    marker.join();
    EXPECT_EQ(failedSteps, 0);
    EXPECT_EQ(splitSnapshots, 0);
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(mgr.allDatafeeds(), keys) << "every extra source was removed, the others kept their order";
}

}  // namespace
