// Spiral geometry inside its boundary.
#include "shape/spiralEntity.h"

#include "shape/curveFlattener.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>

// Draws a boundary, optional rings along its outer and inner edge, and a spiral that fills the
// space between them. The boundary is a rectangle shape that starts as 20 by 20 with corner radius
// 10, which makes it a circle. It also takes the transforms, so the spiral is computed afresh from
// the boundary's range each time the path is built. Copies get a boundary of their own, and it is
// stored as a nested record beside the spiral's settings.
SpiralEntity::SpiralEntity(const std::string& shapeName)
    : ShapeEntity(kShapeSpiral, shapeName), m_outline(std::make_shared<RectangleEntity>("outline")) {
    RectF2d r(-10, -10, 20, 20);
    m_outline->setRect(r);
    for (size_t i = 0; i < RectangleEntity::kCornerCount; ++i) m_outline->setCornerRadius(i, PointF2d(10, 10));
    m_outline->generateLogicPath();
}

bool SpiralEntity::assign(const ShapeEntity& other) {
    if (!assignAs(*this, other)) return false;
    // The outline is owned, never shared between two spirals.
    m_outline = std::static_pointer_cast<RectangleEntity>(m_outline->clone(true));
    markPathChanged(true);
    return true;
}

std::shared_ptr<ShapeEntity> SpiralEntity::clone(bool keepSelected) const {
    auto copy = std::static_pointer_cast<SpiralEntity>(cloneAs(*this, keepSelected));
    // Without its own boundary, transforming the copy would move this spiral's boundary too.
    copy->m_outline = std::static_pointer_cast<RectangleEntity>(m_outline->clone(true));
    return copy;
}

void SpiralEntity::setOutline(std::shared_ptr<RectangleEntity> boundary) {
    // Null is ignored because the other methods use m_outline without testing it. The given object
    // is kept as it is, not cloned.
    if (!boundary) return;
    markPathChanged(true);
    m_outline = std::move(boundary);
}

bool SpiralEntity::bakeTransform(const Matrix2d& m) {
    // The spiral follows its boundary, which carries the transform.
    m_outline->transform(m);
    return true;
}

SdkError SpiralEntity::buildPath(PathsF2d& out) const {
    SdkError e = m_outline->generateLogicPath();
    if (e) return e;
    // Read only after the boundary's path has been generated, so that it reflects the current
    // geometry. In a box that is not square the shorter side sets the outer radius.
    const RectF2d box = m_outline->range;
    if (box.isEmpty()) return err::kIllegalShape;
    for (const auto& paths : m_outline->logicPath()) {
        for (const auto& p : paths) out.push_back(p);
    }
    const PointF2d c(box.x + box.width / 2, box.y + box.height / 2);
    const double outer = std::min(box.width, box.height) / 2;
    // The lower limit keeps the pitch above zero, so each turn advances and the division by the
    // pitch below is valid.
    const double gap = std::max(minGap, kShapeTolerance);
    const double tol = kShapeFlattenTolerance;
    auto ring = [&](double r) {
        if (r <= kShapeTolerance) return;
        PathF2d path;
        CurveFlattener::arc(c.x, c.y, r, r, 0, 360, tol, path);
        out.push_back(std::move(path));
    };
    // Starts at 1 because the boundary counts as the first outer ring. With outer radius 10, gap 1
    // and outCount 3, rings lie at 9 and 8, and the spiral ends at r1 = 8.
    for (int i = 1; i < outCount; ++i) ring(outer - i * gap);
    // The spiral begins on the last inner ring: minRadius 1, gap 1 and inCount 2 give rings at 1
    // and 2, and r0 = 2.
    const double r0 = std::max(0.0, minRadius) + std::max(0, inCount - 1) * gap;
    for (int i = 0; i < inCount; ++i) ring(std::max(0.0, minRadius) + i * gap);
    const double r1 = outer - std::max(0, outCount - 1) * gap;
    // No room between the rings is not an error; the boundary and rings already in out remain.
    if (r1 <= r0) return 0;

    // The pitch as a function of the turn number; the radius grows by one pitch per turn.
    const double lo = gap, hi = std::max(maxGap, gap), step = std::max(gapStep, 0.0);
    auto pitchAt = [&](double turn) {
        // The pitch changes in whole steps and stops at the limit: from 1 with step 0.5 and limit
        // 2, the turns get 1, 1.5, 2, 2.
        if (pitchMode == kPitchIncrease) return std::min(hi, lo + step * std::floor(turn));
        if (pitchMode == kPitchDecrease) return std::max(lo, hi - step * std::floor(turn));
        return lo;
    };
    // Sample turn by turn: within a turn the pitch is fixed, so r is linear in the angle.
    std::vector<std::pair<double, double>> turns;  // (start radius, pitch) of each turn
    double r = r0;
    for (double t = 0; r < r1 - kShapeTolerance && t < kMaxTurns; t += 1) {
        const double pitch = pitchAt(t);
        // The last turn grows only by what is left. From 2 to 4.5 at pitch 1, the turns start at
        // 2, 3 and 4 and grow by 1, 1 and 0.5, so the last one sweeps half a circle.
        turns.emplace_back(r, std::min(pitch, r1 - r));
        r += pitch;
    }
    PathF2d spiral;
    for (size_t i = 0; i < turns.size(); ++i) {
        const double rs = turns[i].first, grow = turns[i].second;
        const double fullPitch = pitchAt(static_cast<double>(i));
        const double sweep = 2 * M_PI * grow / fullPitch;  // the last turn may stop short
        auto f = [&](double a) {
            // Uses the full pitch even in a shortened turn, so the spacing stays even and only the
            // angle is cut. Each turn starts at angle 0 with the radius the one before ended on,
            // which joins them into one line.
            const double rr = rs + fullPitch * a / (2 * M_PI);
            return PointF2d(c.x + rr * std::cos(a), c.y + rr * std::sin(a));
        };
        CurveFlattener::parametric(f, 0, sweep, 8, tol, spiral);
    }
    // The points are computed from the inside out, so the other direction only needs them
    // reversed.
    if (direction == kOutsideIn) std::reverse(spiral.begin(), spiral.end());
    out.push_back(std::move(spiral));
    return 0;
}

SdkError SpiralEntity::loadData(const SeriObject& obj) {
    SERI_KEY(obj.get("pitchMode", pitchMode));
    SERI_KEY(obj.get("direction", direction));
    SERI_KEY(obj.get("minRadius", minRadius));
    SERI_KEY(obj.get("minGap", minGap));
    SERI_KEY(obj.get("maxGap", maxGap));
    SERI_KEY(obj.get("gapStep", gapStep));
    SERI_KEY(obj.get("outCount", outCount));
    SERI_KEY(obj.get("inCount", inCount));
    SeriObject node(utils::JsonLoad{});
    SERI_KEY(obj.viewSeriObject("outline", node));
    auto boundary = std::make_shared<RectangleEntity>();
    SERI_KEY(boundary->load(node));
    // The boundary is loaded into a fresh object first and then takes the old one's place, so a
    // boundary set earlier by a caller is not overwritten.
    m_outline = boundary;
    return 0;
}

SdkError SpiralEntity::saveData(SeriObject& obj) const {
    SERI_KEY(obj.set("pitchMode", pitchMode));
    SERI_KEY(obj.set("direction", direction));
    SERI_KEY(obj.set("minRadius", minRadius));
    SERI_KEY(obj.set("minGap", minGap));
    SERI_KEY(obj.set("maxGap", maxGap));
    SERI_KEY(obj.set("gapStep", gapStep));
    SERI_KEY(obj.set("outCount", outCount));
    SERI_KEY(obj.set("inCount", inCount));
    SeriObject node(utils::JsonSave{});
    node.setInfo(obj.info());
    SERI_KEY(m_outline->save(node));
    SERI_KEY(obj.setSeriObject("outline", std::move(node)));
    return 0;
}
