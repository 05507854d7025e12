/*
 * Holds each fly piece until the signal count equals the pieces already counted: checkNextData
 * returns a wait code, and retryStage makes the piece loop ask again.
 */
#include "mark/flyControl.h"

#include "mark/markErrors.h"
#include "mark/marker/flyDataMarker.h"

// Joins the threads while the overrides and m_fly still exist; the base destructor runs too late
// for that.
FlyControl::~FlyControl() { closeDev(); }

void FlyControl::setFlySettings(const FlyMarkSettings& settings) {
    utils::LockGuard lock(m_settingsMutex);
    m_fly = settings;
}

FlyMarkSettings FlyControl::flySettings() const {
    utils::LockGuard lock(m_settingsMutex);
    return m_fly;
}

bool FlyControl::isFlyMark() const { return m_ctrlData.markType == FlyDataMarker::kFlyMarkType && !isRedMark(); }

SdkError FlyControl::waitFlySignal() const {
    if (isFlyMark() && pieceCount() != flySettings().signalCount) return markerr::kWaitFlySignal;
    return 0;
}

DataMarker* FlyControl::createMarker(int markType) {
    return markType == FlyDataMarker::kFlyMarkType ? new FlyDataMarker() : nullptr;
}

SdkError FlyControl::checkNextData() {
    // Tested first, so the base's event hook does not run on every retry.
    if (SdkError e = waitFlySignal()) return e;
    return MarkControl::checkNextData();
}

bool FlyControl::retryStage(SdkError result) const {
    return result == markerr::kWaitFlySignal || MarkControl::retryStage(result);
}
