// Rotary division: the block table, the clipping of paths and dots to a block, and the pass
// that turns each block under the scanner. Block borders get a tolerance of 1e-4 mm so that a
// dot on a border is marked with both blocks and no sliver of a line is lost between them.
#include "mark/marker/axDivMarker.h"

#include "mark/markErrors.h"
#include "mark/marker/markerHost.h"
#include "mark/marker/rotaryAxis.h"
#include "markLog.h"

#include "param/calcUtil.h"
#include "utils/geometryImpl.h"

#include <cmath>

namespace {

constexpr const char* kLogSource = "axDivMarker";

using utils::_impl::kPi;
constexpr double kEdge = 1e-4;       // tolerance of the outer block edges and of the inside test
constexpr double kInnerEdge = 1e-5;  // a middle block's far edge is pulled in by this

// Strict comparisons on a block grown by kEdge on each side. Blocks of 0 to 30 and 30 to 60 mm
// both take a dot at 30.00005, and a NaN coordinate is inside nothing.
bool inside(const MPointF2d& p, const RectF2d& b) {
    return b.x - kEdge < p.x && p.x < b.x + b.width + kEdge && b.y - kEdge < p.y && p.y < b.y + b.height + kEdge;
}

bool agree(const MPointF2d& p, const PointF2d& q) { return std::fabs(p.x - q.x) < kEdge && std::fabs(p.y - q.y) < kEdge; }

// mainDir 0 cuts the data along x, any other value along y; calDivBlock and markBlockData test it
// the same way.
double divisionLength(const AxDivCtrlData& ctrl, const RectF2d& rect) {
    return ctrl.mainDir == 0 ? rect.width : rect.height;
}

// The block lengths in order; sums run in single precision.
std::vector<float> blockLengths(const AxDivCtrlData& ctrl, float length) {
    // The limit lies kEdge short of the end, so a step that ends on the data's edge is left to the
    // rest. With 90 mm in steps of 30 the third sum, 90, is not below 89.9999, which gives 30, 30,
    // 30 and no empty fourth block.
    const float limit = float(double(length) - kEdge);
    std::vector<float> out;
    float sum = 0;
    // Without bDivMark the blocks are equal: 100 mm in steps of 30 gives 30, 30, 30 and a rest of
    // 10.
    if (!ctrl.bDivMark) {
        const float step = ctrl.stepLen;
        if (positiveFinite(step))
            while (out.size() < AxDivMarker::kMaxBlocks && sum + step < limit) {
                sum += step;
                out.push_back(step);
            }
        out.push_back(length - sum);  // the rest; the whole length when not even one step fits
        return out;
    }
    if (ctrl.vDivStep.empty()) {
        if (length > 0) out.push_back(length);
        return out;
    }
    // Custom steps are taken in order until one would reach the end; that step and those after it
    // give way to the rest. Steps 20 and 50 give 20, 50, 30 on 100 mm, but 20, 40 on 60 mm.
    for (float step : ctrl.vDivStep) {
        if (!(sum + step < limit) || out.size() >= AxDivMarker::kMaxBlocks) break;
        sum += step;
        out.push_back(step);
    }
    if (length > sum) out.push_back(length - sum);
    return out;
}

}  // namespace

// markData calls this before markDataStart, so a bad setting ends the job before any output is
// switched. The diameter must be positive because markData divides by it.
SdkError AxDivMarker::checkDivision(const AxDivCtrlData& ctrl, const RectF2d& dataRect) {
    if (!positiveFinite(ctrl.diameter) || !std::isfinite(dataRect.width) || !std::isfinite(dataRect.height)) {
        MARK_LOG(utils::kLogError).printf("division: diameter %g, data %g x %g", double(ctrl.diameter),
                                          dataRect.width, dataRect.height);
        return err::kIllegalParam;
    }
    const double length = divisionLength(ctrl, dataRect);
    if (!ctrl.bDivMark) {
        if (!positiveFinite(ctrl.stepLen)) {
            MARK_LOG(utils::kLogError).printf("division: step length %g", double(ctrl.stepLen));
            return err::kIllegalParam;
        }
        // Bounds the block count before calDivBlock builds the table; the step is known to be
        // positive here, so the division is defined.
        if (length / double(ctrl.stepLen) > double(kMaxBlocks)) {
            MARK_LOG(utils::kLogError).printf("division: %g mm in steps of %g mm", length, double(ctrl.stepLen));
            return err::kTooManyItems;
        }
        return 0;
    }
    for (float step : ctrl.vDivStep) {
        if (!positiveFinite(step)) {
            MARK_LOG(utils::kLogError).printf("division: custom step length %g", double(step));
            return err::kIllegalParam;
        }
    }
    // The one more is the rest that blockLengths may add behind the custom steps.
    if (ctrl.vDivStep.size() + 1 > kMaxBlocks) return err::kTooManyItems;
    return 0;
}

// Lays the lengths end to end and adjusts the borders. Lengths 30, 30, 40 from x = 0 give blocks
// from -0.0001 to 30, from 30 to 59.99999 and from 60 to 100.0001. Across the division every block
// is kEdge larger on both sides.
std::vector<RectF2d> AxDivMarker::calDivBlock(const AxDivCtrlData& ctrl, const RectF2d& dataRect) {
    const std::vector<float> lengths = blockLengths(ctrl, float(divisionLength(ctrl, dataRect)));
    const double x = dataRect.x, y = dataRect.y, w = dataRect.width, h = dataRect.height;
    std::vector<RectF2d> blocks;
    blocks.reserve(lengths.size());
    double before = 0;  // c: the lengths of the blocks before
    for (size_t i = 0; i < lengths.size(); ++i) {
        const double s = lengths[i];
        const bool first = i == 0;
        // A lone block counts as the first and not as the last.
        const bool last = !first && i + 1 == lengths.size();
        if (ctrl.mainDir == 0) {
            double left = x + before, width = s;
            if (first) {
                left -= kEdge;
                width += kEdge;
            } else if (last) {
                width += kEdge;
            } else {
                width -= kInnerEdge;
            }
            blocks.emplace_back(left, y - kEdge, width, h + 2 * kEdge);
        } else {
            // In this direction the blocks run downwards from the upper edge y + h, so the first
            // has its tolerance on top and the last at the bottom. With y = 0, h = 100 and a first
            // length of 30 its bottom is 70.
            double bottom = y + h - before - s, height = s;
            if (first) {
                height += kEdge;
            } else if (last) {
                bottom -= kEdge;
                height += kEdge;
            } else {
                bottom += kInnerEdge;
                height -= kInnerEdge;
            }
            blocks.emplace_back(x - kEdge, bottom, w + 2 * kEdge, height);
        }
        before += s;
    }
    return blocks;
}

// Checks the record, the axis and the division, then for each block turns the axis to its centre
// and marks what lies in it. A stop ends the loop between blocks and still reaches finishPass and
// the return of the axis.
SdkError AxDivMarker::markData() {
    const AxDivCtrlData* ctrl = jobModeRecord<AxDivCtrlData>(markCtrlData());
    if (ctrl == nullptr) return markerr::kBadExtParam;
    ExtAxisPar axisPar;
    if (SdkError e = RotaryAxis::find(tolmParam(), ctrl->axisId, axisPar)) return e;
    const MarkDataList& list = markDataList();
    m_dataRect = getMarkDataRect(list);
    if (SdkError e = checkDivision(*ctrl, m_dataRect)) return e;
    if (SdkError e = markDataStart()) return e;
    // Forgets the current pen, so the first path sends its pen even if the job before ended with
    // the same one.
    resetCurPenPar();

    const std::vector<RectF2d> blocks = calDivBlock(*ctrl, m_dataRect);
    // Pulses for one millimetre on the circumference: 3200 pulses a turn on a diameter of 50 mm,
    // about 157.08 mm round, make about 20.37.
    const double perMm = axisPar.setting.pitchPulse / (double(ctrl->diameter) * kPi);
    RotaryAxis axis(m_control, axisPar);
    for (size_t i = 0; i < blocks.size() && m_control->canMark(); ++i) {
        const RectF2d& block = blocks[i];
        const double centre = ctrl->mainDir == 0 ? block.x + block.width / 2 : block.y + block.height / 2;
        // The gap compensation grows with the index: at 0.1 mm the blocks 0, 1 and 2 are aimed 0,
        // 0.1 and 0.2 mm past their centres.
        const float target = float(centre + double(float(i) * ctrl->blockGapCompensate));
        if (SdkError e = axis.turnTo(target, perMm)) return e;
        // Must be set before markBlockData, which reads it as the shift across the division; it
        // grows with the index like the gap.
        m_dislocOffset = float(i) * ctrl->dislocCompensate;
        // A preview shows the first block again and again until it is stopped.
        if (SdkError e = markOrPreview([&] { return markBlockData(*ctrl, list, block); })) return e;
        m_control->sendCmdlist();
    }
    finishPass(true);
    axis.returnAtEnd(ctrl->bToZero, ctrl->bRedMarkToZero);  // its result does not change the job's
    return 0;
}

SdkError AxDivMarker::markBlockData(const AxDivCtrlData& ctrl, const MarkDataList& list, const RectF2d& block) {
    const bool frameOnly = isRedMark() && tolmParam().redParam.outlineType == 0;
    // Along the division the block's centre moves to 0, since the axis has turned it there; across
    // it only the dislocation offset applies. A block from 30 to 60 mm is shifted by -45.
    const double dx = ctrl.mainDir == 0 ? -(block.x + block.width / 2) : double(m_dislocOffset);
    const double dy = ctrl.mainDir == 0 ? double(m_dislocOffset) : -(block.y + block.height / 2);
    for (const MarkData& data : list) {
        if (!m_control->canMark()) break;
        MarkData piece;
        if (frameOnly) {
            UnitPath frame;
            generatePathFromRect(block, frame);
            piece.units.push_back(std::move(frame));
        } else {
            for (const UnitPath& unit : data.units) {
                UnitPath clipped;
                getPathInBlk(unit, block, clipped);
                if (!clipped.paths.empty()) piece.units.push_back(std::move(clipped));
            }
            // markPathData recognises a picture by this record; a frame goes without it and is
            // marked as plain lines.
            piece.info = data.info;
        }
        // An object with nothing in this block is passed over, which also spares the end delay
        // that markPathData sends on each call.
        if (piece.units.empty()) continue;
        // A simulation keeps the job's own coordinates, so the blocks stay side by side.
        if (!isSimulateMark()) {
            for (UnitPath& unit : piece.units)
                for (PathData& path : unit.paths)
                    for (MPointF2d& p : path.points) {
                        p.x += dx;
                        p.y += dy;
                    }
        }
        if (SdkError e = markPathData(piece)) return e;
    }
    return 0;
}

bool AxDivMarker::getPathInBlk(const UnitPath& unit, const RectF2d& block, UnitPath& out) {
    // The result gets only the pen and the clipped paths; its bound stays at the default.
    out = UnitPath();
    out.pen = unit.pen;
    for (const PathData& path : unit.paths) {
        if (path.pathType == kDotPath) {
            PathData dots;
            getPointsInBlk(path, block, dots);
            if (!dots.points.empty()) out.paths.push_back(std::move(dots));
        } else {
            std::vector<PathData> pieces;
            getLinesInBlk(path, block, pieces);
            for (PathData& piece : pieces) out.paths.push_back(std::move(piece));
        }
    }
    return true;
}

bool AxDivMarker::getPointsInBlk(const PathData& path, const RectF2d& block, PathData& out) {
    out.pathType = path.pathType;
    out.points.clear();
    // Points are copied whole, so the grey level of a picture dot survives the clipping.
    for (const MPointF2d& p : path.points)
        if (inside(p, block)) out.points.push_back(p);
    return true;
}

// Runs of the polyline inside the block, each from where it enters to where it leaves; a
// segment that only crosses the block is a run of its own.
bool AxDivMarker::getLinesInBlk(const PathData& path, const RectF2d& block, std::vector<PathData>& out) {
    out.clear();
    const std::vector<MPointF2d>& pts = path.points;
    if (pts.empty()) return true;
    PathData piece;
    piece.pathType = path.pathType;
    if (pts.size() == 1) {
        if (inside(pts[0], block)) {
            piece.points.push_back(pts[0]);
            out.push_back(std::move(piece));
        }
        return true;
    }
    // run tells whether the previous point was inside, and so whether piece is still open.
    bool run = inside(pts[0], block);
    if (run) piece.points.emplace_back(pts[0].x, pts[0].y, 0);
    for (size_t i = 1; i < pts.size(); ++i) {
        const MPointF2d& p = pts[i];
        const bool in = inside(p, block);
        // With both ends inside a rectangle the whole segment is inside, so nothing needs cutting.
        if (in && run) {
            piece.points.push_back(p);
            continue;
        }
        std::vector<PointF2d> cut;
        CalcUtil::secantLineByRect(PointF2d(pts[i - 1].x, pts[i - 1].y), PointF2d(p.x, p.y), block, cut);
        if (!cut.empty()) {
            // The cut repeats the run's last point when the segment starts inside, so the old copy
            // goes first. A run ending in (20,5) with a cut of (20,5), (30,5) ends in 20, 30 and
            // not 20, 20, 30.
            if (run && !piece.points.empty() && agree(piece.points.back(), cut.front())) piece.points.pop_back();
            for (const PointF2d& c : cut) piece.points.emplace_back(c.x, c.y, 0);
        }
        run = in;
        if (!in) {
            if (!piece.points.empty()) out.push_back(std::move(piece));
            // The piece was moved from, so it is rebuilt with its path type before the next run
            // uses it.
            piece = PathData();
            piece.pathType = path.pathType;
        }
    }
    // A polyline that ends inside the block leaves its last run open; it is closed here.
    if (!piece.points.empty()) out.push_back(std::move(piece));
    return true;
}
