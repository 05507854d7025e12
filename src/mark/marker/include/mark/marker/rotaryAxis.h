// The extension axis a rotary marker (division, ring, text, angle, ruler) turns during its job:
// found by id in the board's axis list and checked before anything moves, turned in whole
// pulses with the fraction carried into the next turn, and its pulses counted so that it can be
// turned back when the job ends. Every turn is also booked in the AxisPulseTable, which absolute
// axis items of later jobs measure from.
#pragma once

#include "param/axisParam.h"
#include "utils/sdkError.h"

#include <cstdint>

class MarkerHost;
struct TolmParam;

class RotaryAxis {
public:
    // Pause after each turn before the scanner marks (µs).
    static constexpr unsigned kTurnSettleUs = 10000;

    // The first axis of the board with the id. 0x210001 when there is none, or when its pulses
    // per turn or its screw pitch is not positive and finite: the card could not drive it.
    static SdkError find(const TolmParam& board, int32_t axisId, ExtAxisPar& out);

    RotaryAxis(MarkerHost* control, const ExtAxisPar& axis) : m_control(control), m_axis(axis) {}

    const ExtAxisPar& axis() const { return m_axis; }
    const AxisSetting& setting() const { return m_axis.setting; }

    // Sends the whole pulses of q, the settle delay and the command list, and carries the
    // fraction. 0x210001 when q has no pulse count (nothing is sent then); the card's answer to
    // the turn itself does not stop the job.
    SdkError turn(float q);
    float carry() const { return m_carry; }
    // Turns the target (along the surface, in the unit of perUnit) under the scanner:
    // q = (target - previous target) x perUnit + carry, in single precision.
    SdkError turnTo(float target, double perUnit);
    int64_t total() const { return m_total; }
    // The move back: minus the total, within one turn (floating-point remainder) on a rotary axis.
    int64_t returnPulses() const;

    // The end of a job. A stopped red-light preview turns back at once when redToZero (the
    // result is the move's); a marking job that can still mark homes the axis (when it has a home
    // search) or turns it back when toZero. 0 otherwise.
    SdkError returnAtEnd(bool toZero, bool redToZero);

private:
    void book(int64_t pulses);

    MarkerHost* m_control;
    ExtAxisPar m_axis;
    float m_previous = 0;
    float m_carry = 0;
    int64_t m_total = 0;
};

// Settings a marker divides by or steps with: refused (0x210001) unless positive and finite.
bool positiveFinite(double value);
