/*
 * Turns an axis in whole pulses and remembers the total sent, so that it can be brought back at
 * the end. turnTo converts a target position into pulses and leaves the sending to turn, which
 * keeps the fraction it could not send for the next turnTo. returnAtEnd comes after the turns and
 * either homes the axis or reverses the total. Pulses of successful moves are also booked in the
 * shared AxisPulseTable.
 */
#include "mark/marker/rotaryAxis.h"

#include "mark/markMath.h"
#include "mark/marker/axisPulseTable.h"
#include "mark/marker/markerHost.h"
#include "markLog.h"

#include "param/tolmParam.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLogSource = "rotaryAxis";

constexpr unsigned kReturnSettleUs = 1;

}  // namespace

bool positiveFinite(double value) { return std::isfinite(value) && value > 0; }

SdkError RotaryAxis::find(const TolmParam& board, int32_t axisId, ExtAxisPar& out) {
    const ExtAxisParArray& axes = board.axParArray;
    auto it = std::find_if(axes.begin(), axes.end(), [&](const ExtAxisPar& a) { return a.setting.axisId == axisId; });
    if (it == axes.end()) {
        MARK_LOG(utils::kLogError).printf("axisId %d not exists in axParArray", axisId);
        return err::kIllegalParam;
    }
    // Checked before out is written, so out changes only on success; returnPulses later divides by
    // pitchPulse.
    const AxisSetting& s = it->setting;
    if (s.pitchPulse <= 0 || !positiveFinite(s.screwPitch)) {
        MARK_LOG(utils::kLogError).printf("axis %d: pitch pulses %d and screw pitch %g must be positive", axisId,
                                          s.pitchPulse, double(s.screwPitch));
        return err::kIllegalParam;
    }
    out = *it;
    return 0;
}

SdkError RotaryAxis::turn(float q) {
    int32_t pulses = 0;
    if (!truncateToInt32(double(q), pulses)) {
        MARK_LOG(utils::kLogError).printf("axis %d: no pulse count for a turn of %g", m_axis.setting.axisId, double(q));
        return err::kIllegalParam;
    }
    if (m_control->sendAxisMovePulse(m_axis.setting, m_axis.runData, pulses) == 0) book(pulses);
    m_control->sendDelayTime(kTurnSettleUs);
    m_control->sendCmdlist();
    // With q = 10.7, 10 pulses go out and 0.7 is carried; a next step of 5.5 then becomes 6.2 and
    // sends 6, so truncation does not add up.
    m_carry = q - float(pulses);
    m_total += pulses;
    return 0;
}

SdkError RotaryAxis::turnTo(float target, double perUnit) {
    const float q = float(double(target - m_previous) * perUnit + double(m_carry));
    if (SdkError e = turn(q)) return e;
    // Set only after a successful turn, so a refused target leaves the position as it was.
    m_previous = target;
    return 0;
}

int64_t RotaryAxis::returnPulses() const {
    if (!m_axis.setting.bRotAxis) return -m_total;
    // Whole turns are skipped: a total of 2500 at 1000 pulses per turn returns by -500.
    return -int64_t(std::fmod(double(m_total), double(m_axis.setting.pitchPulse)));
}

SdkError RotaryAxis::returnAtEnd(bool toZero, bool redToZero) {
    const int64_t back = returnPulses();
    // Both return moves below take an int, so the range must be checked first.
    if (back < INT32_MIN || back > INT32_MAX) {
        MARK_LOG(utils::kLogError).printf("axis %d: a return of %lld pulses", m_axis.setting.axisId, (long long)back);
        return err::kIllegalParam;
    }
    if (m_control->isRedMark()) {
        // The red pass drives back only once marking has been stopped.
        if (!m_control->isMarkStop() || !redToZero) return 0;
        ExtAxisPar move = m_axis;
        move.mvMode = 0;
        const SdkError result = m_control->runAxisMovePulse(move, int(back));
        if (result == 0) book(back);
        return result;
    }
    if (!m_control->canMark() || !toZero) return 0;
    const bool homing = m_axis.setting.zeroEnable;
    const SdkError sent = homing ? m_control->sendAxisZero(m_axis.setting, m_axis.runData)
                                 : m_control->sendAxisMovePulse(m_axis.setting, m_axis.runData, int(back));
    m_control->sendDelayTime(kReturnSettleUs);
    m_control->sendCmdlist();
    m_control->waitForFinish();
    if (sent == 0 && !m_control->isSimulateMark()) {
        // After homing the table's position is set anew, as the distance travelled is not a pulse
        // count known here.
        if (homing) AxisPulseTable::instance().setHome(m_control, m_axis.setting.axisId);
        else book(back);
    }
    return 0;
}

// A simulated job moves nothing, so it books nothing.
void RotaryAxis::book(int64_t pulses) {
    if (!m_control->isSimulateMark()) AxisPulseTable::instance().add(m_control, m_axis.setting.axisId, pulses);
}
