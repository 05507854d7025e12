// The marker of rotary division (mark type 11): content longer than the scanner field, around a
// cylinder on a rotary axis. The data's bounding rectangle is cut into blocks along one
// direction; for each block the axis turns its centre under the scanner, which marks, centred,
// what lies in the block. Lines are clipped at the block borders, so a stroke that crosses a
// border is marked partly with one block and partly with the next.
#pragma once

#include "mark/marker/staticDataMarker.h"

#include <cstddef>
#include <vector>

class AxDivMarker : public StaticDataMarker {
public:
    // Blocks one pass may cut; a division that needs more is refused.
    static constexpr size_t kMaxBlocks = 10000000;

    AxDivMarker() : StaticDataMarker(kMarkAxDiv) {}

    SdkError markData() override;

    // 0 when the division can be cut: the diameter and the step lengths it uses are positive
    // and finite (0x210001 otherwise, as is a rectangle without a finite size) and it needs no
    // more than kMaxBlocks blocks (0x250001).
    static SdkError checkDivision(const AxDivCtrlData& ctrl, const RectF2d& dataRect);
    // The blocks, in marking order: along X from the left (mainDir 0), else along Y from the top.
    static std::vector<RectF2d> calDivBlock(const AxDivCtrlData& ctrl, const RectF2d& dataRect);
    // Marks the part of every item that lies in the block, the block's centre brought to the
    // field centre along the division and the pass's offset applied across it.
    SdkError markBlockData(const AxDivCtrlData& ctrl, const MarkDataList& list, const RectF2d& block);

    // Clipping to a block; they always return true.
    static bool getPathInBlk(const UnitPath& unit, const RectF2d& block, UnitPath& out);
    static bool getPointsInBlk(const PathData& path, const RectF2d& block, PathData& out);
    static bool getLinesInBlk(const PathData& path, const RectF2d& block, std::vector<PathData>& out);

    float dislocOffset() const { return m_dislocOffset; }

private:
    float m_dislocOffset = 0;  // mm across the division, for the block being marked
};
