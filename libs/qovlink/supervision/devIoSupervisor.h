// The input and output supervision of one device: the poll that turns its input word, output
// word and laser-state bits into safety states, stops, start and pause requests and events,
// with the state that makes the events change-driven and the start inputs edge-triggered.
// QovIOCtrl keeps one per device. Polls of one device are serialised by its own lock.
#pragma once

#include "param/boardParam.h"
#include "qovlink/qovIOCtrl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class MarkControl;
class QovClientProcess;
class QovParam;
class QovTolmParam;
class StopRelay;

class DevIoSupervisor {
public:
    // A press of the single-button input this long (ms) or longer starts marking; a shorter
    // one previews, pauses or resumes.
    static constexpr int64_t kLongPressMs = 2001;
    static constexpr int kButtonInputs = 32;  // the button is one of the inputs 0 to 31
    static constexpr int kWordBits = 64;

    // An input the supervision looks at: enabled, with a bit of the 64-bit input word.
    static bool isAssigned(const GpiPar& gpi) { return gpi.bEnable && gpi.index >= 0 && gpi.index < kWordBits; }
    // The input's bit (false for a number outside the word).
    static bool bitAt(uint64_t word, int32_t index) {
        return index >= 0 && index < kWordBits && ((word >> index) & 1u) != 0;
    }
    // Assigned and at its active level.
    static bool isActive(const GpiPar& gpi, uint64_t inputs) {
        return isAssigned(gpi) && bitAt(inputs, gpi.index) == gpi.bLevel;
    }

    // One poll of the device; now gives the monotonic clock in ms, and the relay stops the
    // other devices when the poll stops marking.
    void poll(const std::shared_ptr<QovDev>& dev, const QovIOCtrl::Clock& now, StopRelay& relay);

    // Edge-triggered inputs: true when the setting is active and either its bit was not at the
    // active level in the last complete poll or the setting changed since it was last seen, so
    // an input held active fires once (and once more after its setting changes).
    bool checkStartMark(uint64_t inputs, const QovTolmParam& param);
    bool checkStartRedLight(uint64_t inputs, const QovTolmParam& param);
    bool checkLaserReady(uint64_t inputs, const QovTolmParam& param);
    // The start input of a rotary or projection mode (11 to 14, 20) from parameter set 0;
    // false for every other mode.
    bool checkExtMark(uint64_t inputs, const QovParam& set0, int32_t markType);

private:
    struct Poll;

    void stopMarking(Poll& p);
    void switchBuzzer(Poll& p, bool on);
    // The steps of a poll, in order.
    bool reportLaserState(Poll& p);
    void superviseDoor(Poll& p);
    void superviseFocus(Poll& p);
    bool superviseFlame(Poll& p);  // whether the flame alarm is on
    void superviseFocusFailure(Poll& p);
    void singleButton(Poll& p, const QovIOCtrl::Clock& now);
    void superviseStop(Poll& p, bool flameAlarm);
    void supervisePause(Poll& p);
    void superviseStartInputs(Poll& p);
    void superviseLaserAlarm(Poll& p);
    void reportWords(Poll& p);

    void updateAlarmOutput(Poll& p, const std::optional<uint8_t>& laserState, bool on);
    bool edge(const GpiPar& setting, GpiPar& cache, uint64_t inputs) const;

    // Entries of the edge cache, one per edge-triggered input.
    enum Trigger { kStartMark, kStartRedLight, kLaserReady, kRotAngle, kRotDiv, kRotText, kRing, kProject, kTriggers };

    std::recursive_mutex m_mutex;
    bool m_polling = false;  // a poll runs (a nested poll from an event handler returns at once)

    // Input and output words of the last poll that reached its last step.
    uint64_t m_lastGpi = 0;
    uint64_t m_lastGpo = 0xFFFF;
    // Laser-state bits last reported with laserio_changed.
    uint8_t m_lastLaserIo = 0;
    // The laser alarm output at its last update: the laser-state bits (none when they were not
    // read), the expected pins and the output setting.
    std::optional<uint8_t> m_lastAlarmState;
    std::array<int8_t, kLaserAlarmPins> m_lastPins{-1, -1, -1, -1, -1, -1};
    GpoPar m_lastAlarmGpo;
    // Last seen setting of each edge-triggered input.
    std::array<GpiPar, kTriggers> m_triggerCache{};
    // Per button input: the clock reading when it was pressed; none while released.
    std::array<std::optional<int64_t>, kButtonInputs> m_pressStart{};
};
