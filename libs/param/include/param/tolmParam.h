// The whole configuration of one controller board: laser source, galvo, marking settings,
// red light, ports, extension axes and fly-marking settings, as one plain value.
#pragma once

#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/extParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"
#include "param/seriObject.h"

#include <cstdint>

// Encoder and trigger settings for marking on the fly. Sent to the board by the command
// generation, never stored: the record keeps an empty object in its place.
struct FlyParam {
    bool trigBit = false;
    float trigOffset = 0.f;  // mm
    int32_t stopMode = 0;    // 0, 1 or 2
    float stopDist = 0.f;    // mm
    float stopTime = 0.f;
    int32_t startMode = 0;  // 0, 1 or 2
    float startDist = 0.f;  // mm
    float startTime = 0.f;
    int32_t encoderOn = 0;
    bool encoderFlagA[2] = {false, false};
    bool encoderFlagB[2] = {false, false};
    float encoderRes[2] = {0.f, 0.f};
    int32_t encoderIndex = 0;
    float refSpeed = 0.f;

    SdkError load(const SeriObject&) { return 0; }
    SdkError save(SeriObject&) const { return 0; }
    bool operator==(const FlyParam& o) const;
    bool operator!=(const FlyParam& o) const { return !(*this == o); }
};

struct TolmParam {
    LaserParam laserParam;
    GalvoParam galvoParam;
    MarkParam markParam;
    RedlightParam redParam;
    IOParam ioParam;
    ExtAxisParArray axParArray;  // two axes, numbered 0 and 1, unless loaded otherwise
    FlyParam flyParam;
    ExtParamProxy extParams;  // carried with the record, never stored by it

    TolmParam();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    // Compares the board settings; the extension holder is left out, as its records have
    // no equality of their own.
    bool operator==(const TolmParam& o) const;
    bool operator!=(const TolmParam& o) const { return !(*this == o); }
};
