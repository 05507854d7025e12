// What the SDK keeps beside a controller's board record: a pen library, per-source laser
// switches, the machine's port assignment, marking-run limits and the test move of an axis.
#pragma once

#include "param/boardParam.h"
#include "param/extParam.h"
#include "qovlink/qovPenParam.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Per-source switches, one record per laser source.
struct QovParamCO2 {
    bool bIsCheckLaserFeedbackSignal = true;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

struct QovParamYAG {
    bool bPulseWidthEnable = false;
    bool bIsCheckLaserFeedbackSignal = true;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Both frequency limits are plain values here: the struct does not compare them, so code that sets
// one has to keep fMinPWMFreq below fMaxPWMFreq itself. The defaults span 20 to 200.
struct QovParamFiber {
    float fMaxPWMFreq = 200.0f;  // kHz
    float fMinPWMFreq = 20.0f;
    int32_t laserType = 0;
    bool bPulseWidthEnable = false;
    bool bIsCheckLaserFeedbackSignal = true;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

struct QovParamMOPA {
    float fMaxPWMFreq = 200.0f;
    float fMinPWMFreq = 20.0f;
    bool bPulseWidthEnable = false;
    bool bIsCheckLaserFeedbackSignal = true;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

struct QovParamUV {
    bool bPulseWidthEnable = false;
    bool bIsCheckLaserFeedbackSignal = true;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Holds the records of all five sources side by side and by value, so editing one leaves the
// settings of the others as they were, and copying this struct copies them all.
struct QovLaserExtParam {
    QovParamCO2 co2;
    QovParamYAG yag;
    QovParamFiber fiber;
    QovParamMOPA mopa;
    QovParamUV uv;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// The machine's inputs and outputs as the SDK's supervision and marking front ends use them.
struct QovIOPortExtParam {
    // Sizes stopMarkGpi and stopMarkMsg together. The two arrays are matched by index alone, so an
    // input moved to another slot must take its message with it.
    static constexpr size_t kStopInputs = 8;

    QovIOPortExtParam();

    bool bOneKeyMode = false;
    bool bSignalPulseMode = true;
    bool bHardWareTrigger = false;
    GpiPar stopMarkGpi[kStopInputs];
    std::string stopMarkMsg[kStopInputs];  // shown when the matching stop input fires
    GpoPar stopMarkGpo;
    GpiPar doorGpi;
    GpiPar pauseMarkGpi;
    GpoPar laserPowerGpo;
    GpiPar startMarkGpi;
    GpiPar startRedlightGpi;
    GpiPar laserReadyGpi;
    GpoPar laserReadyGpo;
    GpoPar laserAlarmGpo;
    // QovCivilCtrlData::fromParamSets copies this output from set 0 as the dual-light output and
    // derives the switch delay from its delayValue, capped at the int32_t maximum: 3000000000
    // becomes 2147483647.
    GpoPar laserSourceGpo;
    GpoPar fcous1Gpo;
    GpiPar fcousGpi;
    GpoPar buzzerGpo;
    GpiPar flameGpi;
    GpiPar fcousFailGpi;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Limits of a marking run.
struct QovMarkCtrlParam {
    int32_t startMarkDelayTime = 0;
    int32_t endMarkDelayTime = 0;
    int32_t totalMarkTime = 0;
    int32_t totalMarkCount = 0;
    bool bForbidMarkAfterNums = false;
    bool bAutoProtectFile = false;
    int32_t galvMaxSpeed = 5000;
    int32_t galvMinSpeed = 1;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Test move of an extension axis.
struct QovAxisExtParam {
    bool bEnableTest = false;
    int8_t moveType = 0;
    // A whole number, so a fraction of the unit cannot be held.
    int32_t nTestMoveDist = 10;
    bool bReverse = false;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Held by value in QovTolmParam, whose syncExtParam hands a copy to the board record. Edits made
// here afterwards do not reach that copy until syncExtParam runs again.
class QovTolmExtParam : public ExtParam {
public:
    bool bUseDefaultPen = false;
    double calTagSize = 4.0;
    bool bLaserState = false;
    QovPenArray penParsLibrary{1};
    QovLaserExtParam laserExtPara;
    QovIOPortExtParam IOExtPara;
    QovMarkCtrlParam markCtrlPara;
    QovAxisExtParam axisExtPara;

    // Lets code that knows only an ExtParam copy the full record. The caller owns the returned
    // object. A class derived from this one needs its own clone, or its copies would lose the
    // added members.
    QovTolmExtParam* clone() const override { return new QovTolmExtParam(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    // A member template cannot be virtual, so load and save are the overrides through which a
    // holder of an ExtParam reaches this record's storage.
    template <class Io>
    SdkError fields(Io& io);
};
