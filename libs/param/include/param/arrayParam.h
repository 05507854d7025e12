// Object-array settings: a rectangular array (rows and columns with spacings, a fill direction
// and pattern) or a circular one (copies on a circle), as the array operation hands them on.
#pragma once

#include "param/seriObject.h"

#include <cstdint>

// Starts from its built-in values, then from the stored default "14RectArrayParam".
struct RectArrayParam {
    // Bits of flags. Fill direction: bit 0 start on the right, bit 1 start at the bottom,
    // bit 2 columns first. Bits 5 to 7 carry nothing.
    static constexpr uint8_t kFillDirectionMask = 0x07;
    static constexpr uint8_t kDualBit = 0x08;            // both directions
    static constexpr uint8_t kCenterDistanceBit = 0x10;  // distances between centres, not gaps

    uint8_t flags = 0;
    uint8_t rowCount = 2;  // copies along X
    uint8_t colCount = 2;  // copies along Y
    double rowDistIncrease = 10.0;
    double colDistIncrease = 10.0;

    RectArrayParam();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

struct CircularArrayParam {
    uint16_t count = 1;
    double radius = 10.0;  // mm
    bool clockwise = false;
    double startAngle = 90.0;     // degrees, first copy
    double angleIncrease = 30.0;  // degrees between neighbours

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

enum ArrayType : uint8_t {
    kArrayRect = 0,
    kArrayCircular = 1,
};

// Both settings are kept and stored, whichever type applies.
struct ArrayParam {
    bool enabled = false;
    ArrayType type = kArrayRect;
    bool disableSeriChange = false;  // the copies do not advance their variable data
    RectArrayParam rect;
    CircularArrayParam circular;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
