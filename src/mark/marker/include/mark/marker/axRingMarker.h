// The marker of ring marking (mark type 14): around the surface of a ring on a rotary axis,
// unit path by unit path, each turned under the scanner and marked centred.
#pragma once

#include "mark/marker/axBlockMarker.h"

class AxRingMarker : public AxBlockMarker {
public:
    AxRingMarker() : AxBlockMarker(kMarkAxRing) {}

    SdkError markData() override;
    static MarkDataList subDivMarkData(const MarkDataList& list, const AxRingCtrlData& ctrl);
};
