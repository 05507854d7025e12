// Settings of the marking modes that move an extension axis while the scanner marks, as a
// parameter set keeps them: each mode's control record of the parameter library with the
// SDK's run settings beside it, and the axes of the rotary-move variants and the Z axis.
//
// A mode record handed to a marking request goes through ExtParam::clone, which the SDK records
// do not override: the marking side receives the library record only. The run settings stay
// with the caller, who copies markCount, bContinuousMark and bSelectMark into the request.
#pragma once

#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/markCtrlData.h"

#include <cstdint>

// The SDK's run settings of a mode, kept beside its library record.
struct QovMarkRunSettings {
    uint32_t markCount = 1;        // pieces of a run
    bool bContinuousMark = false;
    bool bSelectMark = false;      // selected objects only
    bool bInportMark = false;      // a run starts on the input markGpi
    GpiPar markGpi;
};

// Rotary division marking (mark type 11).
class QovRotDivCtrlData : public AxDivCtrlData, public QovMarkRunSettings {
public:
    float moveStep = 10.0f;  // jog step of the axis

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Rotary text marking (mark type 12).
class QovRotTextCtrlData : public AxRotTextCtrlData, public QovMarkRunSettings {
public:
    float moveStep = 10.0f;

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Rotary angle marking (mark type 13).
class QovRotAngleCtrlData : public AxAngleCtrlData, public QovMarkRunSettings {
public:
    float moveStep = 10.0f;

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Ring marking (mark type 14). The ring's own sizes are kept for the dialogs; the ring marker
// works from the library record alone.
class QovRingCtrlData : public AxRingCtrlData, public QovMarkRunSettings {
public:
    float moveStep = 10.0f;
    float ringThick = 4.0f;
    float ringAxisrLen = 85.0f;
    float ringAngle = 0.0f;
    bool bRingInner = false;

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Projection marking (mark type 20); no axis jog.
class QovProjectCtrlData : public ProjectCtrlData, public QovMarkRunSettings {
public:
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Ruler marking (mark type 15): the library record's keys only.
class QovSupRulerCtrlData : public AxSupRulerCtrlData {
public:
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
};

// Rotary move marking (mark type 16), also for the roller and clamp machines: the library
// record's keys only.
class QovRotMoveCtrlData : public AxRotMoveCtrlData {
public:
    float fWidthFactor = 1.0f;  // width extension of the cart; kept in memory only

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
};

struct QovExtMarkerParam {
    QovRotAngleCtrlData rotAnglePar;
    QovRotDivCtrlData rotDivPar;
    QovRotTextCtrlData rotTextPar;
    QovProjectCtrlData projectPar;
    QovRingCtrlData ringPar;
    QovSupRulerCtrlData supRulerPar;
    ExtAxisPar rotMoveParExt;  // axis of the rotary-move machine
    QovRotMoveCtrlData rotMovePar;
    ExtAxisPar rollerParExt;   // axis of the roller machine
    QovRotMoveCtrlData rollerPar;
    ExtAxisPar clampParExt;    // axis of the clamp machine
    QovRotMoveCtrlData clampPar;
    ExtAxisPar axisZParExt;    // Z axis

    // One nested object per member; stored in an order of its own (see fields).
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
