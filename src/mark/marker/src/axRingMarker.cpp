/*
 * Copies the axis settings of the job's record into a Settings and leaves the marking to
 * markBlocks, while subDivMarkData splits the list through unitBlocks by the same mainDir and
 * bPathHeadOn.
 */
#include "mark/marker/axRingMarker.h"

#include "mark/markErrors.h"

MarkDataList AxRingMarker::subDivMarkData(const MarkDataList& list, const AxRingCtrlData& ctrl) {
    return unitBlocks(list, ctrl.mainDir, ctrl.bPathHeadOn);
}

SdkError AxRingMarker::markData() {
    const AxRingCtrlData* ctrl = jobModeRecord<AxRingCtrlData>(markCtrlData());
    if (ctrl == nullptr) return markerr::kBadExtParam;
    Settings s;
    s.axisId = ctrl->axisId;
    s.mainDir = ctrl->mainDir;
    s.diameter = ctrl->diameter;
    s.headOn = ctrl->bPathHeadOn;
    s.toZero = ctrl->bToZero;
    s.redToZero = ctrl->bRedMarkToZero;
    return markBlocks(s);
}
