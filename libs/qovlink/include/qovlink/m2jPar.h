// Settings of follow-up marking, where the scanner marks while up to four motion axes move the
// workpiece: method, scanner limits, path tolerances, the common motion limits and the axes.
// The SDK stores and copies them; the follow-up dialog edits the record of parameter set 0.
#pragma once

#include "param/seriObject.h"

#include <cstddef>
#include <cstdint>

// One motion axis.
struct MOAXPAR {
    static constexpr size_t kCorrectionPoints = 10;

    int8_t nAxId = 0;
    int8_t nLogicNo = 0;        // logical axis number
    bool bEnable = true;
    bool bReverse = false;
    double fMaxDist = 1000.0;   // stroke, mm
    double fMaxVel = 1000.0;    // mm/s
    double fMinVel = 1.0;       // start and stop speed, mm/s
    double fMaxAcc = 800.0;     // mm/s²
    double fMaxJac = 200.0;     // jerk, mm/s³
    int8_t nLimSignal = 0;      // level of the limit signals
    bool bLimZero = false;
    bool bLimLeft = false;
    bool bLimRight = false;
    bool bPartFollow = true;    // the workpiece follows the axis
    double fGalMarkLen = 0.0;   // coordinate correction: marking length, mm
    double fAxiMoveLen = 0.0;   //   moving length, mm
    double fGalAxiDist = 0.0;   //   end-point distance, mm
    double fPPMM = 1000.0;      // pulses per mm
    double fVelRun = 500.0;     // mm/s
    double fAccRun = 200.0;     // mm/s²
    double fMovDist = 50.0;     // manual move, mm
    int32_t reserved[2] = {0, 0};  // kept in memory only
    int32_t vUniPulse[kCorrectionPoints] = {};  // correction table: pulse counts
    double vUniDist[kCorrectionPoints] = {};    // correction table: distances, mm

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

struct M2JPar {
    static constexpr size_t kAxes = 4;

    bool bLog = true;
    uint32_t m2jType = 2;             // 0 no mark, 1 fixed mark, 2 follow mark, 3 scan mark
    double fPrecision = 0.001f;       // motion precision, mm (a single-precision value)
    double fDelayTime = 0.0;
    double fLeadLen = 0.0;            // mm
    double fGalvSize = 100.0;         // scanner field, mm
    double fGalMaxVel = 5000.0;       // scanner marking speed limit, mm/s
    double fGalMaxJumpVel = 6000.0;   // scanner jump speed limit, mm/s
    double fStepLen = 2.0;            // mm
    double fDccAngle = 10.0;          // turning angle that slows down, degrees
    double fTrajPrec = 0.05;          // trajectory precision, mm
    bool bAutoToZero = true;          // axes back to zero afterwards
    int8_t nMainDir = 0;
    int32_t nScanType = 0;            // 0 one-way, 1 bidirectional
    bool bFreqFollow = true;          // frequency follows the speed
    bool bPowerFollow = false;        // power follows the speed
    bool bScale = true;
    bool bTest = false;
    double fStripeWidth = 0.2f;       // strips the job is cut into, mm (a single-precision value)
    // Common motion limits of the enabled axes (see refreshCommonLimits).
    double fAccMax = 500.0;  // mm/s²
    double fJccMax = 500.0;  // mm/s³
    double fVelMax = 800.0;  // mm/s
    double fVelRun = 500.0;  // mm/s
    double fVelMin = 5.0;    // mm/s
    double fAccRun = 200.0;  // mm/s²
    double fTODist = 0.2;
    bool bJump = false;
    MOAXPAR arPar[kAxes];

    // Sets each common limit to the smallest value of the enabled axes (NaN values passed
    // over), or to the largest single-precision value when no axis is enabled. Copies keep the
    // limits they are given: only this call recomputes them.
    void refreshCommonLimits();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
