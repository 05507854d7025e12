// What ring marking (mark type 14) and rotary text marking (mark type 12) share: the mark data
// cut into blocks of one unit path each, ordered along the circumference, and for each block a
// turn of the rotary axis that brings the block's centre under the scanner, which marks the
// block centred. Nothing is clipped: every unit path is marked whole.
#pragma once

#include "mark/marker/staticDataMarker.h"

#include <cstddef>

class AxBlockMarker : public StaticDataMarker {
public:
    // Blocks one pass may hold; a job of more unit paths is refused.
    static constexpr size_t kMaxBlocks = 10000000;

    // One block per unit path of each item, in list order, then ordered by the centre of the
    // block's bound along the main direction (x when mainDir is 0, else y), ascending, or
    // descending when headOn. Blocks have no info: they are marked as plain path data.
    static MarkDataList unitBlocks(const MarkDataList& list, int32_t mainDir, bool headOn);

protected:
    struct Settings {
        int32_t axisId = 0;
        int32_t mainDir = 0;
        float diameter = 0;
        bool headOn = false;
        float blockGap = 0;  // mm added to the turn per block index
        bool toZero = false;
        bool redToZero = false;
    };

    explicit AxBlockMarker(int markType) : StaticDataMarker(markType) {}

    // The pass: 0x210001 (nothing sent) for a missing axis or a diameter that is not positive
    // and finite, 0x250001 for more than kMaxBlocks blocks; a marking failure ends it at once.
    SdkError markBlocks(const Settings& settings);
};
