// Arrays of small objects of two numbers (the points of a path, {"x": …, "y": …}) read
// straight from the tree: a long point list costs no node per point.
#pragma once

#include "utils/json.h"

#include <vector>

namespace utils {

// The two numbers under firstKey and secondKey of every element of array, in order, two per
// element. Fails as reading each element as an object and then each key would, with the
// first failure's code (an element that is no object: kJsonTypeMismatch; a missing key:
// kJsonKeyAbsent; a value that is no number: kJsonTypeMismatch); out is then unchanged.
SdkError readNumberPairs(const JsonArray& array, const char* firstKey, const char* secondKey, std::vector<double>& out);

// The same, handing each element's two numbers to store(context, index, first, second) as
// they are read, so that they go straight where the caller keeps them. On failure some
// elements may have been handed over already.
using NumberPairSink = void (*)(void* context, size_t index, double first, double second);
SdkError readNumberPairs(const JsonArray& array, const char* firstKey, const char* secondKey, NumberPairSink store,
                         void* context);

}  // namespace utils
