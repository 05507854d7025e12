// Telling two version texts apart part by part, where parts that differ only in leading zeros
// are the same.
#pragma once

#include <QString>

namespace ternvale {

// The decimal form of `text` when the whole of it is a base-10 integer (an optional sign and
// digits; "007" gives "7", "-0" gives "0"); any other text, the empty one included, unchanged.
QString removeLeadingZeros(const QString& text);

// Splits both at "." (empty parts kept) and compares them position by position up to the
// longer list, each part without its leading zeros and a missing part as "0": true at the first
// position whose parts differ as texts, false when all agree ("1.02" and "1.2.0" agree).
bool areVersionsDifferent(const QString& a, const QString& b);

}  // namespace ternvale
