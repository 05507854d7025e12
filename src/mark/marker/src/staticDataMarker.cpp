/*
 * Brackets a marking pass with the offline commands the controller needs and repeats a pass for
 * red-light preview. markDataStart opens the stored document, markDataEnd closes the piece, and
 * finishPass calls the latter before sending the queue. markOrPreview runs its function once, or
 * for red light until canMark fails.
 */
#include "mark/marker/staticDataMarker.h"

#include "mark/levelPorts.h"
#include "mark/marker/markerHost.h"


namespace {

constexpr unsigned kIdleRoundMs = 10;  // a preview round that queued nothing waits this long

}  // namespace

SdkError StaticDataMarker::markDataStart() {
    if (m_control->isOfflineMark()) m_control->beginOfflineDocument();
    return DataMarker::markDataStart();
}

// An offline job ends each piece waiting for its trigger input, when one is set up.
SdkError StaticDataMarker::markDataEnd() {
    if (SdkError e = DataMarker::markDataEnd()) return e;
    if (!m_control->isOfflineMark()) return 0;
    const GpiPar& trigger = tolmParam().ioParam.triggerMarkGpi;
    const bool triggered = markio::isLevelInput(trigger);
    // Input 3 gives mask 1 << 3 = 8; mask 0 makes endOfflinePiece skip the wait block.
    return m_control->endOfflinePiece(triggered ? 1u << trigger.index : 0u, triggered ? uint16_t(trigger.fliterTime) : 0);
}

SdkError StaticDataMarker::markOneShapeData(const MarkData& data, bool centreX, bool centreY) {
    // A bound with x 10 and width 20 gives dx = -20, bringing its centre from 20 to 0.
    const double dx = centreX ? -(data.bound.x + data.bound.width / 2) : 0;
    const double dy = centreY ? -(data.bound.y + data.bound.height / 2) : 0;
    return markOneShapeData(data, dx, dy);
}

SdkError StaticDataMarker::previewUntilStopped(const std::function<SdkError()>& round) {
    while (m_control->canMark()) {
        m_control->updateDevBaseState(true);
        const int32_t queued = m_control->queuedTime();
        if (SdkError e = round()) return e;
        // An unchanged queue time means nothing was queued; without the pause the loop would spin.
        if (m_control->queuedTime() == queued) m_control->pause(kIdleRoundMs);
    }
    return 0;
}

SdkError StaticDataMarker::markOrPreview(const std::function<SdkError()>& mark) {
    return isRedMark() ? previewUntilStopped(mark) : mark();
}

MarkData StaticDataMarker::previewOf(const MarkData& data) const {
    MarkData preview = data;
    // Outline type 0 swaps the shapes for their bounding frame, in the copy only.
    if (tolmParam().redParam.outlineType == 0) {
        UnitPath frame;
        generatePathFromRect(data.bound, frame);
        preview.units.assign(1, frame);
    }
    return preview;
}

void StaticDataMarker::finishPass(bool wait) {
    markDataEnd();
    // After a stop or a lost card, nothing is sent or waited for.
    if (!m_control->canMark()) return;
    m_control->sendCmdlist();
    if (wait) m_control->waitForFinish();
}
