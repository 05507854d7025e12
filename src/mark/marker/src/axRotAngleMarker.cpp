/*
 * Marks a job while an axis turns it in equal steps, either one object per step or the whole list
 * once per step for circleCount steps. The record, the axis and the angle are checked before
 * markDataStart sends anything. Each step is marked first and turned after, so the first one is
 * marked where the axis stands. A red-light preview repeats its marking without turning. With
 * another rotType nothing is marked, but the pass is still finished and the axis returned as set.
 */
#include "mark/marker/axRotAngleMarker.h"

#include "mark/markErrors.h"
#include "mark/marker/markerHost.h"
#include "mark/marker/rotaryAxis.h"
#include "markLog.h"

#include <cmath>

namespace {

constexpr const char* kLogSource = "axRotAngleMarker";

constexpr float kDegreesPerTurn = 360.0f;

}  // namespace

SdkError AxRotAngleMarker::markData() {
    const AxAngleCtrlData* ctrl = jobModeRecord<AxAngleCtrlData>(markCtrlData());
    if (ctrl == nullptr) return markerr::kBadExtParam;
    ExtAxisPar axisPar;
    if (SdkError e = RotaryAxis::find(tolmParam(), ctrl->axisId, axisPar)) return e;
    if (ctrl->rotType == kObjectPerStep && !std::isfinite(ctrl->angleGap)) {
        MARK_LOG(utils::kLogError).printf("angle gap %g", double(ctrl->angleGap));
        return err::kIllegalParam;
    }
    const MarkDataList& list = markDataList();
    m_dataRect = getMarkDataRect(list);
    if (SdkError e = markDataStart()) return e;
    resetCurPenPar();

    RotaryAxis axis(m_control, axisPar);
    const float pitch = float(axisPar.setting.pitchPulse);
    const bool centreX = ctrl->mainDir == 0;
    const bool outline = tolmParam().redParam.outlineType == 0;
    if (ctrl->rotType == kObjectPerStep) {
        // Pulses for one step: 3600 pulses a turn and a gap of 45 degrees give 450. A negative gap
        // turns the other way.
        const float step = pitch * ctrl->angleGap / kDegreesPerTurn;
        for (const MarkData& data : list) {
            if (!m_control->canMark()) break;
            if (isRedMark()) {
                // A preview shows the first object again and again until it is stopped; the
                // axis does not turn.
                const MarkData preview = previewOf(data);
                if (SdkError e = previewUntilStopped([&] { return markOneShapeData(preview, centreX, !centreX); }))
                    return e;
                continue;
            }
            if (SdkError e = markOneShapeData(data, centreX, !centreX)) return e;
            // carry() is read anew before each turn, so what the axis holds over goes into the
            // next step.
            if (SdkError e = axis.turn(axis.carry() + step)) return e;
        }
    } else if (ctrl->rotType == kWholeJobPerStep && ctrl->circleCount > 0) {
        // The full turn is shared out evenly: a circleCount of 8 gives 45 degrees, or 450 of 3600
        // pulses. The test above keeps the divisor positive.
        const float step = pitch * float(double(kDegreesPerTurn) / ctrl->circleCount) / kDegreesPerTurn;
        auto markAll = [&]() -> SdkError {
            for (const MarkData& data : list) {
                if (!m_control->canMark()) break;
                if (SdkError e = markOneShapeData(data)) return e;
            }
            return 0;
        };
        for (int32_t k = 0; k < ctrl->circleCount && m_control->canMark(); ++k) {
            if (isRedMark()) {
                if (SdkError e = previewUntilStopped([&] { return outline ? markRect(list) : markAll(); })) return e;
                continue;
            }
            if (SdkError e = markAll()) return e;
            if (SdkError e = axis.turn(axis.carry() + step)) return e;
        }
    }
    finishPass(!isRedMark());
    return axis.returnAtEnd(ctrl->bToZero, false);
}
