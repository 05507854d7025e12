/*
 * Marks a job tick by tick along an axis: getTickMarkData collects the objects of one tick,
 * markData marks them and moves the axis on to the next. m_taken remembers over the whole pass
 * which objects have gone out, so resetTaken has to run before the first tick. A red-light preview
 * repeats a tick or its frame while the axis stays. An rType outside the three handled ones marks
 * no tick, but the pass is still finished.
 */
#include "mark/marker/axSupRulerMarker.h"

#include "mark/markErrors.h"
#include "mark/marker/markerHost.h"
#include "mark/marker/rotaryAxis.h"
#include "markLog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLogSource = "axSupRulerMarker";

constexpr double kDegreesPerTurn = 360.0;

}  // namespace

SdkError AxSupRulerMarker::getTickMarkData(const AxSupRulerCtrlData* ctrl, const MarkDataList& list, int32_t tick,
                                           MarkDataList& out) {
    if (ctrl == nullptr) return markerr::kBadExtParam;
    if (m_taken.size() < list.size()) m_taken.resize(list.size(), false);
    const double s = ctrl->minSpace;
    // The sign follows the spacing. With s = 10 tick 2 covers 15 to 25; with s = -10 it covers -25
    // to -15.
    const double c = s > 0 ? 0.5 : -0.5;
    const double a = (tick - c) * s, b = (tick + c) * s;
    const double low = std::min(a, b), high = std::max(a, b);
    const bool firstTick = tick == 0, lastTick = tick == ctrl->tickCount - 1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (m_taken[i]) continue;
        const RectF2d& r = list[i].bound;
        // An object is placed by the centre of its bound, so one that reaches over several ticks
        // still goes to a single one.
        const double pos = ctrl->mainDir == 0 ? r.x + r.width / 2 : r.y + r.height / 2;
        bool belongs = pos >= low && pos <= high;
        // Objects before the first tick go with it, objects beyond the last with the last.
        if (firstTick) belongs = belongs || (s > 0 ? pos < low : pos > high);
        if (lastTick) belongs = belongs || (s > 0 ? pos > high : pos < low);
        if (!belongs) continue;
        // Both ends of a range count as inside, so an object centred at 15 fits ticks 1 and 2 of
        // spacing 10. The mark here leaves it to the tick asked for first.
        m_taken[i] = true;
        out.push_back(list[i]);
    }
    return 0;
}

SdkError AxSupRulerMarker::markShapesData(const MarkDataList& list, double dx, double dy) {
    for (const MarkData& data : list)
        if (SdkError e = markOneShapeData(data, dx, dy)) return e;
    return 0;
}

SdkError AxSupRulerMarker::markData() {
    const AxSupRulerCtrlData* ctrl = jobModeRecord<AxSupRulerCtrlData>(markCtrlData());
    if (ctrl == nullptr) return markerr::kBadExtParam;
    ExtAxisPar axisPar;
    if (SdkError e = RotaryAxis::find(tolmParam(), ctrl->axisId, axisPar)) return e;
    if (!std::isfinite(ctrl->minSpace)) {
        MARK_LOG(utils::kLogError).printf("ruler: tick spacing %g", double(ctrl->minSpace));
        return err::kIllegalParam;
    }
    const MarkDataList& list = markDataList();
    m_dataRect = getMarkDataRect(list);
    if (SdkError e = markDataStart()) return e;
    resetCurPenPar();
    const AxisSetting& setting = axisPar.setting;
    // Pulses per millimetre for a linear axis, pulses per degree otherwise: 3600 pulses a turn
    // make 10 a degree.
    const double perUnit = ctrl->rType == kLinear ? double(float(setting.pitchPulse) / setting.screwPitch)
                                                  : setting.pitchPulse / kDegreesPerTurn;
    resetTaken(list.size());

    RotaryAxis axis(m_control, axisPar);
    const bool ruled = ctrl->rType == kLinear || ctrl->rType == kRotary || ctrl->rType == kRotaryAcross;
    const bool centreX = !(ctrl->rType == kRotaryAcross && ctrl->mainDir != 0);
    for (int32_t i = 0; ruled && i < ctrl->tickCount && m_control->canMark(); ++i) {
        MarkDataList tick;
        getTickMarkData(ctrl, list, i, tick);
        if (isRedMark()) {
            // A preview shows the first tick again and again until it is stopped; the axis stays.
            MarkDataList preview;
            if (tolmParam().redParam.outlineType == 0) {
                MarkData frame;
                frame.units.emplace_back();
                generatePathFromRect(getMarkDataRect(tick), frame.units.back());
                frame.bound = frame.units.back().bound;
                preview.push_back(std::move(frame));
            } else {
                preview = tick;
            }
            if (SdkError e = previewUntilStopped([&] { return markShapesData(preview, 0, 0); })) return e;
            continue;
        }
        if (ctrl->rType == kLinear) {
            // The axis has already moved the part by i spacings, so the objects are shifted back
            // by as much: tick 3 at a spacing of 10 gets -30.
            if (SdkError e = markShapesData(tick, double(float(i) * -ctrl->minSpace), 0)) return e;
        } else {
            for (const MarkData& data : tick)
                if (SdkError e = markOneShapeData(data, centreX, !centreX)) return e;
        }
        // The target is a position counted from the start and not a step: 10, 20, 30 for a spacing
        // of 10. It is also sent after the last tick.
        if (SdkError e = axis.turnTo(float(i + 1) * ctrl->minSpace, perUnit)) return e;
    }
    finishPass(true);
    return axis.returnAtEnd(ctrl->bToZero, ctrl->bRedMarkToZero);
}
