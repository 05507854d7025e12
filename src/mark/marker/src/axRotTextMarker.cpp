/*
 * Copies the axis settings of the job's record, with the gap compensation between blocks, into a
 * Settings and leaves the marking to markBlocks, while subDivMarkData splits the list through
 * unitBlocks by mainDir and bPathHeadOn.
 */
#include "mark/marker/axRotTextMarker.h"

#include "mark/markErrors.h"

MarkDataList AxRotTextMarker::subDivMarkData(const MarkDataList& list, const AxRotTextCtrlData& ctrl) {
    return unitBlocks(list, ctrl.mainDir, ctrl.bPathHeadOn);
}

SdkError AxRotTextMarker::markData() {
    const AxRotTextCtrlData* ctrl = jobModeRecord<AxRotTextCtrlData>(markCtrlData());
    if (ctrl == nullptr) return markerr::kBadExtParam;
    Settings s;
    s.axisId = ctrl->axisId;
    s.mainDir = ctrl->mainDir;
    s.diameter = ctrl->diameter;
    s.headOn = ctrl->bPathHeadOn;
    s.blockGap = ctrl->blockGapCompensate;
    s.toZero = ctrl->bToZero;
    s.redToZero = ctrl->bRedMarkToZero;
    return markBlocks(s);
}
