// An executor for marking tests: the real V7 or V5 executor (so every command is still encoded
// and reaches the simulated card) that also records the operations the controller calls, and
// can answer state queries from a script of board states instead of the card.
#pragma once

#include "executor/executor5.h"
#include "executor/executor7.h"
#include "param/penParam.h"
#include "param/tolmParam.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The recording and the script, apart from the executor generation.
class CallRecorder {
public:
    // One answer to a state query: answered false is a query the card did not answer.
    struct BoardStep {
        // A default step is an answered query with a default state, so a test sets only the fields
        // it cares about.
        bool answered = true;
        DevBaseState state;
    };

    // Returns a copy made under the lock, so a test can walk through it while the controller's
    // threads go on recording.
    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_calls;
    }
    void clearCalls() {
        std::lock_guard<std::mutex> g(m_mutex);
        m_calls.clear();
    }
    // The calls whose text starts with prefix, in order.
    std::vector<std::string> calls(const std::string& prefix) const {
        std::lock_guard<std::mutex> g(m_mutex);
        std::vector<std::string> out;
        // A call shorter than the prefix simply does not match. The prefix "line" finds both
        // lineAbs and lineRel, and an empty prefix finds every call.
        for (const std::string& c : m_calls)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    // Calls whose text starts with prefix.
    int count(const std::string& prefix) const {
        // The mutex is not recursive, so nothing that already holds it may call this or the other
        // readers; called() therefore takes no lock of its own.
        std::lock_guard<std::mutex> g(m_mutex);
        return int(std::count_if(m_calls.begin(), m_calls.end(),
                                 [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
    }
    bool called(const std::string& prefix) const { return count(prefix) > 0; }

    // Queries answered from the script first, then from the steady state, then by the card.
    void scriptStates(const std::vector<BoardStep>& steps) {
        // Appends to what is still waiting, so a second script continues the first instead of
        // replacing it.
        std::lock_guard<std::mutex> g(m_mutex);
        m_script.insert(m_script.end(), steps.begin(), steps.end());
    }
    void setSteadyState(std::optional<BoardStep> step) {
        std::lock_guard<std::mutex> g(m_mutex);
        // An empty optional removes the steady state, and queries go to the card again once the
        // script has run out.
        m_steady = step;
    }
    // Reaches 0 once the last scripted state has been handed out, which may be before the
    // controller has acted on it.
    size_t pendingStates() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_script.size();
    }
    int stateQueries() const { return m_queries.load(); }
    void setHeartAnswers(bool on) { m_heartAnswers = on; }

protected:
    void record(const std::string& call) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_calls.push_back(call);
    }
    // Takes one step from the script for each query. The steady state is returned without being
    // used up, and an empty result tells the caller to ask the card.
    std::optional<BoardStep> nextStep() {
        // Counted before the source of the answer is known, so stateQueries() includes the queries
        // passed on to the card.
        ++m_queries;
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_script.empty()) {
            BoardStep s = m_script.front();
            m_script.pop_front();
            return s;
        }
        return m_steady;
    }
    // Each argument arrives as a double, so formats may use only floating-point conversions such
    // as %g; a bool prints as 0 or 1. Plain %g keeps six significant digits: 200000 stays as it
    // is, but 1000001 is recorded as 1e+06. Arguments the format does not use are ignored, and
    // text beyond 159 characters is cut.
    static std::string fmt(const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
        char text[160];
        std::snprintf(text, sizeof text, format, a, b, c, d);
        return text;
    }

    // Atomic because a test may switch it while another thread asks for the heart state; protected
    // because the executor template below reads it.
    std::atomic<bool> m_heartAnswers{true};

private:
    // Mutable so that the const readers can lock it. It guards the calls, the script and the
    // steady state; the query counter is atomic and needs no lock.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::deque<BoardStep> m_script;
    std::optional<BoardStep> m_steady;
    std::atomic<int> m_queries{0};
};

// Most overrides record first and then pass the same arguments to Base, whose result they return
// unchanged. Base is constructed before CallRecorder, and virtual calls made from its constructor
// do not reach these overrides, so such calls are not in the recording.
template <class Base>
class RecordingExecutor : public Base, public CallRecorder {
public:
    using P = Point2dConcept<double>;

    // A move the executor refused (a point it cannot map) is recorded with "refused" after it.
    bool gotoPositionAbs(const TolmParam& t, P p, uint16_t s, uint16_t d, const MarkCtrlData& c) override {
        // The move is an argument of position(), so Base has already run when the text is
        // recorded. Anything recorded from within Base's own work therefore stands before this
        // entry.
        return position("jumpAbs", p, s, d, Base::gotoPositionAbs(t, p, s, d, c));
    }
    bool gotoPositionRel(const TolmParam& t, P p, uint16_t s, uint16_t d, const MarkCtrlData& c) override {
        return position("jumpRel", p, s, d, Base::gotoPositionRel(t, p, s, d, c));
    }
    bool linetoPositionAbs(const TolmParam& t, P p, uint16_t s, uint16_t d, const MarkCtrlData& c) override {
        return position("lineAbs", p, s, d, Base::linetoPositionAbs(t, p, s, d, c));
    }
    bool linetoPositionRel(const TolmParam& t, P p, uint16_t s, uint16_t d, const MarkCtrlData& c) override {
        return position("lineRel", p, s, d, Base::linetoPositionRel(t, p, s, d, c));
    }
    bool sendDelayTime(uint32_t t) override {
        record(fmt("delay(%g)", t));
        return Base::sendDelayTime(t);
    }
    bool sendCountOnce() override {
        record("countOnce");
        return Base::sendCountOnce();
    }
    bool sendMOSignal(bool on, uint16_t v) override {
        record(fmt("mo(%g,%g)", on, v));
        return Base::sendMOSignal(on, v);
    }
    bool sendMarkPara(const TolmParam& t, bool red, int32_t type) override {
        record(fmt("markPara(%g,%g)", red, type));
        return Base::sendMarkPara(t, red, type);
    }
    bool sendPenPara(const LaserParam& l, const PenParam& pen) override {
        // Only the pen's number is recorded; a test that cares about the laser or the other pen
        // values must look elsewhere.
        record(fmt("penPara(%g)", pen.penId));
        return Base::sendPenPara(l, pen);
    }
    bool setOutPortState(uint32_t port, bool level, uint32_t time) override {
        record(fmt("setOut(%g,%g,%g)", port, level, time));
        return Base::setOutPortState(port, level, time);
    }
    bool sendOutPortState(uint32_t port, bool level, uint32_t time) override {
        record(fmt("sendOut(%g,%g,%g)", port, level, time));
        return Base::sendOutPortState(port, level, time);
    }
    bool setOutPortStateAll(uint32_t mask, uint32_t value) override {
        record(fmt("setOutAll(%g,%g)", mask, value));
        return Base::setOutPortStateAll(mask, value);
    }
    bool sendOutPortStateAll(uint32_t mask, uint32_t value) override {
        record(fmt("sendOutAll(%g,%g)", mask, value));
        return Base::sendOutPortStateAll(mask, value);
    }
    bool setGpoPar(const GpoPar& g) override {
        record(fmt("setGpoPar(%g,%g,%g)", g.index, g.bLevel, g.outTime));
        return Base::setGpoPar(g);
    }
    bool sendGpoPar(const GpoPar& g) override {
        record(fmt("sendGpoPar(%g,%g,%g)", g.index, g.bLevel, g.outTime));
        return Base::sendGpoPar(g);
    }
    bool sendHardwareBlock(uint32_t bit, bool on) override {
        record(fmt("hardwareBlock(%g,%g)", bit, on));
        return Base::sendHardwareBlock(bit, on);
    }
    bool sendAxisMovePulse(const ExtAxisPar& a, double distance, bool reverse) override {
        record(fmt("axisPulse(%g,%g,%g,%g)", a.setting.axisId, a.mvMode, distance, reverse));
        return Base::sendAxisMovePulse(a, distance, reverse);
    }
    bool setReady() override {
        record("ready");
        return Base::setReady();
    }
    bool setRun() override {
        record("run");
        return Base::setRun();
    }
    bool setReset() override {
        record("reset");
        return Base::setReset();
    }
    bool setPauseMark() override {
        record("pause");
        return Base::setPauseMark();
    }
    bool setResumeMark() override {
        record("resume");
        return Base::setResumeMark();
    }
    bool setClearCache() override {
        record("clearCache");
        return Base::setClearCache();
    }
    void clearCmdList() override {
        record("clearCmdList");
        Base::clearCmdList();
    }
    bool setRedSignal(bool on) override {
        record(fmt("redSignal(%g)", on));
        return Base::setRedSignal(on);
    }
    bool exeCurCmd(bool wait) override {
        record("exeCurCmd");
        return Base::exeCurCmd(wait);
    }
    // The waits end at once: the simulated card runs what it gets as it arrives.
    bool waitForFinish() override {
        record("waitForFinish");
        // A disabled executor still makes the wait fail, so a job stopped through setEnable(false)
        // sees the same refusal here. The this-> is needed because isEnable() comes from a base
        // that depends on the template parameter.
        return this->isEnable();
    }
    bool waitForMoveFinish(uint8_t n) override {
        record(fmt("waitForMoveFinish(%g)", n));
        return this->isEnable();
    }
    // Not recorded, so waits for cache space never show up in the list of calls.
    bool waitForEnoughCache(uint32_t) override { return true; }
    bool getDevState(DevBaseState& out, bool query) override {
        // Reading the stored state is no query: it takes no step from the script and does not
        // raise the count.
        if (!query) return Base::getDevState(out, false);
        const std::optional<BoardStep> step = nextStep();
        if (!step) return Base::getDevState(out, true);
        {
            // The scripted state is written into the executor's own stored state, so a later call
            // without a query sees it too. That state has its own mutex; the recorder's lock was
            // already released when nextStep() returned.
            utils::LockGuard g(this->m_stateMutex);
            this->m_baseState = step->state;
            // Overrides whatever online value the scripted state carries, so answered alone
            // decides it. The caller's out is filled even when the query counts as unanswered.
            this->m_baseState.online = step->answered;
            out = this->m_baseState;
        }
        return step->answered;
    }
    bool getDevHeartState(uint16_t& counter, bool& ok) override {
        // Returns without asking the card and leaves counter and ok as the caller had them.
        if (!m_heartAnswers) return false;
        return Base::getDevHeartState(counter, ok);
    }
    void setEnable(bool on) override {
        record(fmt("setEnable(%g)", on));
        Base::setEnable(on);
    }
    bool unInit() override {
        record("unInit");
        return Base::unInit();
    }
    void setOfflineMode(bool on) override {
        record(fmt("offlineMode(%g)", on));
        Base::setOfflineMode(on);
    }
    bool OfflineDownload(SdkError& error) override {
        // Runs before recording because the entry holds the outcome: offlineDownload(1) for
        // success, offlineDownload(0) for failure.
        const bool ok = Base::OfflineDownload(error);
        record(fmt("offlineDownload(%g)", ok));
        return ok;
    }
    bool sendOfflineParam(std::vector<OfflineParam> table) override {
        std::string text = "offlineParam(";
        // Built by hand because the number of entries varies. Masks 8 and 16 give
        // offlineParam(8,16), and an empty table gives offlineParam(). Unlike %g, to_string keeps
        // every digit of a mask.
        for (size_t i = 0; i < table.size(); ++i) text += (i ? "," : "") + std::to_string(table[i].inputMask);
        record(text + ")");
        return Base::sendOfflineParam(table);
    }
    bool sendOfflineBlock(uint16_t filter, uint32_t mask, bool flag) override {
        record(fmt("offlineBlock(%g,%g,%g)", filter, mask, flag));
        return Base::sendOfflineBlock(filter, mask, flag);
    }
    bool sendSramBack() override {
        record("sramBack");
        return Base::sendSramBack();
    }
    bool sendMarkInport(uint32_t mask, uint32_t value, uint16_t filter, bool flag) override {
        record(fmt("markInport(%g,%g,%g,%g)", mask, value, filter, flag));
        return Base::sendMarkInport(mask, value, filter, flag);
    }
    bool setPower(const LaserParam& l, const PenParam& pen, short power, unsigned short wait) override {
        record(fmt("power(%g)", power));
        return Base::setPower(l, pen, power, wait);
    }

private:
    // Shared by the four moves, absolute and relative. The trailing numbers are s and d as passed
    // in, so a line to (20, 18) starts with "lineAbs(20,18,".
    bool position(const char* name, P p, uint16_t s, uint16_t d, bool ok) {
        // Full precision: the tests map the recorded points again and must find the same ones.
        record(std::string(name) + fmt("(%.17g,%.17g,%g,%g)", p.x, p.y, s, d));
        // A separate entry, so count("lineAbs") includes refused lines too. The two entries are
        // recorded under separate locks, and a call from another thread can come between them.
        if (!ok) record("refused");
        return ok;
    }
};

using RecordingExecutor7 = RecordingExecutor<Executor7>;
using RecordingExecutor5 = RecordingExecutor<Executor5>;
