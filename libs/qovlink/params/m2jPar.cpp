// Storage of the follow-up marking settings and the common limits of their axes.
#include "qovlink/m2jPar.h"

#include "qovRecordIo.h"

#include <cmath>
#include <limits>
#include <type_traits>

// The dialogs pass the record by value and copy it as one block.
static_assert(std::is_trivially_copyable_v<M2JPar>);

// The quoted keys are the stored names: changing one makes existing files lose that value on
// reading, while the member itself can be renamed freely. A member left out of this list is not
// stored.
template <class Io>
SdkError MOAXPAR::fields(Io& io) {
    SERI_KEY(io.value("nAxId", nAxId));
    SERI_KEY(io.value("nLogicNo", nLogicNo));
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("bReverse", bReverse));
    SERI_KEY(io.value("fMaxDist", fMaxDist));
    SERI_KEY(io.value("fMaxVel", fMaxVel));
    SERI_KEY(io.value("fMinVel", fMinVel));
    SERI_KEY(io.value("fMaxAcc", fMaxAcc));
    SERI_KEY(io.value("fMaxJac", fMaxJac));
    SERI_KEY(io.value("nLimSignal", nLimSignal));
    SERI_KEY(io.value("bLimZero", bLimZero));
    SERI_KEY(io.value("bLimLeft", bLimLeft));
    SERI_KEY(io.value("bLimRight", bLimRight));
    SERI_KEY(io.value("bPartFollow", bPartFollow));
    SERI_KEY(io.value("fGalMarkLen", fGalMarkLen));
    SERI_KEY(io.value("fAxiMoveLen", fAxiMoveLen));
    SERI_KEY(io.value("fGalAxiDist", fGalAxiDist));
    SERI_KEY(io.value("fPPMM", fPPMM));
    SERI_KEY(io.value("fVelRun", fVelRun));
    SERI_KEY(io.value("fAccRun", fAccRun));
    SERI_KEY(io.value("fMovDist", fMovDist));
    // MOAXPAR is an element of M2JPar::arPar, so the trivially-copyable check above covers it too:
    // these tables cannot become vectors.
    SERI_KEY(io.array("vUniPulse", vUniPulse));
    SERI_KEY(io.array("vUniDist", vUniDist));
    return 0;
}
QOV_RECORD_IO(MOAXPAR)

void M2JPar::refreshCommonLimits() {
    // Limit of the record, and the axis value that may lower it.
    struct Limit {
        // Pointers to members let one loop serve every pair. A new common limit needs only a row
        // in the table, provided both members are double.
        double M2JPar::*common;
        double MOAXPAR::*axis;
    };
    static constexpr Limit kLimits[] = {
        {&M2JPar::fAccMax, &MOAXPAR::fMaxAcc}, {&M2JPar::fJccMax, &MOAXPAR::fMaxJac},
        {&M2JPar::fVelMax, &MOAXPAR::fMaxVel}, {&M2JPar::fVelRun, &MOAXPAR::fVelRun},
        {&M2JPar::fVelMin, &MOAXPAR::fMinVel}, {&M2JPar::fAccRun, &MOAXPAR::fAccRun},
    };
    for (const Limit& limit : kLimits) {
        // Stays the result when no enabled axis supplies a smaller number, so with all axes
        // disabled each common limit becomes the largest float, which still fits where the value
        // is narrowed to float.
        double lowest = std::numeric_limits<float>::max();
        for (const MOAXPAR& axis : arPar) {
            const double v = axis.*limit.axis;
            // With enabled axes at 800 and 500 and a disabled one at 100, the result is 500. An
            // enabled axis holding 0 pulls the limit down to 0. The minimum is taken for fVelMin
            // as well: 5 and 8 give 5.
            if (axis.bEnable && !std::isnan(v) && v < lowest) lowest = v;
        }
        // Overwrites the earlier value without comparing it, so a common limit set by hand does
        // not survive a refresh.
        this->*limit.common = lowest;
    }
}

template <class Io>
SdkError M2JPar::fields(Io& io) {
    SERI_KEY(io.value("bLog", bLog));
    SERI_KEY(io.value("m2jType", m2jType));
    SERI_KEY(io.value("fPrecision", fPrecision));
    SERI_KEY(io.value("fDelayTime", fDelayTime));
    SERI_KEY(io.value("fLeadLen", fLeadLen));
    SERI_KEY(io.value("fGalvSize", fGalvSize));
    SERI_KEY(io.value("fGalMaxVel", fGalMaxVel));
    SERI_KEY(io.value("fGalMaxJumpVel", fGalMaxJumpVel));
    SERI_KEY(io.value("fStepLen", fStepLen));
    SERI_KEY(io.value("fDccAngle", fDccAngle));
    SERI_KEY(io.value("fTrajPrec", fTrajPrec));
    SERI_KEY(io.value("bAutoToZero", bAutoToZero));
    SERI_KEY(io.value("nMainDir", nMainDir));
    SERI_KEY(io.value("nScanType", nScanType));
    SERI_KEY(io.value("bFreqFollow", bFreqFollow));
    SERI_KEY(io.value("bPowerFollow", bPowerFollow));
    SERI_KEY(io.value("bScale", bScale));
    SERI_KEY(io.value("bTest", bTest));
    SERI_KEY(io.value("fStripeWidth", fStripeWidth));
    // The six common limits are stored as they stand and not recomputed here. After axis values
    // change, refreshCommonLimits has to run before saving for the two to agree.
    SERI_KEY(io.value("fAccMax", fAccMax));
    SERI_KEY(io.value("fJccMax", fJccMax));
    SERI_KEY(io.value("fVelMax", fVelMax));
    SERI_KEY(io.value("fVelRun", fVelRun));
    SERI_KEY(io.value("fVelMin", fVelMin));
    SERI_KEY(io.value("fAccRun", fAccRun));
    SERI_KEY(io.value("fTODist", fTODist));
    SERI_KEY(io.value("bJump", bJump));
    SERI_KEY(io.array("arPar", arPar));
    return 0;
}
QOV_RECORD_IO(M2JPar)
