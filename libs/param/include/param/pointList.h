// Point lists of curve segments in a record: an array of {"x", "y"} objects. Reading is
// all or nothing and marks the path as new; writing stops at the first point that fails.
#pragma once

#include "param/seriObject.h"
#include "param/shapePath.h"

template <>
SdkError SeriArray::toContainer(PathF2d& out) const;
template <>
SdkError SeriArray::addContainer(const PathF2d& in);

namespace param_detail {
// A point stored as an object with "x" and "y" under key: assigned only when the object
// and both numbers read; the first failing step's code is returned.
SdkError readPoint(const SeriObject& obj, const char* key, PointF2d& p);
SdkError writePoint(SeriObject& obj, const char* key, const PointF2d& p);
}  // namespace param_detail
