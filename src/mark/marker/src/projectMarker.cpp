/*
 * Marks flat drawings on a cylinder by reading one coordinate as a length along the curved surface
 * and replacing it with the matching position in the flat field. markData checks diameter and
 * focus distance, then projects a copy of one record at a time and hands it to the marking
 * routine, so the stored list stays unchanged. projectOnCylinder first cuts polylines into short
 * pieces, then sends the points through surfacePosTransform and rebuilds the bounds.
 */
#include "mark/marker/projectMarker.h"

#include "mark/markErrors.h"
#include "mark/marker/markerHost.h"
#include "mark/marker/rotaryAxis.h"
#include "markLog.h"
#include "utils/geometryImpl.h"

#include <cmath>

namespace {

constexpr const char* kLogSource = "projectMarker";

using utils::_impl::kPi;
constexpr float kPiF = 3.14159265f;
constexpr float kFold = 1e-6f;  // degrees: tolerance of the folding of the angle
constexpr size_t kMaxCutParts = 1 << 24;

// Folds an angle of 0 or more into 0 to 180 degrees, within kFold, by mirroring the second half
// turn: 200 gives 160, and 560 is first reduced to 200.
float foldedAngle(float t) {
    auto near = [](float v, float to) { return std::fabs(v - to) <= kFold; };
    if ((t > 0 && t < 180) || near(t, 0) || near(t, 180)) return t;
    if ((t > 180 && t < 360) || near(t, 360)) return 360 - t;
    const float r = std::fmod(t, 360.0f);
    if ((r > 180 + kFold && r < 360) || near(r, 360)) return 360 - r;
    return r;
}

// The coordinate that runs around the cylinder.
double& around(MPointF2d& p, bool acrossY) { return acrossY ? p.y : p.x; }
double around(const MPointF2d& p, bool acrossY) { return acrossY ? p.y : p.x; }

}  // namespace

// a is the arc length, b the focus distance and c the diameter. The surface point lies r
// sin(theta) sideways and r (1 - cos(theta)) deeper, and the depth shrinks the offset. With c =
// 100, b = 100 and a = 78.54, theta is 90 degrees and the result 50 x 100 / 150, about 33.3.
float ProjectMarker::surfacePosTransform(float a, float b, float c) {
    const float r = c * 0.5f;
    const float t = foldedAngle(float(double(std::fabs(a) * 180.0f) / double(r * kPiF)));
    const float theta = float(double(t) * kPi / 180.0);
    const float s = a > -1e-6f ? 1.0f : -1.0f;
    return s * r * std::sin(theta) * b / (r * (1.0f - std::cos(theta)) + b);
}

MarkData ProjectMarker::projectOnCylinder(const MarkData& data, bool acrossY, float focus, float diameter) {
    MarkData out = data;
    for (UnitPath& unit : out.units) {
        for (PathData& path : unit.paths) {
            if (path.pathType == kPolylinePath && path.points.size() > 1) {
                std::vector<MPointF2d> cut;
                cut.reserve(path.points.size());
                cut.push_back(path.points.front());
                for (size_t i = 1; i < path.points.size(); ++i) {
                    const MPointF2d& a = path.points[i - 1];
                    const MPointF2d& b = path.points[i];
                    const double span = std::fabs(around(b, acrossY) - around(a, acrossY));
                    // The transform is not linear, so mapping only the end points would leave a
                    // straight line where a curve is needed. Only the extent around the cylinder
                    // counts.
                    const double parts = std::ceil(span / kProjectionStep);
                    // A span that is NaN, infinite or would need too many parts stays uncut.
                    const size_t n = parts > 1 && parts < double(kMaxCutParts) ? size_t(parts) : 1;
                    for (size_t k = 1; k < n; ++k)
                        cut.emplace_back(a.x + (b.x - a.x) * double(k) / double(n), a.y + (b.y - a.y) * double(k) / double(n));
                    cut.push_back(b);
                }
                path.points.swap(cut);
            }
            for (MPointF2d& p : path.points) {
                double& v = around(p, acrossY);
                v = surfacePosTransform(float(v), focus, diameter);
            }
        }
        unit.bound = RectF2d();
        for (const PathData& path : unit.paths) unit.bound = uniteMarkBound(unit.bound, pointsMarkBound(path.points));
    }
    // A record without units keeps the bound it came with.
    if (!out.units.empty()) {
        out.bound = RectF2d();
        for (const UnitPath& unit : out.units) out.bound = uniteMarkBound(out.bound, unit.bound);
    }
    return out;
}

SdkError ProjectMarker::markData() {
    const ProjectCtrlData* ctrl = jobModeRecord<ProjectCtrlData>(markCtrlData());
    if (ctrl == nullptr) return markerr::kBadExtParam;
    if (!positiveFinite(ctrl->diameter) || !positiveFinite(ctrl->fFocus)) {
        MARK_LOG(utils::kLogError).printf("projection: diameter %g and focus distance %g must be positive",
                                          double(ctrl->diameter), double(ctrl->fFocus));
        return err::kIllegalParam;
    }
    const MarkDataList& list = markDataList();
    m_dataRect = getMarkDataRect(list);
    if (SdkError e = markDataStart()) return e;
    resetCurPenPar();
    const bool acrossY = ctrl->nProjectType != 0;
    for (const MarkData& data : list) {
        if (!m_control->canMark()) break;
        const MarkData projected = projectOnCylinder(data, acrossY, ctrl->fFocus, ctrl->diameter);
        if (SdkError e = markOrPreview([&] { return markOneShapeData(projected, false, false); })) return e;
        m_control->sendCmdlist();
    }
    finishPass(true);
    return 0;
}
