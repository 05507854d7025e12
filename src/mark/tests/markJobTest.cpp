// The job cycle on a simulated card, with a probe marker that counts its passes: piece counts,
// forced single pieces, the busy retry and the end of the data, refusals, failures reported at
// the end of a job, the loss of the card during a job, and the counters.
#include "probeMarker.h"

#include "mark/markErrors.h"
#include "mark/marker/dataMarker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>
#include <chrono>

namespace {

using namespace marktest;

MarkCtrlData continuous(bool async = true) {
    MarkCtrlData d = MarkRig::job(1, async);
    d.bContinuousMark = true;
    return d;
}

TEST(JobCycle, PiecesFollowTheCountAndTheForcedModes) {
    struct Case {
        const char* name;
        std::function<void(MarkCtrlData&)> edit;
        int pieces;
    };
    const Case cases[] = {
        {"a count of 0 marks once", [](MarkCtrlData& d) { d.markCount = 0; }, 1},
        {"a count of 3 marks three pieces", [](MarkCtrlData& d) { d.markCount = 3; }, 3},
        {"a simulated job is one piece",
         [](MarkCtrlData& d) {
             d.markCount = 5;
             d.bContinuousMark = true;
             d.bSimulateMark = true;
         },
         1},
        {"an offline job is one piece",
         [](MarkCtrlData& d) {
             d.markCount = 5;
             d.bContinuousMark = true;
             d.bOnline = false;
             d.bRedLightMark = true;
         },
         1},
    };
    for (const Case& c : cases) {
        JobRig rig;
        ASSERT_EQ(rig.open(), 0u) << c.name;
        MarkCtrlData data = MarkRig::job(1);
        c.edit(data);
        EXPECT_EQ(rig.mark(data), 0u) << c.name;
        EXPECT_EQ(rig.probe().passes.load(), c.pieces) << c.name;
        EXPECT_EQ(rig.ctrl->getMarkStateData().pieceCount, c.pieces) << c.name;
        EXPECT_TRUE(rig.events.matching("error").empty()) << c.name;
        EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle) << c.name;
    }
}

TEST(JobCycle, ForcedModesChangeTheJobData) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    MarkCtrlData data = MarkRig::job(5);
    data.bOnline = false;
    data.bRedLightMark = true;
    data.bContinuousMark = true;
    ASSERT_EQ(rig.mark(data), 0u);
    const MarkCtrlData* job = rig.ctrl->getMarkCtrlData();
    EXPECT_EQ(job->markCount, 1u);
    EXPECT_FALSE(job->bContinuousMark);
    EXPECT_FALSE(job->bRedLightMark);
    EXPECT_TRUE(rig.rec->called("offlineMode(1)"));
    EXPECT_TRUE(rig.rec->called("offlineDownload(1)"));
    EXPECT_TRUE(rig.rec->called("offlineMode(0)"));

    data = MarkRig::job(5);
    data.bSimulateMark = true;
    data.bOnline = false;
    ASSERT_EQ(rig.mark(data), 0u);
    EXPECT_TRUE(rig.ctrl->getMarkCtrlData()->bOnline) << "a simulated job is always online";
}

// A simulation is a mode of its job, not of the controller: once it has ended the card is
// enabled again and the next job marks on it, synchronous or not, on a card and a virtual card.
TEST(JobCycle, TheCardIsEnabledAgainAfterASimulatedJob) {
    RigOptions virtualCard;
    virtualCard.virtualCard = true;
    for (const RigOptions& options : {RigOptions(), virtualCard}) {
        for (bool async : {false, true}) {
            SCOPED_TRACE(std::string(options.virtualCard ? "virtual card" : "card") + (async ? ", asynchronous" : ""));
            JobRig rig(options);
            ASSERT_EQ(rig.open(), 0u);
            MarkCtrlData simulated = MarkRig::job(1, async);
            simulated.bSimulateMark = true;
            ASSERT_EQ(rig.mark(simulated), 0u);
            ASSERT_TRUE(rig.waitIdle());
            EXPECT_TRUE(rig.ctrl->isEnabled());
            EXPECT_FALSE(rig.ctrl->isSimulateMark());
            rig.rec->clearCalls();
            ASSERT_EQ(rig.mark(MarkRig::job(2)), 0u) << "the next job marks on the card";
            EXPECT_EQ(rig.probe().passes.load(), 3);
            EXPECT_TRUE(rig.rec->called("run"));
        }
    }
}

TEST(JobCycle, StatesOfAPlainJob) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.events.clear();
    ASSERT_EQ(rig.mark(MarkRig::job(2)), 0u);
    EXPECT_EQ(rig.events.matching("state"), (std::vector<std::string>{"state:2<0", "state:5<2", "state:0<5"}));
    MarkCtrlData red = MarkRig::job(1);
    red.bRedLightMark = true;
    rig.events.clear();
    ASSERT_EQ(rig.mark(red), 0u);
    EXPECT_EQ(rig.events.matching("state"), (std::vector<std::string>{"state:2<0", "state:6<2", "state:0<6"}));
}

TEST(JobCycle, BusyDataIsRetriedAndTheEndOfTheDataEndsTheJob) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.jobEvents.script(ScriptedJobEvents::kCheck, {markerr::kDataBusy, markerr::kDataBusy, 0});
    EXPECT_EQ(rig.mark(MarkRig::job(1)), 0u);
    EXPECT_EQ(rig.probe().passes.load(), 1);
    EXPECT_EQ(rig.jobEvents.calls(ScriptedJobEvents::kCheck), 3);
    EXPECT_GE(rig.sleeps(MarkControl::kBusyRetryMs), 2);
    EXPECT_TRUE(rig.events.matching("error").empty());

    // No further data: reported, returned, and the job ends without a stop.
    JobRig end;
    ASSERT_EQ(end.open(), 0u);
    end.jobEvents.script(ScriptedJobEvents::kCheck, {0, markerr::kNoFurtherData});
    end.events.clear();
    EXPECT_EQ(end.mark(MarkRig::job(5)), markerr::kNoFurtherData);
    EXPECT_EQ(end.probe().passes.load(), 1);
    EXPECT_EQ(end.events.matching("error"), (std::vector<std::string>{"error:300051"}));
    EXPECT_EQ(end.events.matching("state:1").size(), 0u);
}

TEST(JobCycle, AFailedPieceIsReportedOnceAndStopsTheJob) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.jobEvents.script(ScriptedJobEvents::kSend, {0, 0x4242});
    rig.events.clear();
    EXPECT_EQ(rig.mark(MarkRig::job(5)), 0x4242u);
    EXPECT_EQ(rig.probe().passes.load(), 1) << "the hook's failure keeps the marker from the second piece";
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:4242"}));
    EXPECT_EQ(rig.events.matching("state:1").size(), 1u);
    EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle);
}

TEST(JobCycle, RefusedJobs) {
    struct Case {
        const char* name;
        std::function<void(JobRig&, MarkCtrlData&)> setup;
        SdkError expected;
    };
    const Case cases[] = {
        {"an unknown mark type", [](JobRig&, MarkCtrlData& d) { d.markType = 5; }, markerr::kNoMarker},
        {"mark type 10", [](JobRig&, MarkCtrlData& d) { d.markType = 10; }, markerr::kNoMarker},
        {"an offline job with a trigger input above 31",
         [](JobRig& r, MarkCtrlData& d) {
             TolmParam board;
             board.ioParam.triggerMarkGpi.index = 40;
             r.ctrl->setTolmParam(board);
             d.bOnline = false;
         },
         markerr::kOfflineTrigger},
        {"an abnormal card",
         [](JobRig& r, MarkCtrlData&) {
             CallRecorder::BoardStep abnormal;
             abnormal.state.statusWord = 7;
             r.rec->setSteadyState(abnormal);
         },
         markerr::kAbnormalState},
    };
    for (const Case& c : cases) {
        JobRig rig;
        ASSERT_EQ(rig.open(), 0u) << c.name;
        MarkCtrlData data = MarkRig::job(1);
        c.setup(rig, data);
        EXPECT_EQ(rig.mark(data), c.expected) << c.name;
        EXPECT_EQ(rig.probe().passes.load(), 0) << c.name;
    }
    JobRig empty;
    ASSERT_EQ(empty.open(), 0u);
    EXPECT_EQ(empty.ctrl->doMark(MarkRig::job(1)), markerr::kNothingToMark);
    JobRig closed;  // never opened: no executor
    EXPECT_EQ(closed.mark(MarkRig::job(1)), markerr::kNotEnabled);
    MarkCtrlData simulated = MarkRig::job(1);
    simulated.bSimulateMark = true;
    EXPECT_EQ(closed.mark(simulated), 0u) << "a simulation needs no card";
    EXPECT_EQ(closed.probe().passes.load(), 1);
}

// A refused doMark leaves the running job and its control data alone.
TEST(JobCycle, ARunningJobKeepsItsControlData) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.mark(continuous()), 0u);
    ASSERT_TRUE(waitFor([&] { return rig.probe().passes.load() >= 2; }));
    MarkCtrlData other = MarkRig::job(99);
    other.bSimulateMark = true;
    EXPECT_EQ(rig.mark(other), markerr::kJobActive);
    EXPECT_EQ(rig.ctrl->getMarkCtrlData()->markCount, 1u);
    EXPECT_TRUE(rig.ctrl->getMarkCtrlData()->bContinuousMark);
    EXPECT_FALSE(rig.ctrl->getMarkCtrlData()->bSimulateMark);
    EXPECT_EQ(rig.ctrl->resetCount(0), markerr::kResetWhileActive);

    const int before = rig.probe().passes.load();
    ASSERT_TRUE(waitFor([&] { return rig.probe().passes.load() >= before + 3; })) << "the job goes on";
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.events.matching("state:1").size(), 1u);
    EXPECT_TRUE(rig.events.matching("error").empty());
}

// An asynchronous job holds the controller from the moment doMark takes it, not only once its
// thread has begun: a second doMark right after is refused, and two threads asking at once
// start one job between them.
TEST(JobCycle, AJobHoldsTheControllerFromItsStart) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    // Each job's piece waits until the requests of its round have returned: a job of fixed
    // length could end before a busy machine runs the second request.
    std::atomic<bool> release{false};
    struct ReleaseOnExit {  // a failed assertion must not leave a job waiting for ever
        std::atomic<bool>& release;
        ~ReleaseOnExit() { release = true; }
    } releaseOnExit{release};
    rig.probe().onPass = [&](MarkControl& c, int pass) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return c.moveToAbs(PointF2d(pass, 0), 100, 10);
    };
    // The job of the given pass has ended (its thread may not have begun when doMark returned).
    auto ended = [&](int passes) {
        return waitFor([&] { return rig.probe().passes.load() >= passes; }) && rig.waitIdle();
    };
    for (int round = 0; round < 200; ++round) {
        release = false;
        ASSERT_EQ(rig.mark(MarkRig::job(1, true)), 0u) << round;
        ASSERT_EQ(rig.mark(MarkRig::job(1, true)), markerr::kJobActive) << round;
        release = true;
        ASSERT_TRUE(ended(round + 1)) << round;
    }
    EXPECT_EQ(rig.probe().passes.load(), 200);

    for (int round = 0; round < 50; ++round) {
        std::atomic<int> started{0};
        std::atomic<bool> go{false};
        release = false;
        auto ask = [&] {
            while (!go) std::this_thread::yield();
            if (rig.mark(MarkRig::job(1, true)) == 0) ++started;
        };
        std::thread a(ask), b(ask);
        go = true;
        a.join();
        b.join();
        release = true;
        ASSERT_EQ(started.load(), 1) << round;
        ASSERT_TRUE(ended(200 + round + 1)) << round;
    }
    EXPECT_TRUE(rig.events.matching("error").empty());
}

// The input supervision stops a job from inside a status update, with the controller's settings
// held, while the operator's stop may be on its way in: neither waits for the other. (A
// regression shows as a hang of this test.)
TEST(JobCycle, AStopFromTheStatusUpdateAndOneFromOutsideDoNotWaitForEachOther) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    std::atomic<bool> fired{false};
    std::thread outside;
    rig.jobEvents.setOnHeart([&](MarkControl* ctrl) {
        if (ctrl->getMarkState() != kMarkMarking || fired.exchange(true)) return;
        outside = std::thread([ctrl] { ctrl->stopMark(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the outside stop is under way
        ctrl->stopMark();
    });
    ASSERT_EQ(rig.mark(continuous()), 0u);
    ASSERT_TRUE(waitFor([&] { return fired.load(); }));
    EXPECT_TRUE(rig.waitIdle());
    outside.join();
    rig.jobEvents.setOnHeart(nullptr);
    EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle);
}

// A stop that comes while the job prepares holds: the job does not go on to mark, where a
// continuous job would run until the next stop.
TEST(JobCycle, AStopWhileTheJobPreparesHolds) {
    struct StopAtStart : ScriptedJobEvents {
        SdkError onMarkStart(MarkControl* ctrl) override {
            ctrl->stopMark();
            return 0;
        }
    } stopAtStart;
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.ctrl->setCtrlEvent(&stopAtStart);
    rig.events.clear();
    ASSERT_EQ(rig.mark(continuous()), 0u);
    EXPECT_TRUE(waitFor([&] { return !rig.events.matching("state:0<").empty(); }) && rig.waitIdle());
    EXPECT_EQ(rig.probe().passes.load(), 0);
    EXPECT_EQ(rig.events.matching("state"), (std::vector<std::string>{"state:2<0", "state:1<2", "state:0<1"}));
    rig.ctrl->closeDev();
}

// The two cards a stop is checked on: one on a loopback socket, the virtual card.
struct RigCard {
    const char* name;
    RigOptions options;
};
std::vector<RigCard> loopbackAndVirtualCards() {
    RigOptions network;
    network.network = true;
    RigOptions virtualCard;
    virtualCard.virtualCard = true;
    return {{"loopback card", network}, {"virtual card", virtualCard}};
}

// A stop that comes right after an asynchronous start holds, however soon it comes: the job
// ends without another piece, continuous or counted, on a card on a loopback socket and on a
// virtual card. Pieces count on the card (the simulator's mark counter) or, for the virtual
// card, through the controller's own count, which never passes the pieces sent before the stop.
TEST(JobCycle, AStopRightAfterAnAsynchronousStartHolds) {
    const std::vector<RigCard> cards = loopbackAndVirtualCards();
    const int delaysUs[] = {0, 0, 0, 50, 200, 500, 1000, 2000, 4000};
    for (const RigCard& card : cards) {
        JobRig rig(card.options);
        if (card.options.network) ASSERT_NE(rig.sim, nullptr);
        ASSERT_EQ(rig.open(), 0u) << card.name;
        rig.probe().onPass = [](MarkControl& c, int pass) {
            for (int i = 0; i < 20; ++i)
                if (SdkError e = c.lineToAbs(PointF2d(pass % 10, i), 100, 10)) return e;
            c.addMarkTime(2000);  // a piece of 2 ms on the virtual card
            return c.sendMarkCount();
        };
        for (bool endless : {true, false}) {
            for (int delay : delaysUs) {
                SCOPED_TRACE(std::string(card.name) + (endless ? ", continuous" : ", 20 pieces") + ", stop after " +
                             std::to_string(delay) + " us");
                MarkCtrlData data = endless ? continuous() : MarkRig::job(20, true);
                const uint16_t counterBefore = rig.card.counter();
                const int32_t totalBefore = rig.ctrl->getMarkStateData().totalCount;
                ASSERT_EQ(rig.mark(data), 0u);
                if (delay > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay));
                ASSERT_EQ(rig.ctrl->stopMark(), 0u);
                const uint16_t counterAtStop = rig.card.counter();
                const int32_t sentAtStop = rig.ctrl->getMarkStateData().pieceCount;
                const bool ended = waitFor([&] { return !rig.ctrl->isJobClaimed(); }, std::chrono::seconds(3));
                if (!ended) {  // the stop was lost: end the job for the next case
                    rig.ctrl->stopMark();
                    ASSERT_TRUE(waitFor([&] { return !rig.ctrl->isJobClaimed(); }));
                }
                EXPECT_TRUE(ended) << "the job ran on after the stop";
                const MarkStateData after = rig.ctrl->getMarkStateData();
                EXPECT_LE(after.pieceCount, sentAtStop) << "no piece sent after the stop";
                if (card.options.network) {
                    EXPECT_EQ(rig.card.counter(), counterAtStop) << "no piece marked after the stop returned";
                    EXPECT_LE(int(uint16_t(counterAtStop - counterBefore)), sentAtStop);
                } else {
                    EXPECT_LE(after.totalCount - totalBefore, sentAtStop) << "no piece counted after the stop";
                }
                ASSERT_EQ(rig.ctrl->getMarkState(), kMarkIdle);
            }
        }
        EXPECT_TRUE(rig.events.matching("error").empty()) << card.name;
    }
}

// A stop that comes after a piece has been found worth sending, before its last commands go
// out, holds as well: once stopMark has returned, the job counts no further piece and the card
// marks none. (The stop is made from the send itself, so the timing never misses.)
TEST(JobCycle, AStopBetweenAPiecesCheckAndItsSendHolds) {
    const std::vector<RigCard> cards = loopbackAndVirtualCards();
    for (const RigCard& card : cards) {
        for (bool endless : {true, false}) {
            SCOPED_TRACE(std::string(card.name) + (endless ? ", continuous" : ", 20 pieces"));
            JobRig rig(card.options);
            if (card.options.network) ASSERT_NE(rig.sim, nullptr);
            rig.probe().onPass = [](MarkControl& c, int pass) {
                if (SdkError e = c.lineToAbs(PointF2d(pass, 1), 100, 10)) return e;
                c.addMarkTime(2000);
                return c.sendMarkCount();
            };
            // The first send after the first pass is the one that ends the piece.
            std::atomic<bool> fired{false};
            std::atomic<int32_t> sentAtStop{-1};
            std::atomic<int> counterAtStop{-1};
            rig.probeCtrl().beforeSend = [&](MarkControl& c) {
                if (rig.probe().passes.load() < 1 || fired.exchange(true)) return;
                std::thread stopper([&] {
                    c.stopMark();
                    counterAtStop = rig.card.counter();
                    sentAtStop = c.getMarkStateData().pieceCount;
                });
                stopper.join();
            };
            ASSERT_EQ(rig.open(), 0u);
            const uint16_t counterBefore = rig.card.counter();
            ASSERT_EQ(rig.mark(endless ? continuous() : MarkRig::job(20, true)), 0u);
            ASSERT_TRUE(waitFor([&] { return !rig.ctrl->isJobClaimed(); }, std::chrono::seconds(5)));
            ASSERT_TRUE(fired.load());
            const MarkStateData after = rig.ctrl->getMarkStateData();
            EXPECT_EQ(sentAtStop.load(), 0);
            EXPECT_LE(after.pieceCount, sentAtStop.load()) << "no piece counted after the stop returned";
            EXPECT_EQ(rig.card.counter(), uint16_t(counterAtStop.load())) << "no piece marked after the stop returned";
            if (card.options.network) EXPECT_EQ(rig.card.counter(), counterBefore);
            EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle);
            EXPECT_TRUE(rig.events.matching("error").empty());
        }
    }
}

// A stop between the claim of the controller and the job's first step (here from the "preparing"
// event itself) ends the job before anything reaches the card; the counters read are already
// the new job's.
TEST(JobCycle, AStopBeforeTheJobBeginsSendsNothing) {
    struct StopOnStart : EventLog {
        MarkControl* ctrl = nullptr;
        MarkStateData seen;
        void sendMarkState(const DevPar& d, MarkState n, MarkState o, const char* text) override {
            EventLog::sendMarkState(d, n, o, text);
            if (n == kMarkPreparing && ctrl) {
                seen = ctrl->getMarkStateData();
                ctrl->stopMark();
            }
        }
    };
    for (bool async : {true, false}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        StopOnStart events;
        JobRig rig;
        ASSERT_EQ(rig.open(), 0u);
        rig.ctrl->setMsgEvent(&events);
        ASSERT_EQ(rig.mark(MarkRig::job(3)), 0u);
        ASSERT_EQ(rig.ctrl->getMarkStateData().pieceCount, 3);
        events.ctrl = rig.ctrl.get();
        rig.rec->clearCalls();
        events.clear();
        ASSERT_EQ(rig.mark(async ? continuous() : MarkRig::job(3)), 0u);
        ASSERT_TRUE(waitFor([&] { return !events.matching("state:0<").empty(); }) && rig.waitIdle());
        EXPECT_EQ(rig.probe().passes.load(), 3) << "no pass of the stopped job";
        EXPECT_EQ(events.matching("state"), (std::vector<std::string>{"state:2<0", "state:1<2", "state:0<1"}));
        EXPECT_EQ(rig.rec->calls(), (std::vector<std::string>{"reset", "reset"})) << "only the stops reach the card";
        EXPECT_EQ(events.seen.pieceCount, 0) << "the new job's counters";
        EXPECT_EQ(events.seen.markedCount, 0);
        EXPECT_EQ(rig.jobEvents.calls(ScriptedJobEvents::kStart), 1) << "the stopped job's data sources never start";
        rig.ctrl->setMsgEvent(nullptr);
    }
}

// A client may start the next job from the idle event of the one before: the controller is
// free by then, on the thread that raised the event (the job's own for an asynchronous one).
TEST(JobCycle, TheNextJobStartsFromTheIdleEvent) {
    struct Restarter : EventLog {
        std::function<SdkError()> next;
        std::atomic<int> left{0};
        std::vector<SdkError> results;
        void sendMarkState(const DevPar& d, MarkState n, MarkState o, const char* text) override {
            EventLog::sendMarkState(d, n, o, text);
            if (n == kMarkIdle && o != kMarkIdle && left > 0) {
                --left;
                results.push_back(next());
            }
        }
    };
    for (bool async : {true, false}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        Restarter events;
        JobRig rig;
        ASSERT_EQ(rig.open(), 0u);
        rig.ctrl->setMsgEvent(&events);
        events.next = [&] { return rig.mark(MarkRig::job(1, async)); };
        events.left = 3;
        ASSERT_EQ(rig.mark(MarkRig::job(1, async)), 0u);
        ASSERT_TRUE(waitFor([&] { return events.left == 0 && rig.probe().passes.load() == 4; }) && rig.waitIdle());
        ASSERT_TRUE(waitFor([&] { return !rig.ctrl->isJobClaimed(); }));
        EXPECT_EQ(events.results, (std::vector<SdkError>{0, 0, 0}));
        EXPECT_EQ(events.matching("state:0<").size(), 4u);
        rig.ctrl->setMsgEvent(nullptr);
        rig.ctrl->closeDev();
    }
}

// Stops that meet the job's end leave the controller idle, never "stopped".
TEST(JobCycle, AStopAtTheJobsEndLeavesTheControllerIdle) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> stopping{true};
        rig.events.clear();
        ASSERT_EQ(rig.mark(MarkRig::job(1, true)), 0u) << round;
        std::thread stopper([&] {
            while (stopping) {
                rig.ctrl->stopMark();
                std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 5)));
            }
        });
        // Every job, stopped or not, ends with one change to idle.
        const bool idle = waitFor([&] { return !rig.events.matching("state:0<").empty(); }) && rig.waitIdle();
        stopping = false;
        stopper.join();
        ASSERT_TRUE(idle) << round;
        ASSERT_EQ(rig.ctrl->getMarkState(), kMarkIdle) << round;
    }
}

TEST(JobCycle, StopWithoutAJobOnlyStopsTheCard) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.events.clear();
    rig.rec->clearCalls();
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    EXPECT_TRUE(rig.events.matching("state").empty());
    EXPECT_EQ(rig.rec->calls(), (std::vector<std::string>{"reset"}));
}

// The stored job is what the card runs alone: a download that fails must not pass as done.
TEST(JobEnd, AFailedOfflineDownloadIsReportedAndReturned) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    boardsim::SimCard::Faults faults;
    faults.failPageAfter = 0;  // the card stops answering page writes
    rig.card.setFaults(faults);
    MarkCtrlData offline = MarkRig::job(1);
    offline.bOnline = false;
    rig.events.clear();
    const SdkError result = rig.mark(offline);
    EXPECT_NE(result, 0u);
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:" + hex(result)}));
    EXPECT_TRUE(rig.rec->called("offlineDownload(0)"));
    EXPECT_TRUE(rig.rec->called("offlineMode(0)"));

    // Asynchronous: the owner hears of it through the error event.
    rig.events.clear();
    offline.bAsyn = true;
    ASSERT_EQ(rig.mark(offline), 0u);
    ASSERT_TRUE(waitFor([&] { return !rig.events.matching("error").empty(); }));
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.events.matching("error").size(), 1u);
}

TEST(JobEnd, AFailingEndHookIsReportedAndReturned) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.jobEvents.script(ScriptedJobEvents::kEnd, {0x777});
    rig.events.clear();
    EXPECT_EQ(rig.mark(MarkRig::job(1)), 0x777u);
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:777"}));
    rig.jobEvents.script(ScriptedJobEvents::kStart, {0x888});
    rig.events.clear();
    EXPECT_EQ(rig.mark(MarkRig::job(1)), 0x888u);
    EXPECT_EQ(rig.probe().passes.load(), 1) << "a refused start marks nothing";
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:888"}));
    EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle);
}

// The heartbeat disables a card that stops answering; the job must end with a code and an
// event, not quietly.
TEST(JobEnd, ALinkLostDuringAJobIsReported) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.probe().onPass = [&](MarkControl& c, int pass) {
        if (pass == 3) rig.rec->setSteadyState(CallRecorder::BoardStep{false, DevBaseState()});
        return c.moveToAbs(PointF2d(pass, 0), 100, 10);
    };
    rig.events.clear();
    EXPECT_EQ(rig.mark(continuous(false)), markerr::kNotEnabled);
    EXPECT_GE(rig.probe().passes.load(), 3);
    // The heartbeat disables the card and then announces it and lets the card go, on its own
    // thread: the job may end on the first before the rest is done.
    EXPECT_TRUE(waitFor([&] { return !rig.events.matching("link").empty() && rig.rec->called("unInit"); }));
    EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:0"}));
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:300002"}));
    EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle);
    EXPECT_TRUE(rig.rec->called("unInit")) << "a USB card is released when its link is lost";
}

// The whole way to a card on a loopback socket, while the heartbeat polls it over the network.
TEST(JobOnTheNetwork, PiecesReachTheCard) {
    for (bool v7 : {true, false}) {
        RigOptions options;
        options.v7 = v7;
        options.network = true;
        JobRig rig(options);
        ASSERT_NE(rig.sim, nullptr);
        ASSERT_EQ(rig.open(), 0u) << v7;
        const int blocks = rig.sim->dataBlockCount();
        ASSERT_EQ(rig.mark(MarkRig::job(3)), 0u) << v7;
        EXPECT_EQ(rig.probe().passes.load(), 3);
        EXPECT_GE(rig.sim->dataBlockCount(), blocks + 3) << "every piece sends its commands";
        const int beats = rig.jobEvents.heartbeats();
        ASSERT_TRUE(waitFor([&] { return rig.jobEvents.heartbeats() >= beats + 3; }));
        EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:1"})) << v7;
        EXPECT_TRUE(rig.events.matching("error").empty()) << v7;
    }
}

// A card that stops answering in the middle of a job: the first block that goes unanswered
// through all its tries ends the job with the link-lost code and one error event, without
// trying the remaining blocks and the end-of-job commands on it.
TEST(JobOnTheNetwork, ACardThatStopsAnsweringEndsTheJobAtOnce) {
    RigOptions options;
    options.network = true;
    JobRig rig(options);
    ASSERT_NE(rig.sim, nullptr);
    ASSERT_EQ(rig.open(), 0u);
    rig.probe().onPass = [](MarkControl& c, int pass) {
        for (int i = 0; i < 400; ++i)
            if (SdkError e = c.lineToAbs(PointF2d((pass + i) % 40, i % 7), 100, 10)) return e;
        return SdkError(0);
    };
    rig.events.clear();
    ASSERT_EQ(rig.mark(continuous()), 0u);
    ASSERT_TRUE(waitFor([&] { return rig.probe().passes.load() >= 3; }));
    // Silent from here on: the card still hears every frame (and keeps it) but answers none.
    rig.sim->clearFrames();
    const auto lost = std::chrono::steady_clock::now();
    rig.sim->dropNext(1 << 30);
    ASSERT_TRUE(waitFor([&] { return rig.ctrl->isMarkEnd(); }, std::chrono::seconds(60)));
    const double ended = std::chrono::duration<double>(std::chrono::steady_clock::now() - lost).count();
    std::printf("the job ended %.2f s after the card went silent\n", ended);
    // What the design allows: six sends of the block, each waiting for its reply, after a
    // heartbeat command's two sends that may hold the transport; two waits more for the
    // scheduling of a loaded machine over those eight. Trying a second block would cost six.
    EXPECT_LT(ended, 10 * kNetworkReplyWaitMs / 1000.0);
    // The blocks sent once the card fell silent: the unanswered one, and at most one before it
    // that was answered as the silence began. No block after the unanswered one.
    std::vector<int> blocks;  // sequence numbers of first sends
    int dataFrames = 0;
    for (const auto& f : rig.sim->frames()) {
        if (f.cmdChannel) continue;
        ++dataFrames;
        if (f.retry == 0) blocks.push_back(f.seq);
    }
    EXPECT_GE(blocks.size(), 1u);
    EXPECT_LE(blocks.size(), 2u);
    EXPECT_LE(dataFrames, 7);
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:300002"}));
}

TEST(Counters, AVirtualCardCountsEachPieceAfterWaitingForIt) {
    RigOptions virtualCard;
    virtualCard.virtualCard = true;
    JobRig rig(virtualCard);
    TolmParam board;
    board.laserParam.fiberPar.moOnTime = 0;  // the job start queues no time of its own
    rig.ctrl->setTolmParam(board);
    ASSERT_EQ(rig.open(), 0u);
    rig.probe().onPass = [](MarkControl& c, int) {
        c.addMarkTime(100000);  // a piece of 100 ms
        return SdkError(0);
    };
    ASSERT_EQ(rig.mark(MarkRig::job(3)), 0u);
    const MarkStateData s = rig.ctrl->getMarkStateData();
    EXPECT_EQ(s.pieceCount, 3);
    EXPECT_EQ(s.markedCount, 3);
    EXPECT_EQ(s.totalCount, 3);
    EXPECT_EQ(s.pieceTime, 100000);
    EXPECT_EQ(rig.sleeps(MarkControl::kVirtualPieceStepMs), 3 * 5);

    // The next job counts from 0 again; the total goes on.
    ASSERT_EQ(rig.mark(MarkRig::job(2)), 0u);
    EXPECT_EQ(rig.ctrl->getMarkStateData().markedCount, 2);
    EXPECT_EQ(rig.ctrl->getMarkStateData().totalCount, 5);
    EXPECT_EQ(rig.ctrl->resetCount(-5), 0u);
    EXPECT_EQ(rig.ctrl->getMarkStateData().totalCount, 0) << "a negative base counts as 0";
    ASSERT_EQ(rig.ctrl->resetCount(10), 0u);
    EXPECT_EQ(rig.ctrl->getMarkStateData().totalCount, 10);
}

TEST(Counters, PauseOfTheCardShowsDuringAJob) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    std::atomic<bool> hold{true};
    rig.probe().onPass = [&](MarkControl&, int) {
        while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return SdkError(0);
    };
    ASSERT_EQ(rig.mark(MarkRig::job(1, true)), 0u);
    ASSERT_TRUE(waitFor([&] { return rig.probe().passes.load() == 1; }));
    CallRecorder::BoardStep paused;
    paused.state.boardState = 6;
    rig.rec->scriptStates({paused});
    ASSERT_EQ(rig.ctrl->updateDevBaseState(true), 0u);
    EXPECT_EQ(rig.ctrl->getMarkState(), kMarkPaused);
    EXPECT_EQ(rig.ctrl->getMarkStateData().markState, kMarkPaused);
    rig.rec->scriptStates({CallRecorder::BoardStep()});
    ASSERT_EQ(rig.ctrl->updateDevBaseState(true), 0u);
    EXPECT_EQ(rig.ctrl->getMarkState(), kMarkMarking) << "resuming restores the state before the pause";
    hold = false;
    ASSERT_TRUE(rig.waitIdle());
}

TEST(Counters, ResetMarkDataReloadsAtTheNextPiece) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.probe().onPass = [](MarkControl& c, int pass) {
        if (pass == 1) c.resetMarkData();
        return SdkError(0);
    };
    rig.rec->clearCalls();
    ASSERT_EQ(rig.mark(MarkRig::job(2)), 0u);
    EXPECT_EQ(rig.rec->count("clearCache"), 1) << "the second piece starts from a cleared cache";
    EXPECT_EQ(rig.probe().passes.load(), 2);
}

}  // namespace
