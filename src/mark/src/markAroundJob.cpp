// Around a job and beside it: the outputs switched at its start and end, the rest position after
// it, the laser test (mark type 3) and the focus trace (mark type 4) that run in its place, and
// the jog of an extension axis outside any job.
#include "mark/markControl.h"

#include "mark/markErrors.h"
#include "mark/markMath.h"
#include "mark/markModuleMgr.h"
#include "mark/marker/dataMarker.h"
#include "markLog.h"

namespace {

constexpr const char* kLogSource = "markControl";

constexpr int kLaserTestMoOnUs = 5000;  // the oscillator settles before the test shot
constexpr int kLaserTestMoOffUs = 100;
constexpr unsigned kJogStopSettleMs = 10;
constexpr unsigned kJogSendSettleMs = 5;
constexpr int32_t kHomingMove = 1;  // ExtAxisPar::mvMode

}  // namespace

SdkError MarkControl::redLightOrMarkGpoState(bool on) {
    const IOParam& io = m_tolmParam.ioParam;
    const GpoPar& output = isRedMark() ? io.redLightGpo : io.markingGpo;
    if (m_ctrlData.markType == kFocusType) setGpoState(io.redFocusGpo, on);
    if (!isMarkStop()) return sendGpoState(output, on);
    if (!isRedMark() && !on) setGpoState(io.markLightGpo, false);
    return setGpoState(output, on);
}

// The target of afterMarkPosMode around the job's data rectangle (x, y, w, h). Mode 0 moves
// only after a stopped job; the move itself is never a red-light move.
SdkError MarkControl::markFinishMovePos() {
    const MarkParam& mark = m_tolmParam.markParam;
    const RectF2d r = m_marker->getMarkDataRect(m_moduleMgr->getMarkData());
    PointF2d target(0, 0);
    switch (mark.afterMarkPosMode) {
        case kAmNoMove:
            if (!isMarkStop()) return 0;
            break;
        case kAmLeftTop: target = PointF2d(r.x, r.y + r.height); break;
        case kAmRightTop: target = PointF2d(r.x + r.width, r.y + r.height); break;
        case kAmRightBottom: target = PointF2d(r.x + r.width, r.y); break;
        case kAmLeftBottom: target = PointF2d(r.x, r.y); break;
        case kAmSpecified: target = PointF2d(mark.afterMarkPos.x, mark.afterMarkPos.y); break;
        default: break;  // kAmCenter and unknown modes: the origin
    }
    const bool red = m_ctrlData.bRedLightMark;
    m_ctrlData.bRedLightMark = false;
    publishJobFlags();
    const SdkError result = m_marker->moveToAbs(target);
    m_ctrlData.bRedLightMark = red;
    publishJobFlags();
    return result;
}

// The laser test and the focus trace run instead of the piece loop, which is what converts the
// shapes: they convert them once themselves (without advancing the variable data).
SdkError MarkControl::prepareMarkData() {
    if (SdkError e = m_moduleMgr->updateShapeContent()) return e;
    return m_moduleMgr->convertShapeData();
}

// A failure of the laser test or the focus trace: after a stop it is none, after the loss of the
// card it is reported as such, otherwise it is reported once and the card is stopped.
SdkError MarkControl::failJob(SdkError e) {
    if (isMarkStop()) return 0;
    if (!canMark()) return linkLostDuringJob();
    MARK_LOG(utils::kLogWarn).printf("job of mark type %d failed:%08x", m_ctrlData.markType, unsigned(e));
    sendMarkErrorMsg(m_devInfo.devPar, int(e), nullptr);
    stopMark();
    return e;
}

// One shot of the first pen at the start of the last point list of the first item.
SdkError MarkControl::markLaserOn() {
    SdkError e = prepareMarkData();
    if (e == 0) {
        PenParam pen;
        if (!m_penArray.empty()) pen = m_penArray.front();
        PointF2d point(0, 0);
        const MarkDataList& list = m_moduleMgr->getMarkData();
        if (!list.empty()) {
            for (const UnitPath& unit : list.front().units)
                for (const PathData& path : unit.paths)
                    if (!path.points.empty()) point = PointF2d(path.points.front().x, path.points.front().y);
        }
        e = markLaserOn(pen, point, m_ctrlData.pointTime);
    }
    return e == 0 ? 0 : failJob(e);
}

SdkError MarkControl::markLaserOn(const PenParam& pen, const PointF2d& point, unsigned int time) {
    int32_t dwell = 0;
    if (!truncateToInt32(double(time) * 1000.0, dwell)) {
        MARK_LOG(utils::kLogError).printf("laser test of %u ms is too long", time);
        return err::kIllegalParam;
    }
    sendMoStatus(true, kLaserTestMoOnUs);
    m_marker->markInit();
    if (SdkError e = m_marker->sendPenParam(pen)) return e;
    if (SdkError e = m_marker->moveToAbs(point)) return e;
    if (SdkError e = m_marker->laserPoint(dwell)) return e;
    sendMoStatus(false, kLaserTestMoOffUs);
    return 0;
}

// The job's items traced again and again, moved by the focus offset, until the job is stopped.
SdkError MarkControl::markFocus() {
    if (SdkError e = prepareMarkData()) return failJob(e);
    const MarkDataList data = m_moduleMgr->getMarkData();
    while (canMark()) {
        // Each round asks the card, as each piece does: the heartbeat judges the link during a
        // job by what the job last heard.
        updateDevBaseState(true);
        const ParamPoint offset = m_tolmParam.redParam.focusOffset;
        if (data.empty()) {
            pause(kPollStepMs);
            continue;
        }
        for (const MarkData& item : data) {
            if (!canMark()) break;
            if (SdkError e = m_marker->markOneShapeData(item, offset.x, offset.y)) return failJob(e);
        }
    }
    if (!isMarkStop()) return linkLostDuringJob();
    return 0;
}

// A jog or homing move outside a job; the card runs it at once and this returns when it is done.
SdkError MarkControl::doMoveAxisPulse(const ExtAxisPar& axis, int pulses) {
    if (!isEnabled()) return markerr::kNotEnabled;
    {
        // Claimed under the settings lock, so that two jogs cannot both find the card idle.
        utils::LockGuard lock(m_settingsMutex);
        if (!isMarkStop() || isJobClaimed()) return markerr::kResetWhileActive;
        if (SdkError e = checkAxisSpeeds(axis.setting, axis.runData, axis.mvMode == kHomingMove)) return e;
        setMarkState(kMarkMarking, nullptr);
    }
    const SdkError result = runAxisMovePulse(axis, pulses);
    setMarkState(kMarkIdle, nullptr);
    return result;
}

SdkError MarkControl::runAxisMovePulse(const ExtAxisPar& axis, int pulses) {
    if (!isEnabled()) return markerr::kNotEnabled;
    if (SdkError e = checkAxisSpeeds(axis.setting, axis.runData, axis.mvMode == kHomingMove)) return e;
    setDevStop();
    pause(kJogStopSettleMs);
    setDevRun();
    const SdkError result = axis.mvMode == kHomingMove ? sendAxisZero(axis.setting, axis.runData)
                                                       : sendAxisMovePulse(axis.setting, axis.runData, pulses);
    if (result == 0) {
        sendDelayTime(1);
        sendCmdlist();
        pause(kJogSendSettleMs);
        waitForFinish();
    }
    setDevStop();
    return result;
}
