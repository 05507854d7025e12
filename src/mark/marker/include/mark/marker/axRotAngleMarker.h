// The marker of rotary angle marking (mark type 13): marks with the scanner, then turns an
// extension axis by a fixed angle, and again. rotType 1 marks one object per angle step, the
// axis turning by angleGap after each; rotType 2 marks the whole job at each of circleCount
// equal steps of one turn.
#pragma once

#include "mark/marker/staticDataMarker.h"

class AxRotAngleMarker : public StaticDataMarker {
public:
    static constexpr int32_t kObjectPerStep = 1;
    static constexpr int32_t kWholeJobPerStep = 2;

    AxRotAngleMarker() : StaticDataMarker(kMarkAxAngle) {}

    SdkError markData() override;
};
