// Multi-file marking: the input patterns, the choice of documents by input changes, the marking
// thread that waits for each job to end, the plan's state events through the event fan-out,
// and the end of a plan on an invalid device without a deadlock. Most cases run on controllers
// that record what the plan hands them and end their jobs when the test says; one plan runs
// whole on the board simulator.
#include "frontEndSupport.h"
#include "simDevice.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovMultiFileMgr.h"
#include "qovlink/qovParamMgr.h"

#include "mark/markErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace qov_test;

qovMultiFileMgr* mgr() { return qovMultiFileMgr::instance(); }

// A pattern that looks only at one bit.
std::vector<int> onlyBit(size_t bit, int level) {
    std::vector<int> pattern(bit + 1, -1);
    pattern[bit] = level;
    return pattern;
}

// The plan's marking thread has taken everything it may take and waits.
bool settled() {
    return waitFor([] { return mgr()->isWaitingForWork(); });
}

// ---- the pattern test ----

TEST(MultiFilePattern, EntryPatternAgainstInputWord) {
    struct Case {
        const char* name;
        std::vector<int> pattern;
        int port;
        uint64_t inputs;
        bool match;
    };
    const Case cases[] = {
        {"empty pattern admits any word", {}, -1, 0xffff, true},
        {"required set bit is set", {1}, -1, 0b1, true},
        {"required set bit is clear", {1}, -1, 0b0, false},
        {"required clear bit is clear", {0, 0}, -1, 0b100, true},
        {"required clear bit is set", {0, 0}, -1, 0b10, false},
        {"-1 looks at nothing", {-1, -1, 1}, -1, 0b111, true},
        {"any other level means clear", {2}, -1, 0b1, false},
        {"any other level, bit clear", {-2}, -1, 0b0, true},
        {"trigger bit set refuses at once", {}, 2, 0b100, false},
        {"trigger bit clear, pattern decides", {1}, 2, 0b001, true},
        {"pattern may ask for the trigger bit clear", {-1, -1, 0}, 2, 0b000, true},
        {"bit 40 of the 64-bit word", onlyBit(40, 1), -1, uint64_t(1) << 40, true},
        {"bit 40 required clear", onlyBit(40, 0), -1, uint64_t(1) << 40, false},
        {"bit 63 as trigger", {}, 63, uint64_t(1) << 63, false},
        {"bits past the word read as clear", onlyBit(70, 1), -1, ~uint64_t(0), false},
        {"trigger past the word never refuses", {}, 70, ~uint64_t(0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qovMultiFileMgr::isMatchIOStatus(c.pattern, c.port, c.inputs), c.match) << c.name;
}

// ---- a controller for plans ----

// Lines written from the SDK's threads and read by the test.
class LockedLog {
public:
    void add(std::string line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::move(line));
    }
    std::vector<std::string> all() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    size_t count(const std::string& line) const {
        const std::vector<std::string> lines = all();
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
    bool seen(const std::string& line) const { return count(line) > 0; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Records what the plan hands it as short texts in `calls` ("mark A": a job of the document
// whose first shape is A) and the documents of its jobs in `marked`. A job ends when the test
// says, unless onMark runs it inside doMark.
class PlanControl : public FakeControl {
public:
    using FakeControl::FakeControl;

    // Both on the marking thread, so the document name needs no lock.
    SdkError setShapeList(const ShapeList& shapes) override {
        m_doc = shapes.empty() ? std::string() : shapes.front()->name;
        return note("shapes");
    }
    SdkError doMark(const MarkCtrlData&) override {
        note("mark " + m_doc);
        marked.add(m_doc);
        if (onMark) onMark(*this);
        return markResult;
    }
    SdkError setPenParam(const PenArray&) override { return note("pens"); }
    SdkError setTolmParam(const TolmParam&) override { return note("tolm"); }
    SdkError setDatafeedMgr(const std::shared_ptr<DatafeedMgr>& mgr) override {
        return note(mgr ? "sources" : "no sources");
    }
    SdkError sendDelayTime(unsigned us) override { return note("delay " + std::to_string(us)); }
    SdkError checkLaserState(LaserCheckParam) override {
        note("laser");
        return laserResult;
    }
    SdkError stopMark() override { return note("stop"); }
    bool isMarkStop() const override { return state.markState < 2; }

    // A job's run as the controller reports it: preparing, marking, ready.
    void runJob() {
        setMarkState(kMarkPreparing, nullptr);
        setMarkState(kMarkMarking, nullptr);
        setMarkState(kMarkIdle, nullptr);
    }

    LockedLog calls;
    LockedLog marked;
    // Set before the plan starts.
    std::function<void(PlanControl&)> onMark;  // runs inside doMark, on the marking thread
    std::atomic<SdkError> markResult{0};
    std::atomic<SdkError> laserResult{0};

private:
    SdkError note(const std::string& call) {
        calls.add(call);
        return 0;
    }

    std::string m_doc;
};

class PlanCreator : public FakeCreator {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        return std::make_unique<PlanControl>(initResult, ident);
    }
};

PlanControl& planControl(const std::shared_ptr<QovDev>& dev) {
    return *dynamic_cast<PlanControl*>(dev->getMarkCtrl().get());
}

// A client that writes down the marking-state events: "multi A 5>0" (the plan's, with its text)
// or "plain x 5>0" (any other, with the raiser's text); with tagged, each begins with the last
// character of the card's MAC.
class StateJournal : public QovMsg, public LockedLog {
public:
    StateJournal() { m_client = QovClientMgr::instance()->createClient(this, ExtInfo()); }
    ~StateJournal() override { QovClientMgr::instance()->removeClient(m_client); }

    void devMarkstate(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) override {
        note(dev, "plain", newState, oldState, text);
    }
    void devMarkstateMulit(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) override {
        note(dev, "multi", newState, oldState, text);
    }

    bool tagged = false;

private:
    void note(const DevPar& dev, const char* kind, MarkState newState, MarkState oldState, const char* text) {
        std::string line = tagged ? dev.mac.substr(dev.mac.size() - 1) + " " : std::string();
        add(line + kind + " " + (text ? text : "") + " " + std::to_string(oldState) + ">" + std::to_string(newState));
    }

    std::shared_ptr<QovClientProcess> m_client;
};

// One plan entry: the document's name (also the name of its only shape) and its pattern.
struct Entry {
    std::string name;
    std::vector<int> pattern;
};

// A plan whose documents each hold one box named after the entry; "empty" names a document
// without shapes.
qovMultiPar planOf(const std::vector<Entry>& entries, int triggerPort, int mode) {
    qovMultiPar par;
    par.triggerPort = triggerPort;
    par.samePortMode = mode;
    for (const Entry& e : entries) {
        MultiFileItem item;
        item.docName = e.name;
        item.portState = e.pattern;
        // Falling counts: a plan that did not count from 0 would prefer later entries.
        item.markCount = 10 - int32_t(par.items.size());
        par.items.push_back(item);
        par.docs.push_back(e.name == "empty" ? docOf({}) : docOf({box(0, 0, 5, 5, 0, {}, e.name)}));
    }
    return par;
}

class MultiFilePlan : public ::testing::Test {
protected:
    void TearDown() override { mgr()->stopMark(); }

    void start(const qovMultiPar& par) {
        mgr()->doMark(dev, QovMarkCtrlData(), par);
        ASSERT_TRUE(mgr()->isRunning());
    }
    // Waits until the controller was asked for `count` jobs in all; the documents of the jobs.
    std::vector<std::string> marked(size_t count) {
        EXPECT_TRUE(waitFor([&] { return control.marked.all().size() >= count; }))
            << "jobs: " << control.marked.all().size();
        return control.marked.all();
    }
    // No further job is asked for while the current one runs: once the marking thread waits
    // with nothing it may start, the count is final.
    void expectNoFurtherJob(size_t count) {
        ASSERT_TRUE(settled());
        EXPECT_EQ(control.marked.all().size(), count);
    }

    StateJournal journal;
    std::shared_ptr<QovDev> dev = validDev<PlanCreator>("P", "02-00-00-00-03-");
    PlanControl& control = planControl(dev);
};

// Trigger input 2 with A needing input 0 set and B needing it clear: only a fall of input 2
// triggers, and the first word with it clear counts as a fall.
TEST_F(MultiFilePlan, TriggerInputFallChoosesByPattern) {
    start(planOf({{"A", {1}}, {"B", {0}}}, 2, qovMultiPar::kFirstMatch));
    struct Step {
        const char* name;
        uint64_t inputs;
        int32_t result;
        size_t jobs;
    };
    const Step steps[] = {
        {"input 0 set, trigger clear: a fall, A", 0b001, 1, 1},
        {"trigger rises: remembered only", 0b101, 0, 1},
        {"trigger stays set", 0b100, 0, 1},
        {"trigger falls with input 0 clear: B", 0b000, 1, 2},
        {"same word again", 0b000, 0, 2},
        {"trigger clear, input 0 changes: not a trigger change", 0b001, 0, 2},
        {"rise", 0b101, 0, 2},
        {"fall with input 0 set: A again", 0b001, 1, 3},
    };
    size_t jobs = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(mgr()->CheckMulitMark(s.inputs), s.result) << s.name;
        if (s.jobs == jobs) continue;
        marked(s.jobs);
        control.runJob();
        jobs = s.jobs;
    }
    expectNoFurtherJob(3);
    EXPECT_EQ(control.marked.all(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(journal.all(), (std::vector<std::string>{"multi A 0>2", "multi A 2>5", "multi A 5>0", "multi B 0>2",
                                                       "multi B 2>5", "multi B 5>0", "multi A 0>2", "multi A 2>5",
                                                       "multi A 5>0"}))
        << "the plan's changes go out only as the plan's, named after the document";
}

// Without a trigger input every change of the word is a trigger; an unchanged word is not.
TEST_F(MultiFilePlan, WithoutTriggerEveryChangeCounts) {
    start(planOf({{"odd", {1}}, {"even", {0}}}, -1, qovMultiPar::kFirstMatch));
    EXPECT_EQ(mgr()->CheckMulitMark(0), 0) << "the word starts as 0";
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    marked(1);
    control.runJob();
    EXPECT_EQ(mgr()->CheckMulitMark(1), 0);
    EXPECT_EQ(mgr()->CheckMulitMark(2), 1);
    EXPECT_EQ(marked(2), (std::vector<std::string>{"odd", "even"}));
}

// How one trigger chooses among several matching entries; the jobs run one after another.
TEST_F(MultiFilePlan, SamePortModes) {
    struct Case {
        const char* name;
        int mode;
        std::vector<uint64_t> words;  // each after the jobs of the one before ended
        size_t jobsPerWord;
        std::vector<std::string> docs;
    };
    // X and Y need input 0 set, Z input 2.
    const Case cases[] = {
        {"first match", qovMultiPar::kFirstMatch, {1, 3, 1}, 1, {"X", "X", "X"}},
        {"fewest marks, the earliest of equals", qovMultiPar::kFewestMarks, {1, 3, 1, 3}, 1, {"X", "Y", "X", "Y"}},
        {"every match, in plan order", qovMultiPar::kAllMatches, {7}, 3, {"X", "Y", "Z"}},
        {"unknown mode queues nothing", 7, {1, 3}, 0, {}},
    };
    for (const Case& c : cases) {
        auto caseDev = validDev<PlanCreator>("Q", "02-00-00-00-04-");
        PlanControl& ctl = planControl(caseDev);
        mgr()->doMark(caseDev, QovMarkCtrlData(), planOf({{"X", {1}}, {"Y", {1}}, {"Z", onlyBit(2, 1)}}, -1, c.mode));
        size_t jobs = 0;
        for (uint64_t word : c.words) {
            EXPECT_EQ(mgr()->CheckMulitMark(word), 1) << c.name << ": at least one entry matches";
            for (size_t k = 0; k < c.jobsPerWord; ++k) {
                EXPECT_TRUE(waitFor([&] { return ctl.marked.all().size() > jobs; })) << c.name;
                // The next queued job waits for the end of this one.
                EXPECT_TRUE(settled()) << c.name;
                EXPECT_EQ(ctl.marked.all().size(), ++jobs) << c.name;
                ctl.runJob();
            }
        }
        EXPECT_TRUE(settled()) << c.name;
        EXPECT_EQ(ctl.marked.all(), c.docs) << c.name;
        mgr()->stopMark();
    }
}

// While a queued document waits, input changes are ignored and not remembered.
TEST_F(MultiFilePlan, ChangesWhileQueuedAreIgnored) {
    start(planOf({{"A", {1}}, {"B", {-1, 1}}}, -1, qovMultiPar::kFirstMatch));
    EXPECT_EQ(mgr()->CheckMulitMark(0b01), 1);
    marked(1);  // A taken, its job running
    EXPECT_EQ(mgr()->CheckMulitMark(0b10), 1) << "B queued behind A's job";
    EXPECT_EQ(mgr()->CheckMulitMark(0b11), 0) << "ignored while B waits";
    expectNoFurtherJob(1);
    control.runJob();
    marked(2);
    // 0b11 was not remembered, so it is still a change from 0b10: A and B match, A first.
    EXPECT_EQ(mgr()->CheckMulitMark(0b11), 1);
    control.runJob();
    EXPECT_EQ(marked(3), (std::vector<std::string>{"A", "B", "A"}));
}

// What the controller gets for one job, in order: the document's shapes and pens, entry
// "default" of parameter set 0, the document's data sources and its start delay.
TEST_F(MultiFilePlan, JobHandOver) {
    start(planOf({{"A", {}}}, -1, qovMultiPar::kFirstMatch));
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    marked(1);
    const QovTolmParam entry = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default");
    ASSERT_EQ(entry.laserParam.laserType, kLaserFiber);
    ASSERT_TRUE(entry.tolmExtParam.laserExtPara.fiber.bIsCheckLaserFeedbackSignal);
    const std::string delay = "delay " + std::to_string(entry.tolmExtParam.markCtrlPara.startMarkDelayTime * 1000);
    EXPECT_EQ(control.calls.all(),
              (std::vector<std::string>{"laser", "shapes", "pens", "tolm", "sources", delay, "mark A"}));
}

// Entries that cannot be marked are dropped and the next queued one is taken at once.
TEST_F(MultiFilePlan, DroppedDocumentsDoNotHoldThePlan) {
    start(planOf({{"empty", {}}, {"A", {}}}, -1, qovMultiPar::kAllMatches));
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    EXPECT_EQ(marked(1), std::vector<std::string>{"A"}) << "the document without shapes is dropped";
    control.runJob();

    control.laserResult = markerr::kLaserAlarm;
    EXPECT_EQ(mgr()->CheckMulitMark(2), 1);
    EXPECT_TRUE(waitFor([&] { return control.calls.count("laser") == 2; }));
    expectNoFurtherJob(1);
    control.laserResult = 0;
    EXPECT_EQ(mgr()->CheckMulitMark(3), 1) << "the abnormal laser dropped both entries: nothing queued";
    EXPECT_EQ(marked(2), (std::vector<std::string>{"A", "A"}));
}

// A job the controller refuses never reports its end; the plan goes on with the next entry
// instead of waiting for ever.
TEST_F(MultiFilePlan, RefusedJobFreesThePlan) {
    control.markResult = markerr::kJobActive;
    start(planOf({{"A", {}}, {"B", {}}}, -1, qovMultiPar::kAllMatches));
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    EXPECT_EQ(marked(2), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(mgr()->CheckMulitMark(2), 1) << "nothing left queued";
    EXPECT_EQ(marked(4).size(), 4u);
}

// A plan's document is not handed to a device that runs a job of its own, nor one that leaves
// the field: the plan drops it and goes on.
TEST_F(MultiFilePlan, NothingIsHandedToABusyDeviceOrOutsideTheField) {
    qovMultiPar par = planOf({{"A", {}}, {"B", {}}}, -1, qovMultiPar::kAllMatches);
    par.docs[1] = docOf({box(1000, 0, 5, 5, 0, {}, "B")});
    control.state.markState = kMarkMarking;  // another job runs on the device
    start(par);
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    ASSERT_TRUE(settled()) << "both entries taken and dropped";
    EXPECT_EQ(control.calls.count("shapes"), 0u) << "nothing handed over while the device is busy";
    EXPECT_TRUE(control.marked.all().empty());

    control.state.markState = kMarkIdle;
    EXPECT_EQ(mgr()->CheckMulitMark(2), 1);
    EXPECT_EQ(marked(1), std::vector<std::string>{"A"}) << "B leaves the field: dropped";
    control.runJob();
    expectNoFurtherJob(1);
    EXPECT_EQ(control.calls.count("shapes"), 1u);
}

// A job that stops before marking (stopped, or failed while preparing) returns to ready without
// passing through marking: the plan goes on, and the job is not counted.
TEST_F(MultiFilePlan, JobEndingWithoutMarkingIsNotCounted) {
    start(planOf({{"A", {1}}, {"B", {1}}}, -1, qovMultiPar::kFewestMarks));
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    marked(1);
    control.setMarkState(kMarkPreparing, nullptr);
    control.setMarkState(kMarkIdle, nullptr);
    EXPECT_EQ(mgr()->CheckMulitMark(3), 1);
    EXPECT_EQ(marked(2), (std::vector<std::string>{"A", "A"})) << "A still has no finished job";
    EXPECT_TRUE(journal.seen("multi A 2>0"));
}

// A job the controller runs inline reports its whole run before doMark returns: its events
// already name its own document, and its end counts for it.
TEST_F(MultiFilePlan, InlineJobsNameAndCountTheirOwnDocument) {
    control.onMark = [](PlanControl& c) { c.runJob(); };
    start(planOf({{"X", {1}}, {"Y", {1}}}, -1, qovMultiPar::kFewestMarks));
    const std::pair<uint64_t, const char*> steps[] = {{1, "X"}, {3, "Y"}, {1, "X"}, {3, "Y"}};
    size_t done = 0;
    for (const auto& [word, doc] : steps) {
        EXPECT_EQ(mgr()->CheckMulitMark(word), 1) << doc;
        // The job's end has been counted once its event reached the clients.
        ++done;
        EXPECT_TRUE(waitFor([&] {
            return journal.count("multi X 5>0") + journal.count("multi Y 5>0") == done;
        }));
    }
    EXPECT_EQ(control.marked.all(), (std::vector<std::string>{"X", "Y", "X", "Y"}));
    EXPECT_EQ(journal.count("multi Y 5>0"), 2u);
    EXPECT_TRUE(journal.seen("multi X 0>2"));
    EXPECT_FALSE(journal.seen("multi  0>2")) << "the first job's events name it";
}

// Requests that start nothing, and the state changes outside a plan.
TEST_F(MultiFilePlan, RequestsThatStartNothing) {
    qovMultiPar moreDocs = planOf({{"A", {}}}, -1, qovMultiPar::kFirstMatch);
    moreDocs.docs.push_back(docOf({box(0, 0, 1, 1)}));
    mgr()->doMark(dev, QovMarkCtrlData(), moreDocs);
    EXPECT_FALSE(mgr()->isRunning());
    mgr()->doMark(nullptr, QovMarkCtrlData(), planOf({{"A", {}}}, -1, qovMultiPar::kFirstMatch));
    EXPECT_FALSE(mgr()->isRunning());
    EXPECT_EQ(mgr()->CheckMulitMark(1), 0);

    // Without a plan a state change reaches the clients as it is.
    control.setMarkState(kMarkMarking, "raiser");
    EXPECT_EQ(journal.all(), std::vector<std::string>{"plain raiser 0>5"});
    std::string text = "untouched";
    EXPECT_FALSE(mgr()->UpdateMarkState(control.getDevInfo().devPar, kMarkIdle, kMarkMarking, text));
    EXPECT_EQ(text, "untouched");

    // A running plan is stopped by the next request, even one that starts nothing.
    start(planOf({{"A", {}}}, -1, qovMultiPar::kFirstMatch));
    mgr()->doMark(nullptr, QovMarkCtrlData(), qovMultiPar());
    EXPECT_FALSE(mgr()->isRunning());
    EXPECT_TRUE(control.calls.seen("stop"));
}

// Only the plan's device moves the plan on; another device's changes reach the clients as its
// own, with its own text.
TEST_F(MultiFilePlan, OtherDevicesDoNotAdvanceThePlan) {
    journal.tagged = true;
    auto other = validDev<PlanCreator>("R", "02-00-00-00-05-");
    PlanControl& otherControl = planControl(other);
    start(planOf({{"A", {}}, {"B", {}}}, -1, qovMultiPar::kAllMatches));
    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    marked(1);

    otherControl.setMarkState(kMarkMarking, "other job");
    otherControl.setMarkState(kMarkIdle, "other job");
    expectNoFurtherJob(1);
    otherControl.setMarkState(kMarkDevInvalid, "gone");
    EXPECT_TRUE(mgr()->isRunning());
    EXPECT_EQ(journal.all(),
              (std::vector<std::string>{"R plain other job 0>5", "R plain other job 5>0", "R plain gone 0>-1"}));

    control.runJob();
    EXPECT_EQ(marked(2), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(journal.seen("P multi A 5>0"));
}

// While a plan waits for its inputs, a job it did not start on its device (the operator's) is
// reported as an ordinary job with its own text, and does not advance the plan.
TEST_F(MultiFilePlan, AJobThePlanDidNotStartIsAnOrdinaryJob) {
    start(planOf({{"A", {}}, {"B", {}}}, -1, qovMultiPar::kAllMatches));
    control.setMarkState(kMarkPreparing, "own job");
    control.setMarkState(kMarkMarking, "own job");
    control.setMarkState(kMarkIdle, "own job");
    EXPECT_EQ(journal.all(), (std::vector<std::string>{"plain own job 0>2", "plain own job 2>5", "plain own job 5>0"}));
    expectNoFurtherJob(0);
    EXPECT_TRUE(mgr()->isRunning());

    EXPECT_EQ(mgr()->CheckMulitMark(1), 1);
    marked(1);
    control.runJob();
    EXPECT_TRUE(journal.seen("multi A 5>0")) << "the plan's own job is the plan's";
}

// Runs body on a thread of its own and waits up to a limit; a deadlock ends the test program
// with a message rather than hanging it.
void finishesWithin(std::chrono::milliseconds limit, const char* what, std::function<void()> body) {
    auto done = std::async(std::launch::async, std::move(body));
    if (done.wait_for(limit) == std::future_status::ready) {
        done.get();
        return;
    }
    std::fprintf(stderr, "deadlock: %s did not finish within %lld ms\n", what, static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
}

// The device becoming invalid ends the plan with the text "Dev Invalid", raised from the
// controller's own thread while the marking thread waits for the job, or from inside a job the
// marking thread runs itself: the queue is emptied, the device stopped, and nothing waits for
// ever.
TEST_F(MultiFilePlan, DevInvalidEndsThePlanWithoutDeadlock) {
    struct Case {
        const char* name;
        bool inline_;
    };
    for (const Case c : {Case{"from the controller's thread", false}, Case{"inside an inline job", true}}) {
        auto caseDev = validDev<PlanCreator>("I", "02-00-00-00-06-");
        PlanControl& ctl = planControl(caseDev);
        if (c.inline_) ctl.onMark = [](PlanControl& x) { x.setMarkState(kMarkDevInvalid, "raiser"); };
        StateJournal events;
        finishesWithin(std::chrono::seconds(10), c.name, [&] {
            mgr()->doMark(caseDev, QovMarkCtrlData(), planOf({{"A", {}}, {"B", {}}}, -1, qovMultiPar::kAllMatches));
            EXPECT_EQ(mgr()->CheckMulitMark(1), 1) << c.name;
            EXPECT_TRUE(waitFor([&] { return !ctl.marked.all().empty(); })) << c.name;
            if (!c.inline_) std::thread([&] { ctl.setMarkState(kMarkDevInvalid, "raiser"); }).join();
            EXPECT_TRUE(waitFor([&] { return !mgr()->isRunning(); })) << c.name;
            EXPECT_TRUE(waitFor([&] { return ctl.calls.seen("stop"); })) << c.name << ": the device is stopped";
            EXPECT_TRUE(events.seen("multi Dev Invalid 0>-1")) << c.name;
            EXPECT_EQ(mgr()->CheckMulitMark(2), 0) << c.name << ": the plan is over";
            mgr()->stopMark();
            EXPECT_EQ(ctl.marked.all(), std::vector<std::string>{"A"}) << c.name << ": B was dropped with the queue";
        });
    }
}

// ---- on the board simulator ----

// The trigger scenario on a loopback card: each document is marked by the real controller on
// its own thread, the plan takes the next document when the card's job went from marking back
// to ready, and the clients see the plan's state changes with the document names.
TEST(MultiFileOnCard, TriggerScenario) {
    SimDevice sim(true);
    ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
    std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(sim.card);
    ASSERT_TRUE(dev && dev->isValid());
    StateJournal journal;

    qovMultiPar par = planOf({{"A", {1}}, {"B", {0}}}, 2, qovMultiPar::kFirstMatch);
    QovMarkCtrlData ctrl;
    ctrl.bAsyn = true;
    mgr()->doMark(dev, ctrl, par);
    ASSERT_TRUE(mgr()->isRunning());
    // Only the plan's card feeds it input words.
    DevPar otherCard = sim.card;
    otherCard.mac = "02-00-00-00-00-77";
    otherCard.ip = "127.0.0.77";
    otherCard.usbIndex = 77;
    otherCard.usbPath = "/dev/other";
    EXPECT_TRUE(mgr()->isPlanDevice(sim.card));
    EXPECT_FALSE(mgr()->isPlanDevice(otherCard));

    struct Step {
        uint64_t inputs;
        int32_t result;
        const char* finished;  // the event that ends the step's job, or null
    };
    const Step steps[] = {
        {0b001, 1, "multi A 5>0"},
        {0b101, 0, nullptr},
        {0b100, 0, nullptr},
        {0b000, 1, "multi B 5>0"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(mgr()->CheckMulitMark(s.inputs), s.result) << s.inputs;
        if (s.finished) {
            EXPECT_TRUE(waitFor([&] { return journal.seen(s.finished); })) << s.finished;
        }
    }
    mgr()->stopMark();
    EXPECT_FALSE(mgr()->isRunning());
    EXPECT_FALSE(mgr()->isPlanDevice(sim.card));
    EXPECT_EQ(journal.all(), (std::vector<std::string>{"multi A 0>2", "multi A 2>5", "multi A 5>0", "multi B 0>2",
                                                       "multi B 2>5", "multi B 5>0"}));
    EXPECT_EQ(dev->getMarkCtrl()->getMarkStateData().pieceCount, 1);
    QovDevMgr::instance()->reset();
}

}  // namespace
