// Number conversions of the text readers in the classic locale, through the _l variants of the C library.
#include "numberText.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vrexcal::numberText {

namespace {

// Created once on the first call and kept for the life of the process, so a conversion costs no
// locale setup.
locale_t classicLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

double lenientDouble(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, classicLocale());
}

bool strictInt(const std::string& text, int32_t& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // The C library sets errno but never clears it, so a leftover ERANGE would reject a good
    // number.
    errno = 0;
    const long v = strtol_l(begin, &end, 10, classicLocale());
    // Where long has 64 bits, 2147483648 parses without ERANGE and only the comparison with
    // INT32_MAX rejects it.
    if (end == begin || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool strictFloat(const std::string& text, float& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float v = strtof_l(begin, &end, classicLocale());
    if (end == begin || errno == ERANGE) return false;
    value = v;
    return true;
}

float toFloat(double v) {
    // NaN fails both comparisons and stays NaN through the cast.
    if (v > FLT_MAX) return HUGE_VALF;
    if (v < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(v);
}

int32_t truncToInt(double v) {
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined.
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace vrexcal::numberText
