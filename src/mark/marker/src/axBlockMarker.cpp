/*
 * Marks a design around a cylinder one unit path at a time. Every unit becomes a block of its own,
 * the blocks are sorted by their centre along the main direction, and for each one the axis turns
 * that centre under the scanner before the block is marked centred on the origin in that
 * direction. Axis, diameter and block count are checked before the pass starts.
 */
#include "mark/marker/axBlockMarker.h"

#include "mark/marker/markerHost.h"
#include "mark/marker/rotaryAxis.h"
#include "markLog.h"
#include "utils/geometryImpl.h"

#include <algorithm>

namespace {

constexpr const char* kLogSource = "axBlockMarker";

using utils::_impl::kPi;

double centreAlong(const RectF2d& r, int32_t mainDir) { return mainDir == 0 ? r.x + r.width / 2 : r.y + r.height / 2; }

}  // namespace

MarkDataList AxBlockMarker::unitBlocks(const MarkDataList& list, int32_t mainDir, bool headOn) {
    MarkDataList blocks;
    for (const MarkData& data : list)
        for (const UnitPath& unit : data.units) {
            // The unit's own bound goes along because sorting, turning and centring all measure
            // from it; an item without units gives no block.
            MarkData block;
            block.units.push_back(unit);
            block.bound = unit.bound;
            blocks.push_back(std::move(block));
        }
    std::sort(blocks.begin(), blocks.end(), [&](const MarkData& a, const MarkData& b) {
        const double ka = centreAlong(a.bound, mainDir), kb = centreAlong(b.bound, mainDir);
        return headOn ? ka > kb : ka < kb;
    });
    return blocks;
}

SdkError AxBlockMarker::markBlocks(const Settings& s) {
    ExtAxisPar axisPar;
    if (SdkError e = RotaryAxis::find(tolmParam(), s.axisId, axisPar)) return e;
    if (!positiveFinite(s.diameter)) {
        MARK_LOG(utils::kLogError).printf("diameter %g must be positive", double(s.diameter));
        return err::kIllegalParam;
    }
    // Counted before the copy, so an oversized job is refused before any block is built.
    const MarkDataList& list = markDataList();
    size_t units = 0;
    for (const MarkData& data : list) units += data.units.size();
    if (units > kMaxBlocks) {
        MARK_LOG(utils::kLogError).printf("%zu unit paths: more blocks than a pass holds", units);
        return err::kTooManyItems;
    }
    const MarkDataList blocks = unitBlocks(list, s.mainDir, s.headOn);
    m_dataRect = getMarkDataRect(blocks);
    if (SdkError e = markDataStart()) return e;
    resetCurPenPar();

    // Pulses per mm of surface: 3600 pulses a turn at diameter 10 give 3600 / 31.416, about 114.6.
    const double perMm = axisPar.setting.pitchPulse / (double(s.diameter) * kPi);
    const bool centreX = s.mainDir == 0;
    RotaryAxis axis(m_control, axisPar);
    for (size_t i = 0; i < blocks.size() && m_control->canMark(); ++i) {
        const MarkData& block = blocks[i];
        // Gaps add up with the index because turnTo moves by the difference between targets:
        // ascending centres 5 and 12 with a gap of 2 give 5 and 14, a second turn of 9 mm.
        const float target = float(double(float(i) * s.blockGap) + centreAlong(block.bound, s.mainDir));
        if (SdkError e = axis.turnTo(target, perMm)) return e;
        // A preview shows the first block again and again until it is stopped; outlined
        // previews trace the block's frame in its place.
        const MarkData& shown = isRedMark() ? previewOf(block) : block;
        if (SdkError e = markOrPreview([&] { return markOneShapeData(shown, centreX, !centreX); })) return e;
        m_control->sendCmdlist();
    }
    finishPass(true);
    return axis.returnAtEnd(s.toZero, s.redToZero);
}
