// Marking on several devices at once: one thread per device, the documents of a device one
// after the other, a state record per (device, document) pair.
//
// Locks: m_contentsMutex guards the map of contents; a content's mutex guards its records.
// A device thread is handed its content when the content is made and never looks the map up,
// so contents can be dropped (or the client destroyed) without a finishing thread making a new
// one. Order when both are taken: a content's mutex, then the mark-state table's. A document
// that several devices mark is marked by one device at a time (DocInUse).
#include "qovlink/qovClientMultiProcess.h"

#include "qovLog.h"
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovParamMgr.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace {

// A document waits for its turn in this state; a finished (or never started) one is 0, ready.
constexpr int32_t kWaitingForMarking = 3;
constexpr int32_t kReady = 0;
// How often a stop request is looked at while waiting: by a thread waiting for a document, and
// by the client's destruction, which repeats the stop of a device whose thread still runs.
constexpr unsigned kStopPollMs = 5;

bool usable(const std::shared_ptr<QovDev>& dev) { return dev && dev->isValid(); }

// Marking a document renumbers its shapes' pens and makes their paths: two device threads must
// not do that to one document at once. A thread holds the document while its device marks it;
// another device's thread waits for it, or gives up when its own thread is asked to stop.
class DocInUse {
public:
    DocInUse(const QovDoc* doc, const utils::Thread& waiter) : m_doc(doc) {
        std::unique_lock<std::mutex> lock(mutex());
        while (busy().count(doc) != 0) {
            if (waiter.shouldStop()) return;
            released().wait_for(lock, std::chrono::milliseconds(kStopPollMs));
        }
        busy().insert(doc);
        m_held = true;
    }
    ~DocInUse() {
        if (!m_held) return;
        {
            std::lock_guard<std::mutex> lock(mutex());
            busy().erase(m_doc);
        }
        released().notify_all();
    }
    DocInUse(const DocInUse&) = delete;
    DocInUse& operator=(const DocInUse&) = delete;

    // false when the waiter was asked to stop first.
    bool held() const { return m_held; }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& released() {
        static std::condition_variable c;
        return c;
    }
    static std::set<const QovDoc*>& busy() {
        static std::set<const QovDoc*> docs;
        return docs;
    }

    const QovDoc* m_doc;
    bool m_held = false;
};

// The card record a device's events carry.
DevPar devParOf(const QovDev& dev) {
    const std::shared_ptr<MarkControl> control = dev.getMarkCtrl();
    return control ? control->getDevInfo().devPar : DevPar();
}

}  // namespace

// ---- the device thread ----

QovDevMarkThread::~QovDevMarkThread() { stopAndJoin(); }

void QovDevMarkThread::run() {
    if (proc) m_result.store(proc(markData));
}

// ---- the client ----

QovClientMultiProcess::~QovClientMultiProcess() {
    // Each running thread uses this client: it must have ended before any member goes. A stop
    // that reaches the controller just before the thread starts its next document would be
    // missed, so a job found running after it is stopped too. A job already stopping is left
    // to end.
    std::vector<std::pair<std::shared_ptr<QovDev>, std::shared_ptr<QovDevMarkThread>>> running;
    {
        utils::LockGuard lock(m_contentsMutex);
        for (const auto& [dev, content] : m_contents) {
            if (!content->thread->isRunning()) continue;
            content->thread->stop();
            running.emplace_back(dev, content->thread);
        }
    }
    for (const auto& [dev, thread] : running) {
        while (thread->isRunning()) {
            if (usable(dev) && !dev->getMarkCtrl()->isMarkStop()) QovClientProcess::stopMark(dev);
            utils::Thread::sleep(kStopPollMs);
        }
        thread->stopAndJoin();
    }
}

std::shared_ptr<QovClientMultiProcess> QovClientMultiProcess::createClient(QovMsg* msg, ExtInfo info) {
    auto client = std::make_shared<QovClientMultiProcess>(msg, info);
    QovClientMgr::instance()->addClient(client);
    return client;
}

SdkError QovClientMultiProcess::doMark(std::vector<std::shared_ptr<QovDev>> devices, const QovMarkCtrlData& ctrl) {
    if (isMarking(nullptr)) return markerr::kJobActive;
    if (devices.empty()) return qovlink::kInvalidDevice;
    std::vector<QovDevMarkData> jobs;
    jobs.reserve(devices.size());
    for (const std::shared_ptr<QovDev>& dev : devices) {
        QovDevMarkData job;
        if (SdkError e = getDevMarkData(dev, ctrl, job)) return e;
        jobs.push_back(std::move(job));
    }
    QovDevMarkStateMgr::instance()->setEnabled(true);
    return doMark(jobs);
}

SdkError QovClientMultiProcess::doMark(const std::vector<QovDevMarkData>& jobs) {
    // Held until every thread has started, so that two requests cannot both find the client idle.
    utils::LockGuard lock(m_contentsMutex);
    if (isMarking(nullptr)) return markerr::kJobActive;
    std::set<const QovDev*> devices;
    for (const QovDevMarkData& job : jobs) {
        if (!job.dev) return qovlink::kInvalidDevice;
        // One thread per device: a second job would overwrite the first one's data.
        if (!devices.insert(job.dev.get()).second) return err::kIllegalParam;
        if (SdkError e = checkMarkData(job)) return e;
    }
    SdkError result = 0;
    for (const QovDevMarkData& job : jobs) {
        const std::shared_ptr<QovDevMarkThread> thread = getDevMarkContent(job.dev)->thread;
        thread->markData = job;
        if (!thread->start()) {
            // The devices started so far go on; the caller learns that this one does not mark.
            QOV_LOG(utils::kLogError).printf("the marking thread of device %s did not start", job.dev->uuid().c_str());
            result = err::kNotStarted;
        }
    }
    return result;
}

SdkError QovClientMultiProcess::getDevMarkData(std::shared_ptr<QovDev> dev, const QovMarkCtrlData& ctrl,
                                               QovDevMarkData& out) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    out.docs.clear();
    QovDevAsso asso;
    if (SdkError e = QovDevAssoMgr::instance()->getAssoData(dev, asso)) return e;
    if (asso.docNames.empty()) {
        QOV_LOG(utils::kLogError).printf("no doc in the assoData");
        return qovlink::kNoDocument;
    }
    for (const std::wstring& name : asso.docNames) {
        std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->getDoc(name.c_str());
        if (!doc) {
            QOV_LOG(utils::kLogError).printf("%ls is not in QovDocMgr", name.c_str());
            return qovlink::kNoDocument;
        }
        out.docs.push_back(std::move(doc));
    }
    out.param = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(asso.parName);
    out.dev = std::move(dev);
    out.ctrl = ctrl;
    return 0;
}

SdkError QovClientMultiProcess::checkMarkData(const QovDevMarkData& job) {
    if (job.docs.empty()) return qovlink::kNoDocument;
    for (const std::shared_ptr<QovDoc>& doc : job.docs) {
        if (!doc) return qovlink::kNoDocument;
        const ShapeList shapes = job.ctrl.bSelectMark ? doc->getSelectedShapes() : doc->getShapeList();
        if (shapes.empty()) {
            QOV_LOG(utils::kLogError).printf("no shape in marking");
            return qovlink::kNoShapeToMark;
        }
    }
    return 0;
}

bool QovClientMultiProcess::isMarking(std::shared_ptr<QovDev> dev) {
    if (!dev) {
        utils::LockGuard lock(m_contentsMutex);
        for (const auto& entry : m_contents)
            if (entry.second->thread->isRunning()) return true;
        return false;
    }
    return dev->isValid() && !dev->getMarkCtrl()->isMarkEnd();
}

SdkError QovClientMultiProcess::stopMark(std::shared_ptr<QovDev> dev) {
    {
        utils::LockGuard lock(m_contentsMutex);
        for (const auto& [owner, content] : m_contents) {
            if ((!dev || owner == dev) && content->thread->isRunning()) content->thread->stop();
        }
    }
    return QovClientProcess::stopMark(dev);
}

SdkError QovClientMultiProcess::getDevMarkResult(std::shared_ptr<QovDev> dev) {
    utils::LockGuard lock(m_contentsMutex);
    auto found = m_contents.find(dev);
    if (found == m_contents.end()) return 0;
    const QovDevMarkThread& thread = *found->second->thread;
    return thread.isRunning() ? markerr::kJobActive : thread.result();
}

std::vector<QovDevDocMarkState> QovClientMultiProcess::getDevMarkStateList(std::shared_ptr<QovDev> dev) {
    if (!dev) return {};
    if (isMarking(dev)) updateDevMarkState(dev, false);
    const std::shared_ptr<QovDevMarkContent> content = getDevMarkContent(dev);
    utils::LockGuard lock(content->mutex);
    return content->docStates;
}

void QovClientMultiProcess::updateDevMarkState(std::shared_ptr<QovDev> dev, bool reset) {
    if (!dev) return;
    refreshRecords(*getDevMarkContent(dev), dev, reset);
}

void QovClientMultiProcess::refreshRecords(QovDevMarkContent& content, const std::shared_ptr<QovDev>& dev, bool reset) {
    utils::LockGuard lock(content.mutex);
    const QovDevDocMarkState latest = QovDevMarkStateMgr::instance()->getDevMarkState(dev->uuid());
    for (QovDevDocMarkState& record : content.docStates) {
        if (record.dev != latest.dev || record.doc != latest.doc) continue;
        record = latest;
        if (reset) record.stateData[QovDevDocMarkState::kState] = kReady;
    }
}

SdkError QovClientMultiProcess::resetContent(std::shared_ptr<QovDev> dev) {
    // Released after the lock: a content's end joins its (finished) thread.
    std::vector<std::shared_ptr<QovDevMarkContent>> dropped;
    utils::LockGuard lock(m_contentsMutex);
    for (auto it = m_contents.begin(); it != m_contents.end(); ++it) {
        if (dev && it->first != dev) continue;
        // The records of a running thread are still being written.
        if (it->second->thread->isRunning()) return err::kBusy;
        dropped.push_back(it->second);
    }
    if (dev) m_contents.erase(dev);
    else m_contents.clear();
    return 0;
}

std::shared_ptr<QovDevMarkContent> QovClientMultiProcess::getDevMarkContent(std::shared_ptr<QovDev> dev) {
    utils::LockGuard lock(m_contentsMutex);
    std::shared_ptr<QovDevMarkContent>& content = m_contents[dev];
    if (!content) {
        content = std::make_shared<QovDevMarkContent>();
        // The content owns the thread: the thread holds it weakly, for the length of a run.
        std::weak_ptr<QovDevMarkContent> own = content;
        content->thread = std::make_shared<QovDevMarkThread>([this, own](QovDevMarkData job) -> unsigned {
            const std::shared_ptr<QovDevMarkContent> mine = own.lock();
            return mine ? markDocuments(*mine, std::move(job)) : 0;
        });
    }
    return content;
}

QovDevDocMarkState QovClientMultiProcess::getDevDocMarkState(std::shared_ptr<QovDev> dev, std::shared_ptr<QovDoc> doc) {
    const std::shared_ptr<QovDevMarkContent> content = getDevMarkContent(dev);
    utils::LockGuard lock(content->mutex);
    return recordOf(*content, dev, doc);
}

QovDevDocMarkState& QovClientMultiProcess::recordOf(QovDevMarkContent& content, const std::shared_ptr<QovDev>& dev,
                                                    const std::shared_ptr<QovDoc>& doc) {
    for (QovDevDocMarkState& record : content.docStates)
        if (record.dev == dev && record.doc == doc) return record;
    QovDevDocMarkState added;
    added.dev = dev;
    added.doc = doc;
    content.docStates.push_back(std::move(added));
    return content.docStates.back();
}

void QovClientMultiProcess::setStates(QovDevMarkContent& content, const QovDevMarkData& job, size_t from, int32_t value) {
    utils::LockGuard lock(content.mutex);
    for (size_t i = from; i < job.docs.size(); ++i)
        recordOf(content, job.dev, job.docs[i]).stateData[QovDevDocMarkState::kState] = value;
}

unsigned QovClientMultiProcess::markProc(QovDevMarkData job) {
    return markDocuments(*getDevMarkContent(job.dev), std::move(job));
}

unsigned QovClientMultiProcess::markDocuments(QovDevMarkContent& content, QovDevMarkData job) {
    // Every document waits from the start; the table gets each one's record when its turn comes.
    std::map<std::shared_ptr<QovDoc>, QovDevDocMarkState> waiting;
    {
        utils::LockGuard lock(content.mutex);
        for (const std::shared_ptr<QovDoc>& doc : job.docs) {
            QovDevDocMarkState& record = recordOf(content, job.dev, doc);
            record.stateData[QovDevDocMarkState::kState] = kWaitingForMarking;
            record.stateData[QovDevDocMarkState::kTimerCount] = 0;
            waiting[doc] = record;
        }
    }
    // One document at a time on this thread, whatever the caller asked.
    job.ctrl.bAsyn = false;
    const QovDevMarkThread& thread = *content.thread;
    const std::string devId = job.dev->uuid();
    size_t next = 0;
    for (; next < job.docs.size(); ++next) {
        if (thread.shouldStop()) break;
        const std::shared_ptr<QovDoc>& doc = job.docs[next];
        const DocInUse inUse(doc.get(), thread);
        if (!inUse.held()) break;
        QovDevMarkStateMgr::instance()->setDevMarkState(devId, waiting[doc]);
        const SdkError marked = QovClientProcess::doMark(job.dev, job.param, job.ctrl, doc);
        refreshRecords(content, job.dev, true);
        if (marked != 0) {
            // The documents after it keep waiting; the clients learn where and why the run ended.
            QOV_LOG(utils::kLogError).printf("device %s: document %zu of %zu failed: %08x", devId.c_str(), next + 1,
                                             job.docs.size(), unsigned(marked));
            const std::string text =
                "multi-device marking ended at document " + std::to_string(next + 1) + " of " + std::to_string(job.docs.size());
            QovMsgMgr::instance()->devMarkError(devParOf(*job.dev), int(marked), text.c_str());
            return marked;
        }
        if (thread.shouldStop()) break;
    }
    // A stop ends the run: the document it ended and those never started are ready again.
    if (next < job.docs.size()) setStates(content, job, next, kReady);
    return 0;
}
