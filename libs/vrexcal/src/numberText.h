// Number conversions of the text readers, always in the classic "C" locale whatever the process locale is:
// an application that selects a user locale must not turn "0.5" into 0.
#pragma once

#include <cstdint>
#include <string>

namespace vrexcal::numberText {

// Like atof: leading blanks skipped, stops at the first character that is not part of the number, 0 when
// there is no number.
double lenientDouble(const std::string& text);

// Like std::stoi / std::stof: leading blanks skipped, trailing text ignored. False, value unchanged, when
// the text does not start with a number or the number is out of range.
bool strictInt(const std::string& text, int32_t& value);
bool strictFloat(const std::string& text, float& value);

// Narrowing that gives the IEEE result (infinity beyond the float range) without relying on the
// compiler for out-of-range values.
float toFloat(double v);
// Truncation toward zero, saturated at the int32 range; NaN gives 0.
int32_t truncToInt(double v);

}  // namespace vrexcal::numberText
