// Multi-file marking: a plan of documents on one device, each chosen by a pattern of input
// levels. The input supervision hands every new input word to CheckMulitMark, which queues the
// documents that match; a marking thread marks the queued documents one at a time, each job
// starting after the device reported the previous one finished.
//
// Locking: one mutex guards the plan, the queue and the job state; it is held only for short
// look-ups and edits, never across a call into a device's controller, because the controller
// raises its state events (and so reaches UpdateMarkState) with its own lock held. The marking
// thread waits on a condition variable for work. The plan is stopped from the event thread
// without waiting for the marking thread; the next doMark or stopMark collects it.
#pragma once

#include "qovlink/multiFileItem.h"
#include "qovlink/qovMarkCtrlData.h"

#include "mark/markState.h"
#include "transfer/devPar.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QovDev;
class QovDoc;

// The state a device reports when it became invalid; it ends a plan.
constexpr MarkState kMarkDevInvalid = MarkState(-1);

// A multi-file marking request.
struct qovMultiPar {
    // What one qualifying input change queues when several entries match.
    enum SamePortMode : int32_t {
        kFirstMatch = 0,       // the first matching entry
        kFewestMarks = 1,      // the match with the fewest finished jobs, the earliest of equals
        kAllMatches = 2,       // every match, in plan order
    };

    int32_t samePortMode = kFirstMatch;
    int32_t triggerPort = -1;  // input bit whose fall triggers, or -1: every change triggers
    MultiFileItemArray items;  // the plan, in order
    std::vector<std::shared_ptr<QovDoc>> docs;  // one open document per entry, same order
};

class qovMultiFileMgr {
public:
    static qovMultiFileMgr* instance();
    ~qovMultiFileMgr();

    // Stops a running plan, then starts this one: nothing starts without a device or when the
    // documents and the entries differ in number. Every entry's markCount starts at 0; the
    // trigger input counts as set until the first input word.
    void doMark(std::shared_ptr<QovDev> dev, const QovMarkCtrlData& ctrl, const qovMultiPar& par);
    // Ends the plan and waits for the marking thread (unless called on it), then stops marking
    // on the plan's device or, before any plan, on every valid device that is marking. Drops
    // what is queued.
    void stopMark();

    // One input word of the plan's device: 1 when at least one entry matched a qualifying
    // change, else 0. Ignored (0, nothing remembered) while documents wait in the queue.
    int32_t CheckMulitMark(uint64_t inputs);
    // A marking-state change of dev, from the event fan-out. False when no plan runs or dev is
    // not the plan's device: the change is not the plan's. Otherwise true, with text the name
    // of the document being marked ("Dev Invalid" for kMarkDevInvalid, which ends the plan);
    // a return to ready ends the job, and one from marking counts it for its document.
    bool UpdateMarkState(const DevPar& dev, MarkState newState, MarkState oldState, std::string& text);
    bool isRunning() const;
    // Whether a plan runs on dev: only that device's input words are the plan's.
    bool isPlanDevice(const DevPar& dev) const;
    // Whether the running plan's marking thread, having looked at every queued entry and job
    // end so far, went back to waiting: no job starts before an input word queues one, the
    // running job ends or the plan stops. What one waits on before checking that no further
    // job was started.
    bool isWaitingForWork() const;

    // Whether an entry's pattern admits the input word: position j is the level bit j must have
    // (1 set, -1 any, anything else clear); an empty pattern admits every word. False when port
    // (0 or more) names a bit that is set. Bits past the 64 of the word read as clear.
    static bool isMatchIOStatus(const std::vector<int>& portState, int port, const uint64_t& inputs);

    // Nothing: the plan starts its jobs itself.
    void StartMark(std::shared_ptr<QovDev> dev);

private:
    qovMultiFileMgr();  // names the plan's stop as the way to stop its thread on leaving

    // What the marking thread needs of one queued entry.
    struct Job {
        std::shared_ptr<QovDev> dev;
        std::shared_ptr<QovDoc> doc;
        std::string docName;
        QovMarkCtrlData ctrl;
    };

    // The marking thread of plan number `plan`: it ends when that plan is no longer running.
    void markLoop(uint64_t plan);
    // Hands the job to the device's controller, unless the document has no shape or the laser
    // reports abnormal (the entry is dropped) or the plan ended meanwhile.
    void startJob(const Job& job, uint64_t plan);
    // Under m_mutex.
    bool planLive(uint64_t plan) const { return m_running && m_plan == plan; }
    // Under m_mutex: the marking thread may start the next queued job.
    bool mayStartJob() const { return !m_busy && !m_queue.empty(); }
    void queueMatches(const std::vector<size_t>& matches);
    // Joins the marking thread of an earlier plan, or lets it go when this is that thread.
    void collectMarkThread();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // the marking thread: work queued, job ended, plan ended
    bool m_running = false;
    bool m_busy = false;             // a job was started and not yet seen ending
    bool m_stopDevice = false;       // the plan ended on an event: the marking thread stops the device
    uint64_t m_plan = 0;             // number of the latest plan
    // The plan whose marking thread has looked at every change since it last woke and waits;
    // 0 while a queued entry or a job's end waits for it to look.
    uint64_t m_idlePlan = 0;
    std::string m_curDocName;
    std::shared_ptr<QovDev> m_dev;
    DevPar m_devPar;                 // the plan device's card, for telling its events apart
    QovMarkCtrlData m_ctrlData;
    qovMultiPar m_par;               // its entries carry this plan's counts
    std::deque<int32_t> m_queue;     // entry indices waiting to be marked
    uint64_t m_lastInput = 0;        // watched input value of the last evaluated change

    std::mutex m_threadMutex;        // m_markThread
    std::thread m_markThread;
};
