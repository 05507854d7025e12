// A client that marks on several devices at once. Each device's job (the documents of its
// association, in order, and its controller entry) runs on a thread of its own through the
// single-device front end, one document after the other, and keeps a state record per document
// that clients read to show progress. A document in the jobs of several devices is marked by one
// of them at a time. How a device's run ended stays readable
// (getDevMarkResult), and a run that ends at a failing document is told to the clients as a
// mark error of that device.
#pragma once

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMarkStateMgr.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovTolmParam.h"
#include "utils/mutex.h"
#include "utils/sdkError.h"
#include "utils/thread.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The job of one device. Copying shares the device and the documents.
struct QovDevMarkData {
    std::shared_ptr<QovDev> dev;
    QovTolmParam param;                         // the controller entry to mark with
    QovMarkCtrlData ctrl;                       // one online piece of mark type 1 until filled
    std::vector<std::shared_ptr<QovDoc>> docs;  // marked in this order
};

// A device's marking thread: each start runs proc on a copy of markData and keeps its result.
// markData is assigned only while the thread is not running.
class QovDevMarkThread : public utils::Thread {
public:
    using Proc = std::function<unsigned(QovDevMarkData)>;

    explicit QovDevMarkThread(const Proc& proc) : proc(proc) {}
    ~QovDevMarkThread() override;

    // What the last run that ended gave (0 before the first run).
    SdkError result() const { return m_result.load(); }

    Proc proc;
    QovDevMarkData markData;

protected:
    void run() override;

private:
    std::atomic<SdkError> m_result{0};
};

// The run-time companion of one device, shared between the client and the device's thread.
struct QovDevMarkContent {
    // The thread goes first: it is joined before the records it writes are released.
    ~QovDevMarkContent() { thread.reset(); }

    std::shared_ptr<QovDevMarkThread> thread;  // made once with the content
    utils::Mutex mutex;                        // guards docStates
    // One record per (device, document) pair, in the order the pairs were first asked for.
    std::vector<QovDevDocMarkState> docStates;
};

class QovClientMultiProcess : public QovClientProcess {
public:
    QovClientMultiProcess(QovMsg* msg, const ExtInfo& info) : QovClientProcess(msg, info) {}
    // Stops every device thread of this client (and the job each is marking) and waits for
    // them before the contents go. The last reference must therefore not be dropped on one of
    // this client's device threads (inside an event that thread raises).
    ~QovClientMultiProcess() override;

    // Makes a multi-device client and registers it with the client registry.
    static std::shared_ptr<QovClientMultiProcess> createClient(QovMsg* msg, ExtInfo info);

    // The single-device entry points stay reachable beside the multi-device ones.
    using QovClientProcess::doMark;

    // Builds each device's job from its association and starts them all: 0x300016 while a
    // device thread of this client runs, kInvalidDevice for an empty list, else the first
    // failure of getDevMarkData, and then nothing is started. Switches the mark-state table on.
    SdkError doMark(std::vector<std::shared_ptr<QovDev>> devices, const QovMarkCtrlData& ctrl);
    // Starts ready-made jobs, one thread per job's device: 0x300016 while a device thread of
    // this client runs; kInvalidDevice for a job without a device; kIllegalParam for two jobs
    // of one device; the first failure of checkMarkData. On any of these nothing is started.
    // An empty list starts nothing and gives 0.
    SdkError doMark(const std::vector<QovDevMarkData>& jobs);
    // Fills one device's job from its association: its documents (which must all be open) and
    // the entry of parameter set 0 that it names ("default" when that entry is missing).
    SdkError getDevMarkData(std::shared_ptr<QovDev> dev, const QovMarkCtrlData& ctrl, QovDevMarkData& out);
    // kNoDocument for a job without documents; kNoShapeToMark for a document with no shape to
    // mark (its selection when the job marks the selection).
    static SdkError checkMarkData(const QovDevMarkData& job);

    // Null device: whether a device thread of this client runs; otherwise whether the device's
    // controller runs a job (false for an invalid device).
    bool isMarking(std::shared_ptr<QovDev> dev);
    // Asks the device's thread (every thread, for a null device) to start no further document,
    // then stops the job under way as the single-device front end does.
    SdkError stopMark(std::shared_ptr<QovDev> dev);
    // What the device's last run gave: 0x300016 while its thread runs; the code of the document
    // that failed; 0 for a complete or stopped run, or a device that never ran.
    SdkError getDevMarkResult(std::shared_ptr<QovDev> dev);

    // A copy of the device's document records, refreshed first while it marks.
    std::vector<QovDevDocMarkState> getDevMarkStateList(std::shared_ptr<QovDev> dev);
    // Copies the device's record of the mark-state table into the matching document record;
    // with reset, that record's state becomes 0 (ready).
    void updateDevMarkState(std::shared_ptr<QovDev> dev, bool reset);
    // Drops the device's content (every content for a null device): its records and its thread.
    // kBusy, and nothing dropped, while a thread to be dropped runs.
    SdkError resetContent(std::shared_ptr<QovDev> dev);
    // The device's content, made on first use.
    std::shared_ptr<QovDevMarkContent> getDevMarkContent(std::shared_ptr<QovDev> dev);
    // A copy of the record of the pair, which is added (all zero) when missing.
    QovDevDocMarkState getDevDocMarkState(std::shared_ptr<QovDev> dev, std::shared_ptr<QovDoc> doc);

    // The body of a device thread: marks the job's documents one after the other; the first
    // failing document's code, else 0.
    unsigned markProc(QovDevMarkData job);

private:
    // The record of the pair inside the content, added when missing; the caller holds its mutex.
    static QovDevDocMarkState& recordOf(QovDevMarkContent& content, const std::shared_ptr<QovDev>& dev,
                                        const std::shared_ptr<QovDoc>& doc);
    // updateDevMarkState on a content already at hand.
    static void refreshRecords(QovDevMarkContent& content, const std::shared_ptr<QovDev>& dev, bool reset);
    // Sets the state of the records of docs[from...] to value.
    static void setStates(QovDevMarkContent& content, const QovDevMarkData& job, size_t from, int32_t value);
    // markProc with the device's content at hand: a device thread is given its content once and
    // never looks it up, so dropping contents cannot race with a finishing run.
    unsigned markDocuments(QovDevMarkContent& content, QovDevMarkData job);

    // Guards m_contents; never held while waiting for a thread. Device threads do not take it.
    utils::Mutex m_contentsMutex;
    std::map<std::shared_ptr<QovDev>, std::shared_ptr<QovDevMarkContent>> m_contents;
};
