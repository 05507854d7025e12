// Polylines, dot series and jumps as moves and lines of the command layer, with their timing:
// jumps cut into parts that fit a command, segments cut to the board's longest line, wobble,
// pulse dots, and lead-in and lead-out at the sharp corners of a focus-optimised pen.
#include "mark/marker/dataMarker.h"

#include "mark/marker/markerHost.h"
#include "mark/marker/motionTiming.h"
#include "markLog.h"

#include "param/calcUtil.h"
#include "param/wobblePathProc.h"
#include "utils/geometryImpl.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLogSource = "dataMarker";

constexpr double kSamePoint = 1e-4;           // mm: closer points are one
constexpr double kShortestSplit = 0.01;       // mm
constexpr float kSplitPerSpeed = 0.065f;      // split length per mm/s of marking speed
constexpr float kSplitAtNoSpeed = 0.00065f;   // mm
constexpr double kMaxSplitParts = 1 << 24;    // parts of one segment; more is not a real job
constexpr float kDegToRad = 0.017453292f;
constexpr double kAngleSlack = 1e-5;          // rad: a corner exactly at the limit is not cut

using motiontiming::kCommandTimeLimit;

PointF2d at(const MPointF2d& p) { return PointF2d(p.x, p.y); }

double distance(const PointF2d& a, const PointF2d& b) { return utils::_impl::distance(b.x - a.x, b.y - a.y); }

}  // namespace

// ---- timing ----

double DataMarker::markSpeed(const PenParam& pen) const {
    return isRedMark() ? double(tolmParam().redParam.speed) : double(pen.runSpeed);
}

double DataMarker::jumpSpeed(const PenParam& pen) const {
    return isRedMark() ? double(tolmParam().redParam.speed) : double(pen.jumpSpeed);
}

// A speed of 0 or less (or one without a finite value) would be replaced by a crawl, and a jump
// of a few centimetres at a crawl takes longer than any duration a command holds: such a pen is
// refused before it marks.
SdkError DataMarker::checkPenSpeeds(const PenParam& pen) const {
    auto positive = [](float v) { return v > 0 && std::isfinite(v); };
    const bool usable =
        isRedMark() ? positive(tolmParam().redParam.speed) : positive(pen.runSpeed) && positive(pen.jumpSpeed);
    if (usable) return 0;
    MARK_LOG(utils::kLogError).printf("pen %d: speeds must be positive (run %g, jump %g, red light %g)", pen.penId,
                                      double(pen.runSpeed), double(pen.jumpSpeed), double(tolmParam().redParam.speed));
    return err::kIllegalParam;
}

int DataMarker::getMoveTime(const PenParam& pen, const PointF2d& from, const PointF2d& to) const {
    return motiontiming::segmentTime(pen, markSpeed(pen), from, to);
}

SdkError DataMarker::getJumpTime(const PenParam& pen, const PointF2d& from, const PointF2d& to, int& duration,
                                 int& delay, bool limit) const {
    motiontiming::jumpTime(pen, jumpSpeed(pen), from, to, limit, duration, delay);
    return 0;
}

int DataMarker::getLineCornerDelay(const PenParam& pen, const PointF2d& a, const PointF2d& b,
                                   const PointF2d& c) const {
    return motiontiming::cornerDelay(pen, a, b, c);
}

// ---- jumps and lines ----

SdkError DataMarker::doMoveToPoint(const PointF2d& p) { return moveToAbs(p); }

// A jump longer than one command can time goes as equal parts along the line, the delay after
// the last; the delay, which a command also holds in 16 bits, is limited rather than wrapped.
SdkError DataMarker::moveToAbs(const PointF2d& p) {
    const PointF2d from = m_position->current;
    const PointF2d& origin = m_position->origin;
    int duration = 0, delay = 0;
    getJumpTime(m_curPenPar, from, p, duration, delay, false);
    delay = std::min(delay, kCommandTimeLimit);
    const int parts = duration <= kCommandTimeLimit ? 1 : int(std::ceil(duration / double(kCommandTimeLimit)));
    const int partTime = duration / parts;
    for (int k = 1; k < parts; ++k) {
        const PointF2d q(from.x + k * (p.x - from.x) / parts, from.y + k * (p.y - from.y) / parts);
        if (SdkError e = m_control->moveToAbs(PointF2d(origin.x + q.x, origin.y + q.y), partTime, 0)) return e;
        m_position->current = q;
    }
    if (SdkError e = m_control->moveToAbs(PointF2d(origin.x + p.x, origin.y + p.y), partTime, delay)) return e;
    m_position->current = p;
    return 0;
}

SdkError DataMarker::moveToAbsByRel(const PointF2d& p) {
    const PointF2d from = m_position->current;
    int duration = 0, delay = 0;
    getJumpTime(m_curPenPar, from, p, duration, delay, true);
    if (SdkError e = m_control->moveToRel(PointF2d(p.x - from.x, p.y - from.y), duration, delay)) return e;
    m_position->current = p;
    return 0;
}

SdkError DataMarker::moveToRel(const PointF2d& v) {
    int duration = 0, delay = 0;
    getJumpTime(m_curPenPar, PointF2d(0, 0), v, duration, delay, true);
    return m_control->moveToRel(v, duration, delay);
}

SdkError DataMarker::doLineToPoint(const PointF2d& p, int duration, int delay) {
    const PointF2d& origin = m_position->origin;
    if (SdkError e = m_control->lineToAbs(PointF2d(origin.x + p.x, origin.y + p.y), duration, delay)) return e;
    m_position->current = p;
    return 0;
}

// ---- polylines ----

SdkError DataMarker::markLines(const PathData& path) {
    if (m_curPenPar.optFocus.bEnable) return markLinesAbsOptimize(path);
    const PathData* source = &path;
    PathData wobbled;
    if (m_curPenPar.wobble.bEnable) {
        wobbleLines(path, wobbled);  // a wobble that cannot be made leaves nothing to mark
        source = &wobbled;
    }
    PathData split;
    if (SdkError e = splitLines(*source, split)) return e;
    if (m_curPenPar.pulsePoint.bEnable) {
        int dotTime = 0;
        if (SdkError e = pulseDotTime(m_curPenPar, dotTime)) return e;
        return markPoints(split, dotTime);
    }
    return markLinesAbs(split);
}

SdkError DataMarker::wobbleLines(const PathData& in, PathData& out) {
    out.pathType = in.pathType;
    if (in.points.empty()) {
        out.points.clear();
        return 0;
    }
    if (!m_curPenPar.wobble.bEnable) {
        out.points = in.points;
        return 0;
    }
    if (m_curPenPar.wobble.wobbleSpace < 0.001f) {
        MARK_LOG(utils::kLogError).printf("wobble space is too small");
        return err::kIllegalParam;
    }
    WobblePathProc wobble;
    wobble.setWobblePar(m_curPenPar.wobble);
    out.points.clear();
    return wobble.doWobble(in.points, out.points);
}

SdkError DataMarker::splitLines(const PathData& in, PathData& out) {
    out.pathType = in.pathType;
    out.points.clear();
    if (in.points.empty()) return 0;
    const float speed = float(markSpeed(m_curPenPar));
    const bool hasSpeed = speed > 0 && std::isfinite(speed);
    const float step = m_curPenPar.stepMark.bEnable ? m_curPenPar.stepMark.stepLen
                                                    : (hasSpeed ? kSplitPerSpeed * speed : kSplitAtNoSpeed);
    double length = step;
    if (double(tolmParam().markParam.markLineMaxLen) < length) length = tolmParam().markParam.markLineMaxLen;
    if (!(length >= kShortestSplit)) length = kShortestSplit;
    out.points.reserve(in.points.size());
    out.points.push_back(in.points.front());
    for (size_t i = 1; i < in.points.size() && m_control->canMark(); ++i) {
        const MPointF2d c = out.points.back();
        const MPointF2d& p = in.points[i];
        const double d = distance(at(c), at(p));
        if (d < kSamePoint) continue;
        const double parts = std::ceil(d / length);
        if (parts > kMaxSplitParts) {
            MARK_LOG(utils::kLogError).printf("segment of %g mm cannot be split into parts of %g mm", d, length);
            return err::kIllegalParam;
        }
        // A point without a place (NaN) goes on as it is: the executor refuses it.
        const int k = parts >= 2 ? int(parts) : 1;
        for (int j = 1; j < k; ++j) out.points.emplace_back(c.x + j * (p.x - c.x) / k, c.y + j * (p.y - c.y) / k);
        out.points.push_back(p);
    }
    return 0;
}

SdkError DataMarker::markLinesAbs(const PathData& path) {
    const std::vector<MPointF2d>& pts = path.points;
    if (path.pathType == kDotPath || pts.size() < 2) {
        MARK_LOG(utils::kLogError).printf("markLinesAbs, the data is abnormal");
        return 0;
    }
    SdkError result = 0;
    const size_t n = pts.size();
    for (size_t i = 0; i < n && m_control->canMark(); ++i) {
        const PointF2d p = at(pts[i]);
        if (i == 0) {
            // A gap no wider than jumpNoCloseLaserDist is bridged by the first line; a start point
            // without a place (NaN) is jumped to, so the executor refuses it.
            const double gap = distance(m_position->current, p);
            if (m_forceJump || !(gap <= tolmParam().markParam.jumpNoCloseLaserDist)) {
                if ((result = doMoveToPoint(p)) != 0) break;
                m_forceJump = false;
            }
            m_control->sendStrictLeakMoState(true);
            m_control->addMarkTime(m_curPenPar.openDelay < 0 ? -m_curPenPar.openDelay : 0);
            continue;
        }
        const PointF2d from = m_position->current;
        const int duration = getMoveTime(m_curPenPar, from, p);
        const int delay = i + 1 == n ? m_curPenPar.shutDelay : getLineCornerDelay(m_curPenPar, from, p, at(pts[i + 1]));
        if ((result = doLineToPoint(p, duration, delay)) != 0) break;
    }
    m_control->sendStrictLeakMoState(false);
    return result;
}

// The polyline is cut at corners sharper than the pen's interrupt angle; each piece is marked
// from a lead-in point before its start to a lead-out point beyond its end.
SdkError DataMarker::markLinesAbsOptimize(const PathData& path) {
    const std::vector<MPointF2d>& pts = path.points;
    if (path.pathType == kDotPath || pts.size() < 2) {
        MARK_LOG(utils::kLogError).printf("markLinesAbsOptimize, the data is abnormal");
        return 0;
    }
    const OptimizeFocusParam& focus = m_curPenPar.optFocus;
    const double threshold = double(focus.interrupAngle * kDegToRad) - kAngleSlack;
    std::vector<PathData> pieces(1);
    pieces.back().points.push_back(pts.front());
    for (size_t i = 1; i + 1 < pts.size() && m_control->canMark(); ++i) {
        pieces.back().points.push_back(pts[i]);
        const double angle = utils::_impl::radianOf3Point(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y,
                                                          pts[i + 1].x, pts[i + 1].y);
        if (angle < threshold) {
            pieces.emplace_back();
            pieces.back().points.push_back(pts[i]);
        }
    }
    pieces.back().points.push_back(pts.back());
    for (PathData& piece : pieces) {
        piece.pathType = kPolylinePath;
        if (!m_control->canMark()) break;
        const std::vector<MPointF2d>& q = piece.points;
        PointF2d leadIn, leadOut;
        CalcUtil::getExtensionCord(at(q[1]), at(q[0]), focus.startLen, leadIn);
        CalcUtil::getExtensionCord(at(q[q.size() - 2]), at(q.back()), focus.endLen, leadOut);
        PathData split;
        if (SdkError e = splitLines(piece, split)) return e;
        if (SdkError e = doMoveToPoint(leadIn)) return e;
        if (SdkError e = markLinesAbs(split)) return e;
        if (SdkError e = doMoveToPoint(leadOut)) return e;
    }
    return 0;
}

SdkError DataMarker::moveLinesAbs(const std::vector<MPointF2d>& points, const PenParam& pen) {
    if (points.empty()) {
        MARK_LOG(utils::kLogError).printf("moveLinesAbs, the data is empty");
        return 0;
    }
    PointF2d previous = at(points.front());
    for (size_t i = 1; i < points.size() && m_control->canMark(); ++i) {
        const PointF2d p = at(points[i]);
        const int duration = getMoveTime(pen, previous, p);
        const int delay =
            i + 1 == points.size() ? pen.shutDelay : getLineCornerDelay(pen, previous, p, at(points[i + 1]));
        if (SdkError e = m_control->moveToAbs(p, duration, delay)) return e;
        previous = p;
    }
    return 0;
}
