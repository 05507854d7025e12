// Groups: members in order; the group's path is the members' paths.
#include "shape/groupEntity.h"

#include "shape/hatchFill.h"
#include "shape/pathOperation.h"

#include <iterator>
#include <mutex>

// Makes an ordered list of shapes behave as one shape, passing pen, transform and hit tests on to
// the members. Path building has two stages: generateLogicPath generates the members and the
// group's own hatch and marks the path pending, and gatherLogicPath later joins both into
// m_logicPath. Because gathering reads the members as they are at that moment, methods that change
// or replace them call logicPath() first. Null shapes are dropped here and in setShapes, as the
// loops dereference each member unchecked.
GroupEntity::GroupEntity(const ShapeList& shapes, const std::string& shapeName)
    : ShapeEntity(kShapeGroup, shapeName), m_children(shapes) {
    m_children.removeNullShapes();
}

bool GroupEntity::assign(const ShapeEntity& other) {
    if (!assignAs(*this, other)) return false;
    // Members are copied, so the two groups never share a member.
    m_children = m_children.clone(true);
    m_childrenChanged = true;
    markPathChanged(true);
    return true;
}

// The copy gets its own clones of the members; otherwise moving or recolouring one group would
// also change the other.
std::shared_ptr<ShapeEntity> GroupEntity::clone(bool keepSelected) const {
    auto copy = std::static_pointer_cast<GroupEntity>(cloneAs(*this, keepSelected));
    copy->m_children = m_children.clone(true);
    return copy;
}

bool GroupEntity::isSupportDs() const {
    for (const auto& s : m_children) {
        if (s->isSupportDs()) return true;
    }
    return false;
}

void GroupEntity::setPenNo(uint8_t pen) {
    logicPath();  // gathered before the members change
    ShapeEntity::setPenNo(pen);
    for (const auto& s : m_children) s->setPenNo(pen);
}

void GroupEntity::transform(const Matrix2d& m) {
    logicPath();  // gathered before the members move
    for (const auto& s : m_children) s->transform(m);
    ShapeEntity::transform(m);
}

// Only the members are tested, so a point on the group's own hatch counts only if a member accepts
// it. An empty group is never hit.
bool GroupEntity::hitTest(double x, double y, double tolerance) const {
    for (const auto& s : m_children) {
        if (s->hitTest(x, y, tolerance)) return true;
    }
    return false;
}

bool GroupEntity::canFill() const {
    for (const auto& s : m_children) {
        if (s->canFill()) return true;
    }
    return false;
}

// Joins the outlines of the fillable members under the group's pen and replaces out. On a member's
// error out stays untouched, since the paths are collected in a local first.
SdkError GroupEntity::getOutline(PathsF2d& out) const {
    PathsF2d all;
    for (const auto& s : m_children) {
        if (!s->canFill()) continue;
        PathsF2d paths;
        SdkError e = s->getOutline(paths);
        if (e) return e;
        all.insert(all.end(), paths.begin(), paths.end());
    }
    all.attribute = penNo;
    out = std::move(all);
    return 0;
}

namespace {

// One lock for every group's gathering: it is short, and a group gathers its member groups
// while it holds it.
std::recursive_mutex& gathering() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace

void GroupEntity::gatherLogicPath() const {
    std::lock_guard<std::recursive_mutex> lock(gathering());
    // Checked under the lock: another thread may have finished the gathering while this one
    // waited, and m_fillPath is then already emptied.
    if (!m_logicPathPending.get()) return;
    const bool fillFirst = m_gatherFillFirst;
    // Counting first allows a single reserve: 2 fill entries and members with 3 and 1 give 6.
    // Calling logicPath() here also makes nested groups gather, which re-enters the lock.
    size_t count = m_fillPath.size();
    for (const auto& s : m_children) count += s->logicPath().size();
    MultiPathsF2d gathered;
    gathered.reserve(count);
    // The fill is handed over: until the next generation the gathered path is the group's.
    const auto takeFill = [&] {
        gathered.insert(gathered.end(), std::make_move_iterator(m_fillPath.begin()),
                        std::make_move_iterator(m_fillPath.end()));
        m_fillPath.clear();
    };
    if (fillFirst) takeFill();
    for (const auto& s : m_children) {
        for (const auto& paths : s->logicPath()) gathered.push_back(paths);
    }
    if (!fillFirst) takeFill();
    m_logicPath = std::move(gathered);
    m_logicPathPending.set(false);
}

// Generates the members, then one hatch over all their outlines. On an error the fill is dropped
// but range and the pending mark are still set, so the members' paths remain available, and the
// changed flags stay up.
SdkError GroupEntity::generateLogicPath() {
    SdkError e = m_children.generateLogicPath();
    MultiPathsF2d fill;
    if (e == 0 && canFill() && fillSettings().isFillEnabled()) {
        // One source per member, so that the clip type can combine them.
        std::vector<PathsF2d> sources;
        for (const auto& s : m_children) {
            if (!s->canFill()) continue;
            sources.emplace_back();
            e = s->getOutline(sources.back());
            if (e) break;
        }
        if (e == 0) e = HatchFill::generate(sources, fillSettings(), fill);
        if (e) fill.clear();
    }
    // Covers the hatch as well as the members, since an outline offset can push the fill past
    // them.
    range = uniteRects(m_children.getRange(), boundsOf(fill));
    {
        // These fields change together under the lock, so a thread that is gathering never pairs a
        // new fill with the old order flag.
        std::lock_guard<std::recursive_mutex> lock(gathering());
        m_logicPath.clear();
        m_fillPath = std::move(fill);
        // Kept from the time of generation, so a later change of edgeFirst does not reorder a path
        // still waiting to be gathered.
        m_gatherFillFirst = !fillSettings().edgeFirst;
        m_logicPathPending.set(true);
    }
    if (e == 0) m_changed = m_pathChanged = m_rangeChanged = m_childrenChanged = false;
    return e;
}

std::shared_ptr<ShapeEntity> GroupEntity::toBezier(int& code) const { return convertMembers(kShapeBezier, code); }

std::shared_ptr<ShapeEntity> GroupEntity::toPolyline(int& code) const { return convertMembers(kShapePolyline, code); }

// Builds a new group with each member converted to kind; members already of that kind, or that
// cannot be converted, are cloned. If nothing was converted the result is null with kIllegalShape,
// so a group of beziers alone gives null from toBezier.
std::shared_ptr<ShapeEntity> GroupEntity::convertMembers(ShapeType kind, int& code) const {
    ShapeList members;
    bool converted = false;
    for (const auto& s : m_children) {
        int memberCode = 0;
        std::shared_ptr<ShapeEntity> made;
        if (s->type != kind) made = kind == kShapeBezier ? s->toBezier(memberCode) : s->toPolyline(memberCode);
        converted = converted || made != nullptr;
        members.push_back(made ? made : s->clone(true));
    }
    if (!converted) {
        code = static_cast<int>(err::kIllegalShape);
        return nullptr;
    }
    auto group = std::make_shared<GroupEntity>(members, name);
    giveSettingsTo(*group);
    group->generateLogicPath();
    code = 0;
    return group;
}

// Appends to out, unlike getOutline. With united set, the members' contours are merged into one
// region; otherwise they are listed one after another. An error returns before out is touched.
SdkError GroupEntity::getContour(bool united, double distance, PathsF2d& out) const {
    PathsF2d contours;
    geometry::PathOperation all;
    for (const auto& s : m_children) {
        PathsF2d one;
        const SdkError e = s->getContour(united, distance, one);
        if (e) return e;
        if (!united) {
            contours.insert(contours.end(), one.begin(), one.end());
        } else if (!one.empty() && !all.union_(one)) {
            return err::kOutOfRange;
        }
    }
    if (united) contours = all.getResult(true);
    out.insert(out.end(), contours.begin(), contours.end());
    return 0;
}

void GroupEntity::setShapes(const ShapeList& shapes) {
    logicPath();  // gathered from the members it was generated from
    markPathChanged(true);
    m_childrenChanged = true;
    m_children = shapes;
    m_children.removeNullShapes();
}

void GroupEntity::setShapes(ShapeList&& shapes) {
    logicPath();
    markPathChanged(true);
    m_childrenChanged = true;
    m_children = std::move(shapes);
    m_children.removeNullShapes();
}

void GroupEntity::clearSubShape() { setShapes(ShapeList()); }

// The children are read into a local, and the old path is gathered before they replace m_children,
// while the members it was generated from still exist.
SdkError GroupEntity::loadData(const SeriObject& obj) {
    ShapeList children;
    SERI_KEY(children.load(obj, "shapes"));
    logicPath();
    m_children = std::move(children);
    m_childrenChanged = true;
    return 0;
}

SdkError GroupEntity::saveData(SeriObject& obj) const { return m_children.save(obj, "shapes"); }
