// Port assignments, red-light preview and board-wide marking settings of a controller
// board: small plain records of the controller configuration.
#pragma once

#include "param/paramPoint.h"
#include "param/seriObject.h"

#include <cstdint>

// One general-purpose output assignment. The marking control acts on it only when it is
// enabled and the index names a port it has.
struct GpoPar {
    bool bEnable = false;
    int32_t index = -1;  // port number from 0; -1 for none
    bool bLevel = false;
    uint32_t outTime = 100;
    int32_t delayMode = 1;
    uint32_t delayValue = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const GpoPar& o) const;
    bool operator!=(const GpoPar& o) const { return !(*this == o); }
};

// One general-purpose input assignment.
struct GpiPar {
    bool bEnable = false;
    int32_t index = -1;  // port number from 0; -1 for none
    bool bLevel = false;
    uint32_t fliterTime = 10;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const GpiPar& o) const;
    bool operator!=(const GpiPar& o) const { return !(*this == o); }
};

// The board's standard port assignments.
struct IOParam {
    GpoPar markEndGpo;
    GpoPar markingGpo;
    GpoPar markLightGpo;
    GpoPar redLightGpo;
    GpoPar redFocusGpo;
    GpiPar triggerMarkGpi;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const IOParam& o) const;
    bool operator!=(const IOParam& o) const { return !(*this == o); }
};

// Red aiming-light preview: what it traces and how it sits relative to the laser.
struct RedlightParam {
    int32_t outlineType = 0;  // 0 bounding rectangle of the graphics, 1 their contour lines
    ParamPoint focusOffset;
    ParamPoint offset;
    ParamPoint scale{1.0, 1.0};
    float speed = 3000.0f;
    bool bInnerSrc = false;  // use the board's own red-light source

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const RedlightParam& o) const;
    bool operator!=(const RedlightParam& o) const { return !(*this == o); }
};

// Where the head goes after marking.
enum AMPosMode : int32_t {
    kAmNoMove = 0,
    kAmCenter = 1,
    kAmLeftTop = 2,
    kAmRightTop = 3,
    kAmRightBottom = 4,
    kAmLeftBottom = 5,
    kAmSpecified = 6,  // afterMarkPos
};

// Board-wide marking settings.
struct MarkParam {
    float markLineMaxLen = 2.0f;
    AMPosMode afterMarkPosMode = kAmNoMove;
    ParamPoint afterMarkPos;
    float jumpNoCloseLaserDist = 0.02f;  // shorter jumps keep the laser on
    int32_t heartTime = 100;
    bool watchDogEnable = false;
    uint16_t watchDogTimes = 1000;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const MarkParam& o) const;
    bool operator!=(const MarkParam& o) const { return !(*this == o); }
};
