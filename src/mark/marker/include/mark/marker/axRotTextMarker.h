// The marker of rotary text marking (mark type 12): text or other content wrapped around a
// cylinder, one block per unit path (for text one per character), each turned under the scanner
// and marked centred; blockGapCompensate widens the turn per block index.
#pragma once

#include "mark/marker/axBlockMarker.h"

class AxRotTextMarker : public AxBlockMarker {
public:
    AxRotTextMarker() : AxBlockMarker(kMarkAxRotText) {}

    SdkError markData() override;
    static MarkDataList subDivMarkData(const MarkDataList& list, const AxRotTextCtrlData& ctrl);
};
