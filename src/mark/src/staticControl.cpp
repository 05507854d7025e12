/*
 * Picks the marker object for a job type and adds a step to the base controller's work before and
 * after a piece. Beforehand, an offline job's trigger condition goes to the executor; afterwards,
 * the controller waits for the finish if another piece is due. Both steps run the base version
 * first and return its error at once.
 */
#include "mark/staticControl.h"

#include "mark/marker/axDivMarker.h"
#include "mark/marker/axRingMarker.h"
#include "mark/marker/axRotAngleMarker.h"
#include "mark/marker/axRotMoveMarker.h"
#include "mark/marker/axRotTextMarker.h"
#include "mark/marker/axSupRulerMarker.h"
#include "mark/marker/projectMarker.h"

#include "executor/executor.h"

namespace {

constexpr int kFirstStaticType = 1;  // plain marking
constexpr int kLastStaticType = 4;   // focus mode

}  // namespace

StaticControl::~StaticControl() { closeDev(); }

DataMarker* StaticControl::createMarker(int markType) {
    // Types 1 to 4 share one class and differ by the number passed in; types matched nowhere here
    // fall through to the base class.
    if (markType >= kFirstStaticType && markType <= kLastStaticType) return new StaticDataMarker(markType);
    switch (markType) {
        case kMarkAxDiv: return new AxDivMarker();
        case kMarkAxRotText: return new AxRotTextMarker();
        case kMarkAxAngle: return new AxRotAngleMarker();
        case kMarkAxRing: return new AxRingMarker();
        case kMarkAxSupRuler: return new AxSupRulerMarker();
        case kMarkAxRotMove: return new AxRotMoveMarker();
        case kMarkProject: return new ProjectMarker();
        default: return MarkControl::createMarker(markType);
    }
}

// An offline job waits for its trigger input, at the level it is set to, before each piece.
// Without an enabled trigger (a fresh record has input -1) the job runs untriggered.
SdkError StaticControl::markReady() {
    if (SdkError e = MarkControl::markReady()) return e;
    if (!m_jobOnCard) return 0;
    Executor* ex = getExecutor();
    const GpiPar& trigger = m_tolmParam.ioParam.triggerMarkGpi;
    if (!isOfflineMark() || ex == nullptr || !isLevelInput(trigger)) return 0;
    const uint32_t mask = 1u << trigger.index;
    OfflineParam level;
    // With index 3 the mask is 8, so the level word is 8 when bLevel is set and 0 otherwise.
    level.inputMask = trigger.bLevel ? mask : 0;
    ex->sendOfflineParam({level});
    ex->sendOfflineBlock(uint16_t(trigger.fliterTime), mask, true);
    return 0;
}

SdkError StaticControl::leaveMarkOnce() {
    const SdkError result = MarkControl::leaveMarkOnce();
    if (!canMark() || result != 0) return result;
    if (isRedMark()) return 0;
    // With markCount 3, counts 1 and 2 go on to the wait and 3 returns at once; a continuous job
    // has no last piece, so it skips this test.
    if (!m_ctrlData.bContinuousMark && uint32_t(getMarkStateData().pieceCount) >= m_ctrlData.markCount) return 0;
    return waitForFinish();
}
