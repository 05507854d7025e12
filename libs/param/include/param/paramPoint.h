// The two-double point of the controller records (offsets, scales, positions) and its
// serialised form, an object with "x" then "y".
#pragma once

#include "param/seriObject.h"

struct ParamPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const ParamPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const ParamPoint& o) const { return !(*this == o); }
};

// Reads the object under key; out changes only when the object, "x" and "y" were all
// read, so a point is never half-changed. Returns the first failing code.
SdkError getPoint(const SeriObject& obj, const char* key, ParamPoint& out);
// Stores a fresh object with "x" then "y" under key.
SdkError setPoint(SeriObject& obj, const char* key, const ParamPoint& in);
