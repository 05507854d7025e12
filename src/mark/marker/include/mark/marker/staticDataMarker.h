// The data marker of a scanner that stands still (mark types 1 to 4), and the base of the
// extension-axis and projection markers: the plain walk of the mark data, framed for an offline
// job by the document index at its start and the trigger wait at its end.
#pragma once

#include "mark/marker/dataMarker.h"

class StaticDataMarker : public DataMarker {
public:
    explicit StaticDataMarker(int markType) : DataMarker(markType) {}

    SdkError markDataStart() override;
    SdkError markDataEnd() override;

    using DataMarker::markOneShapeData;
    // The item centred on the origin along the chosen axes (its bound's centre moved there).
    SdkError markOneShapeData(const MarkData& data, bool centreX, bool centreY);
};
