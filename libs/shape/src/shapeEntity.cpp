// The common part of every shape: notifications, marking path, transforms, hit test and
// the stored form of the common fields.
#include "shape/shapeEntity.h"

#include "param/pointList.h"
#include "shape/hatchFill.h"
#include "shape/shapeRaster.h"
#include "utils/errorHandle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The identity bit for bit (a negative zero is kept as given).
bool isExactIdentity(const Matrix2d& m) {
    // Built once and compared byte by byte, so a matrix whose dx is -0.0 is not taken for the
    // identity and stays stored with its sign.
    static const Matrix2d identity;
    return std::memcmp(&m, &identity, sizeof(Matrix2d)) == 0;
}

double pointSegmentDistance(double px, double py, const PointF2d& a, const PointF2d& b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    // t is the foot of the perpendicular along a to b, and the clamp keeps it on the segment. For
    // (0,0) to (10,0) and the point (13,4), 1.3 becomes 1 and the distance is 5. A segment of no
    // length uses t = 0, the distance to a.
    double t = len2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * vx), py - (a.y + t * vy));
}

// Even-odd crossing test against a path taken as closed.
bool insidePath(double px, double py, const PathF2d& path) {
    bool inside = false;
    const size_t n = path.size();
    // Starting j at the last point adds the edge from the end back to the start. If the path
    // repeats its first point, that edge has no height and is never counted. An empty path skips
    // the loop, so the wrapped n - 1 is not used.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF2d& a = path[i];
        const PointF2d& b = path[j];
        // One strict comparison for both ends counts a vertex at the height of py once for a line
        // passing through it. Level edges fail it, so the division below never meets a zero
        // height.
        if ((a.y > py) != (b.y > py)) {
            // Where the edge crosses the height of py: from (0,0) to (4,8) at py = 2 this gives 1,
            // so a point at px = 0 flips the state and one at px = 3 does not.
            const double x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (px < x) inside = !inside;
        }
    }
    return inside;
}

bool isClosedPath(const PathF2d& path) {
    if (path.size() < 3) return false;
    return std::hypot(path.front().x - path.back().x, path.front().y - path.back().y) <= kShapeTolerance;
}

}  // namespace

// Every new shape starts with a settings block of its own; giveSettingsTo may later make two
// shapes share one.
ShapeEntity::ShapeEntity(ShapeType kind, const std::string& shapeName)
    : name(shapeName), m_settings(std::make_shared<Settings>()), type(kind) {}

PointF2d ShapeEntity::referencePoint() const {
    if (range.isEmpty()) return PointF2d(0, 0);
    return PointF2d(range.x + range.width / 2, range.y + range.height / 2);
}

// Turns the flattening tolerance of the finished shape into one for points before the matrix. The
// larger of the two axis scales decides: enlarged 10 times, the curve must be 10 times finer. A
// scale near zero falls back to the plain tolerance, avoiding a division by almost nothing.
double ShapeEntity::localTolerance() const {
    const Matrix2d& m = m_matrix;
    const double s = std::max(std::hypot(m.m11, m.m12), std::hypot(m.m21, m.m22));
    return s > 1e-9 ? kShapeFlattenTolerance / s : kShapeFlattenTolerance;
}

void ShapeEntity::setPenNo(uint8_t pen) {
    if (pen == penNo) return;
    if (fillSettings().isFillEnabled() && canFill()) {
        // Fill layers keep their own pens: the path is built again.
        penNo = pen;
        markPathChanged(true);
        return;
    }
    // Without a fill the points do not depend on the pen, so the built path is recoloured in place
    // and no new generation is asked for.
    markChanged(true);
    penNo = pen;
    logicPath();  // gathered first, as it was when generated
    for (auto& paths : m_logicPath) paths.attribute = pen;
}

void ShapeEntity::markChanged(bool changed) { m_changed = changed; }

// Setting it also raises the general mark, but clearing it leaves that mark alone, as something
// else may have changed.
void ShapeEntity::markPathChanged(bool changed) {
    m_pathChanged = changed;
    if (changed) m_changed = true;
}

void ShapeEntity::markRangeChanged(bool changed) {
    m_rangeChanged = changed;
    if (changed) m_changed = true;
}

void ShapeEntity::setMatrix(const Matrix2d& m) {
    markPathChanged(true);
    // The identity is held as no matrix at all, the same state load leaves behind for it.
    if (isExactIdentity(m))
        m_matrix.reset();
    else
        m_matrix = m;
}

void ShapeEntity::setFillParam(const FillParam& fill) {
    // The fill is part of the marking path, so that path must be built again; the data record and
    // array settings below only mark the shape as changed.
    markPathChanged(true);
    editSettings([&fill](Settings& own) { own.fill = fill; });
}

void ShapeEntity::setDataRecordParam(const DataRecordParam& record) {
    markChanged(true);
    editSettings([&record](Settings& own) { own.dataRecord = record; });
}

void ShapeEntity::setArrayParam(const ArrayParam& array) {
    markChanged(true);
    editSettings([&array](Settings& own) { own.array = array; });
}

// Shapes without text refuse this and setText; ReadableEntity has its own versions.
SdkError ShapeEntity::setDsIdList(const std::vector<std::string>&) { return err::kNotSupported; }

SdkError ShapeEntity::setText(const std::wstring&) { return err::kNotSupported; }

void ShapeEntity::getLogicPath(MultiPathsF2d& out) const { out = logicPath(); }

// Builds the shape in its own coordinates and then applies the matrix, without any fill. Works in
// a local copy, so a failed build leaves out as it was.
SdkError ShapeEntity::getOutline(PathsF2d& out) const {
    PathsF2d local;
    SdkError e = buildPath(local);
    if (e) return e;
    const Matrix2d& m = m_matrix;
    for (auto& path : local) {
        for (auto& p : path) {
            // Both results need the old x. For a quarter turn (m11 = 0, m12 = 1, m21 = -1, m22 =
            // 0) the point (2, 0) goes to (0, 2); with the overwritten x it would end at (0, 0).
            const double x = p.x;
            p.x = m.m11 * x + m.m21 * p.y + m.dx;
            p.y = m.m12 * x + m.m22 * p.y + m.dy;
        }
    }
    local.attribute = penNo;
    out = std::move(local);
    return 0;
}

// An error returns before any member is written: the previous path and range stay, and the marks
// stay set so that the next call tries again.
SdkError ShapeEntity::generateLogicPath() {
    if (!m_pathChanged && !m_rangeChanged) {
        m_changed = false;
        return 0;
    }
    PathsF2d local;
    SdkError e = getOutline(local);
    if (e) return e;
    if (fillSettings().isFillEnabled() && canFill()) {
        MultiPathsF2d filled;
        e = HatchFill::composeShapePath(local, penNo, fillSettings(), filled);
        if (e) return e;
        // An outline that is not marked still bounds the shape.
        range = uniteRects(boundsOf(MultiPathsF2d{local}), boundsOf(filled));
        m_logicPath = std::move(filled);
        m_changed = m_pathChanged = m_rangeChanged = false;
        return 0;
    }
    m_logicPath.clear();
    // An empty outline leaves no group at all, rather than one group without paths.
    if (!local.empty()) m_logicPath.push_back(std::move(local));
    range = boundsOf(m_logicPath);
    m_changed = m_pathChanged = m_rangeChanged = false;
    return 0;
}

void ShapeEntity::translate(double dx, double dy) { transform(Matrix2d(1, 0, 0, 1, dx, dy)); }

void ShapeEntity::scale(double cx, double cy, double sx, double sy) {
    Matrix2d m;
    transform(m.scale(cx, cy, sx, sy));
}

void ShapeEntity::rotate(double cx, double cy, double sinValue, double cosValue) {
    Matrix2d m;
    transform(Matrix2d::rotateEx(m, cx, cy, sinValue, cosValue));
    // The turn is added up in degrees and kept within one full turn either way. fmod keeps the
    // sign: 350 and 20 more give 10, while -350 and 20 less give -10.
    angle = std::fmod(angle + std::atan2(sinValue, cosValue) * 180.0 / M_PI, 360.0);
}

void ShapeEntity::shear(double cx, double cy, double kx, double ky) {
    Matrix2d m;
    transform(Matrix2d::shearEx(m, cx, cy, kx, ky));
}

void ShapeEntity::transform(const Matrix2d& m) {
    logicPath();  // gathered before the members move, as it was when generated
    // The shape either takes m into its own geometry or, if bakeTransform answers false, has it
    // added after the matrix it already has. Doing both would move the next generated path twice.
    if (!bakeTransform(m)) m_matrix.edit().postConcat(m);
    // The path already built moves with the shape, so bounds are right before the next
    // generation; the flag asks for a fresh flattening at the new size.
    for (auto& paths : m_logicPath) {
        for (auto& path : paths) {
            for (auto& p : path) {
                const double x = p.x;
                p.x = m.m11 * x + m.m21 * p.y + m.dx;
                p.y = m.m12 * x + m.m22 * p.y + m.dy;
            }
        }
    }
    range = boundsOf(m_logicPath);
    markPathChanged(true);
}

SdkError ShapeEntity::drawToImage(uint32_t width, uint32_t height, std::vector<uint8_t>& pixels) const {
    return ShapeRaster::draw(logicPath(), range, canFill(), width, height, pixels);
}

bool ShapeEntity::hitTest(double x, double y, double tolerance) const {
    for (const auto& paths : logicPath()) {
        for (const auto& path : paths) {
            // A path of one point has no segment, so the loop below would never test it.
            if (path.size() == 1 && std::hypot(x - path[0].x, y - path[0].y) <= tolerance) return true;
            for (size_t i = 1; i < path.size(); ++i) {
                if (pointSegmentDistance(x, y, path[i - 1], path[i]) <= tolerance) return true;
            }
            // Each path is tested by itself, so a point inside an inner outline is a hit as well.
            // Paths of kind 2 are hit only near their points and lines, not inside.
            if (path.type != 2 && isClosedPath(path) && insidePath(x, y, path)) return true;
        }
    }
    return false;
}

// Selection is no change to the shape's content, so no mark is set.
void ShapeEntity::setSelected(bool on) { flags = on ? (flags | kFlagSelected) : (flags & ~kFlagSelected); }

// An empty rectangle is passed over, as its default position would otherwise stretch the result.
// (0, 0, 10, 4) with (5, 2, 10, 4) gives (0, 0, 15, 6).
RectF2d ShapeEntity::uniteRects(const RectF2d& a, const RectF2d& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return RectF2d(x0, y0, x1 - x0, y1 - y0);
}

RectF2d ShapeEntity::boundsOf(const MultiPathsF2d& paths) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = -minX, maxY = -minX;
    bool any = false;
    for (const auto& group : paths) {
        for (const auto& path : group) {
            // Paths of kind 16 and above are guides that take no part in bounds.
            if (path.type >= 16) continue;
            for (const auto& p : path) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
                any = true;
            }
        }
    }
    // Without a counted point the extremes still hold their starting values, so an empty rectangle
    // is returned instead.
    if (!any) return RectF2d();
    return RectF2d(minX, minY, maxX - minX, maxY - minY);
}

SdkError ShapeEntity::load(const SeriObject& obj) {
    SERI_KEY(obj.get("name", name));
    SERI_KEY(obj.get("pen", penNo));
    SERI_KEY(obj.get("flags", flags));
    SERI_KEY(obj.get("angle", angle));
    SERI_KEY(m_matrix.edit().load(obj, "matrix"));
    // edit() above gives the shape a matrix to read into; an identity is dropped again.
    if (isExactIdentity(m_matrix)) m_matrix.reset();
    // Read into this shape's own block; what an aborted read got to stays read, as for the
    // fields before it.
    SdkError aborted = 0;
    // The edit callback gives no result back, so the first error is carried out through aborted.
    editSettings([&obj, &aborted](Settings& own) {
        aborted = [&]() -> SdkError {
            SERI_KEY(obj.getStruct("fill", own.fill));
            SERI_KEY(obj.getStruct("dataRecord", own.dataRecord));
            SERI_KEY(obj.getStruct("array", own.array));
            return 0;
        }();
    });
    if (aborted) return aborted;
    SERI_KEY(obj.getStruct("property", property));
    SERI_KEY(loadData(obj));
    // Nothing is built here. The mark makes the next generateLogicPath work from the fields just
    // read.
    markPathChanged(true);
    return 0;
}

SdkError ShapeEntity::save(SeriObject& obj) const {
    // load does not read the type back, because the constructor has already fixed it; whoever
    // creates the shape has to look at this key first.
    SERI_KEY(obj.set("type", static_cast<uint8_t>(type)));
    SERI_KEY(obj.set("name", name));
    SERI_KEY(obj.set("pen", penNo));
    SERI_KEY(obj.set("flags", flags));
    SERI_KEY(obj.set("angle", angle));
    SERI_KEY(m_matrix.get().save(obj, "matrix"));
    SERI_KEY(obj.setStruct("fill", m_settings->fill));
    SERI_KEY(obj.setStruct("dataRecord", m_settings->dataRecord));
    SERI_KEY(obj.setStruct("array", m_settings->array));
    SERI_KEY(obj.setStruct("property", property));
    return saveData(obj);
}

bool setShapeValue(ShapeEntity& shape, double& field, double value) {
    // The comparison is with the stored value, which a dropped change leaves alone. Small steps
    // towards a target therefore take effect once their sum reaches kShapeTolerance.
    if (std::fabs(field - value) < kShapeTolerance) return false;
    shape.markPathChanged(true);
    field = value;
    return true;
}

SdkError ShapeEntity::getPoints(const SeriObject& obj, const char* key, PathF2d& out) {
    SeriArray arr(utils::JsonLoad{});
    SdkError e = obj.viewSeriArray(key, arr);
    if (e) return e;
    // The kind belongs to the caller and is put back after the points are read, also when reading
    // fails.
    const PathConceptType kind = out.type;
    e = arr.toContainer(out);
    out.type = kind;
    return e;
}

SdkError ShapeEntity::setPoints(SeriObject& obj, const char* key, const PathF2d& in) {
    SeriArray arr(utils::JsonSave{});
    arr.addContainer(in);
    return obj.setSeriArray(key, std::move(arr));
}
