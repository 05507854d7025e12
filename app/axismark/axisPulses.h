// Pulse counts of the extension-axis moves. Every count is computed in single precision and
// truncated toward zero, as the controller's own jog arithmetic does; a divisor of zero (no
// pulses per revolution, no travel per revolution, no diameter) has no count.
#pragma once

#include <optional>

namespace axismark {

// Jog of a rotary axis by `degrees`: pulsesPerRev * degrees / 360, negative for a left jog.
int jogPulses(int pulsesPerRev, float degrees, bool left);

// Test move of the axis page. unit: 0 millimetres (travel per revolution screwPitch), 1 pulses,
// any other value degrees of the axis; millimetres and degrees turn the motor gearRatio times
// per revolution of the axis. Empty when millimetres are asked of a screw pitch of zero.
std::optional<int> testMovePulses(int unit, int distance, int pulsesPerRev, float screwPitch, float gearRatio,
                                  bool reverse);

// Manual jog of a distance in millimetres, along the surface of a workpiece of `diameter` when
// circumference is set, else along the axis (travel per revolution screwPitch). Empty when the
// divisor is zero.
std::optional<int> manualJogPulses(float distance, int pulsesPerRev, float screwPitch, bool circumference,
                                   float diameter, bool reverse);

}  // namespace axismark
