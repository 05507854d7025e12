// Multi-file marking: input words choose documents, a marking thread marks them in turn.
#include "qovlink/qovMultiFileMgr.h"

#include "fanOutHooks.h"
#include "markHandOver.h"
#include "qovLog.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovIOCtrl.h"
#include "qovlink/qovParamMgr.h"
#include "threadsStop.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr const char* kDevInvalidText = "Dev Invalid";
constexpr int kInputBits = 64;

// Bit `port` of a 64-bit input word; 0 for a bit the word does not have.
uint64_t bitMask(int port) { return port >= 0 && port < kInputBits ? uint64_t(1) << port : 0; }

// The start delay of the entry (ms) as the controller takes it (µs).
unsigned startDelayUs(const QovTolmParam& entry) {
    const int64_t ms = std::max<int64_t>(0, entry.tolmExtParam.markCtrlPara.startMarkDelayTime);
    return unsigned(std::min<int64_t>(ms * 1000, std::numeric_limits<unsigned>::max()));
}

void stopIfMarking(const std::shared_ptr<QovDev>& dev, bool onlyWhenActive) {
    const std::shared_ptr<MarkControl> control = dev ? dev->getMarkCtrl() : nullptr;
    if (control && (!onlyWhenActive || !control->isMarkStop())) control->stopMark();
}

// The event fan-out beneath hands every mark-state change to the plan first.
[[maybe_unused]] const bool kPlanStateHooked = [] {
    qovlink::setPlanStateFilter([](const DevPar& dev, MarkState newState, MarkState oldState, std::string& text) {
        return qovMultiFileMgr::instance()->UpdateMarkState(dev, newState, oldState, text);
    });
    return true;
}();

}  // namespace

qovMultiFileMgr* qovMultiFileMgr::instance() {
    static qovMultiFileMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

qovMultiFileMgr::qovMultiFileMgr() {
    qovlink::addThreadsStopper([] {
        qovMultiFileMgr* mgr = qovMultiFileMgr::instance();
        if (mgr->isRunning()) mgr->stopMark();
        mgr->collectMarkThread();
    });
}

qovMultiFileMgr::~qovMultiFileMgr() {
    if (isRunning()) stopMark();
    collectMarkThread();
}

bool qovMultiFileMgr::isRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void qovMultiFileMgr::StartMark(std::shared_ptr<QovDev>) {}

// ---- plans ----

void qovMultiFileMgr::doMark(std::shared_ptr<QovDev> dev, const QovMarkCtrlData& ctrl, const qovMultiPar& par) {
    if (isRunning()) stopMark();
    collectMarkThread();
    if (!dev || par.docs.size() != par.items.size()) return;
    const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();

    uint64_t plan = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dev = dev;
        m_devPar = control ? control->getDevInfo().devPar : DevPar();
        m_ctrlData = ctrl;
        m_par = par;
        for (MultiFileItem& item : m_par.items) item.markCount = 0;
        // The trigger input counts as set, so that its first fall triggers.
        m_lastInput = m_par.triggerPort >= 0 ? bitMask(m_par.triggerPort) : 0;
        m_queue.clear();
        m_busy = false;
        m_stopDevice = false;
        m_running = true;
        plan = ++m_plan;
    }
    std::thread next(&qovMultiFileMgr::markLoop, this, plan);
    std::thread previous;
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        previous = std::exchange(m_markThread, std::move(next));
    }
    // Only a plan started at the same moment from another thread leaves one; it is over now.
    if (previous.joinable()) previous.join();
}

void qovMultiFileMgr::stopMark() {
    std::shared_ptr<QovDev> dev;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_stopDevice = false;  // stopped here
        dev = m_dev;
    }
    m_wake.notify_all();
    collectMarkThread();
    if (dev) {
        stopIfMarking(dev, false);
    } else {
        for (const std::shared_ptr<QovDev>& valid : QovDevMgr::instance()->getValidDevList())
            stopIfMarking(valid, true);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running) {
        m_queue.clear();
        m_busy = false;
    }
}

void qovMultiFileMgr::collectMarkThread() {
    std::thread old;
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        old = std::move(m_markThread);
    }
    if (!old.joinable()) return;
    // Called from a client's callback during a job the marking thread runs itself: the thread
    // leaves its loop as soon as that job returns.
    if (old.get_id() == std::this_thread::get_id()) old.detach();
    else old.join();
}

// ---- inputs ----

bool qovMultiFileMgr::isMatchIOStatus(const std::vector<int>& portState, int port, const uint64_t& inputs) {
    if (port >= 0 && (inputs & bitMask(port)) != 0) return false;
    for (size_t bit = 0; bit < portState.size(); ++bit) {
        const int want = portState[bit];
        if (want == -1) continue;
        const bool set = (inputs & bitMask(int(bit))) != 0;
        if (set != (want == 1)) return false;
    }
    return true;
}

int32_t qovMultiFileMgr::CheckMulitMark(uint64_t inputs) {
    bool matched = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running) return 0;
        const int port = m_par.triggerPort;
        const uint64_t watched = port >= 0 ? inputs & bitMask(port) : inputs;
        // Until the marking thread has taken every queued document, input changes are ignored.
        if (!m_queue.empty() || watched == m_lastInput) return 0;
        // With a trigger input only its fall counts; its rise is just remembered.
        const bool qualifies = port < 0 || (inputs & bitMask(port)) == 0;
        if (qualifies && !m_par.items.empty()) {
            std::vector<size_t> matches;
            for (size_t i = 0; i < m_par.items.size(); ++i)
                if (isMatchIOStatus(m_par.items[i].portState, port, inputs)) matches.push_back(i);
            matched = !matches.empty();
            if (matched) {
                queueMatches(matches);
                m_idlePlan = 0;
            }
        }
        m_lastInput = watched;
    }
    if (matched) m_wake.notify_all();
    return matched ? 1 : 0;
}

void qovMultiFileMgr::queueMatches(const std::vector<size_t>& matches) {
    switch (m_par.samePortMode) {
    case qovMultiPar::kFirstMatch:
        m_queue.push_back(int32_t(matches.front()));
        break;
    case qovMultiPar::kFewestMarks: {
        // min_element keeps the earliest of equals, so equal documents take turns.
        auto fewest = std::min_element(matches.begin(), matches.end(), [this](size_t a, size_t b) {
            return m_par.items[a].markCount < m_par.items[b].markCount;
        });
        m_queue.push_back(int32_t(*fewest));
        break;
    }
    case qovMultiPar::kAllMatches:
        for (size_t i : matches) m_queue.push_back(int32_t(i));
        break;
    default:
        break;
    }
}

// ---- jobs ----

void qovMultiFileMgr::markLoop(uint64_t plan) {
    std::shared_ptr<QovDev> stopDev;
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] {
                const bool go = !planLive(plan) || mayStartJob();
                m_idlePlan = go ? 0 : plan;
                return go;
            });
            if (!planLive(plan)) {
                if (m_stopDevice && m_plan == plan) stopDev = m_dev;
                m_stopDevice = false;
                break;
            }
            const size_t index = size_t(m_queue.front());
            m_queue.pop_front();
            job = Job{m_dev, m_par.docs[index], m_par.items[index].docName, m_ctrlData};
        }
        startJob(job, plan);
    }
    // The plan ended on its device's event: stopping the device there, with the controller's
    // lock held by the raising thread, could deadlock against a stop from elsewhere.
    stopIfMarking(stopDev, false);
}

void qovMultiFileMgr::startJob(const Job& job, uint64_t plan) {
    const ShapeList shapes = job.doc ? job.doc->getShapeList() : ShapeList();
    if (shapes.empty()) {
        QOV_LOG(utils::kLogError).printf("no shape in marking");
        return;
    }
    const std::shared_ptr<MarkControl> control = job.dev->getMarkCtrl();
    if (!control) return;
    // A device that runs a job of its own gets nothing: the document is dropped, as one the
    // controller refuses is.
    const MarkControl::JobClaim claim(*control);
    if (SdkError e = claim.result()) {
        QOV_LOG(utils::kLogError).printf("mark %s failed:%08x", job.docName.c_str(), unsigned(e));
        return;
    }
    const QovTolmParam entry =
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    if (MarkHandOver::inFieldTerms(job.ctrl.markType) &&
        MarkHandOver::checkField(shapes.getRange(), entry.galvoParam.galvoSize) != 0)
        return;
    if (QovIOCtrl::isLaserFeedbackChecked(entry) && control->checkLaserState(entry.laserParam.checkPar) == markerr::kLaserAlarm)
        return;

    control->setShapeList(shapes);
    control->setPenParam(job.doc->getQovPenArray().toPenArray());
    control->setTolmParam(entry);
    control->setDatafeedMgr(job.doc->getDatafeedMgr());
    control->sendDelayTime(startDelayUs(entry));
    {
        // Named and claimed before the start: the job's first state events, and all of a job
        // the controller runs inline, arrive before doMark returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!planLive(plan)) return;
        m_curDocName = job.docName;
        m_busy = true;
    }
    const SdkError started = control->doMark(job.ctrl);
    if (started == 0) return;
    QOV_LOG(utils::kLogError).printf("mark %s failed:%08x", job.docName.c_str(), unsigned(started));
    {
        // A job that did not start never reports its end: free the plan for the next one.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_plan == plan) {
            m_busy = false;
            m_idlePlan = 0;
        }
    }
    m_wake.notify_all();
}

bool qovMultiFileMgr::isWaitingForWork() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_idlePlan != 0 && planLive(m_idlePlan);
}

bool qovMultiFileMgr::isPlanDevice(const DevPar& dev) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running && m_devPar.isSame(dev);
}

bool qovMultiFileMgr::UpdateMarkState(const DevPar& dev, MarkState newState, MarkState oldState, std::string& text) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running || !m_devPar.isSame(dev)) return false;
        if (newState == kMarkDevInvalid) {
            // Ends the plan without waiting for the marking thread, which may need this lock
            // (or be the raising thread itself); that thread stops the device on its way out.
            text = kDevInvalidText;
            m_running = false;
            m_stopDevice = true;
            m_queue.clear();
            m_busy = false;
        } else {
            // A job the plan did not start (the operator's, a test line) is an ordinary job.
            if (!m_busy) return false;
            text = m_curDocName;
            if (newState != kMarkIdle || oldState == kMarkIdle) return true;
            if (oldState == kMarkMarking) {
                auto item = std::find_if(m_par.items.begin(), m_par.items.end(),
                                         [&](const MultiFileItem& i) { return i.docName == m_curDocName; });
                if (item != m_par.items.end()) ++item->markCount;
            }
            // Back to ready from any active state: the job is over, finished or not.
            m_busy = false;
        }
        m_idlePlan = 0;
    }
    m_wake.notify_all();
    return true;
}
