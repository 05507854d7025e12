// The motion planner, step by step: near points removed, corners rounded, one section per way
// point with its speed and acceleration limits, end speeds planned forward and made reachable
// backward, sections split into acceleration, cruise and deceleration parts, and the parts cut
// into constant-speed moves that one controller command can time.
#include "mark/marker/motionPlanner.h"

#include "param/shapePath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

using motionplan::kMaxRecords;
using motionplan::kNoLimit;
using motionplan::kTolerance;

using Point = std::array<double, 3>;

constexpr int kDims = 3;
constexpr double kCornerTime = 0.04;       // s: a corner may change an axis's speed by max_acc x this
constexpr double kMaxMoveTime = 65536.0;   // µs: a move this long is cut into parts
// At any speed a part of this length lasts 65535 µs, just below kMaxMoveTime: at 100 mm/s it is
// 6.5535 mm.
constexpr double kSplitPerSpeed = 0.065535;  // mm per mm/s: the longest part at a speed
constexpr float kPi = 3.1415926f;            // the corner angle's own value of pi
constexpr float kRoundedFrom = 45.0f;        // degrees of turn: corners in (45, 135] are rounded
constexpr float kRoundedTo = 135.0f;
constexpr int kArcSteps = 4;                 // a rounded corner is sampled at t = 0, 1/4, ... 1

template <class Node>
Point at(const Node* n) {
    return {n->x, n->y, n->z};
}

template <class Node>
void place(Node* n, const Point& p) {
    n->x = p[0];
    n->y = p[1];
    n->z = p[2];
}

// k is the fraction of the way from a to b and is not clamped, so callers must keep it within 0 to
// 1 to stay on the segment.
Point between(const Point& a, const Point& b, double k) {
    return {a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k};
}

double distance(const Point& a, const Point& b) { return pos_distance(a.data(), b.data(), kDims); }

double sq(double v) { return v * v; }

bool finitePoint(const Point& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// ---- sections into parts ----

struct Part {
    double vs, ve, length, offset;  // offset: distance from the section's start
};

// The acceleration, cruise and deceleration parts of a section; none when it stays whole.
int sectionParts(const motion_section_t& q, Part (&parts)[3]) {
    const double vs = q.start_speed, ve = q.end_speed, vm = q.max_speed, a = q.max_acc, len = q.length;
    // The change from vs to ve alone takes |vs² - ve²| / (2a). A section no longer than that is
    // one ramp and stays whole: 0 to 100 mm/s at 1000 mm/s² takes 5 mm.
    if (len - double(float(std::fabs(sq(vs) - sq(ve)) / (2 * a))) <= kTolerance) return 0;
    int n = 0;
    // True when there is room to reach vm and still come down to ve. With vs = ve = 0, vm = 100
    // and a = 1000 that takes 10 mm, so a 20 mm section becomes 5 mm of acceleration, 10 of cruise
    // and 5 of deceleration.
    if (len > double(float((2 * sq(vm) - sq(vs) - sq(ve)) / (2 * a)))) {
        const double la = std::fabs(sq(vm) - sq(vs)) / (2 * a);
        const double ld = std::fabs(sq(vm) - sq(ve)) / (2 * a);
        const double lc = len - la - ld;
        if (la > 0) parts[n++] = {vs, vm, la, 0};
        if (lc > 0) parts[n++] = {vm, vm, lc, la};
        if (ld != 0) parts[n++] = {vm, ve, ld, la + lc};
    } else {
        // Too short for vm: the speed peaks at vp, where the two ramps meet. With vs = ve = 0, a =
        // 1000 and 6 mm, vp = sqrt(12000 / 2), about 77.5 mm/s, and the ramps are 3 mm long.
        const double vp = double(float(std::sqrt((2 * a * len + std::fabs(sq(vs) + sq(ve))) * 0.5)));
        const double la = std::fabs(sq(vp) - sq(vs)) / (2 * a);
        if (la != 0) parts[n++] = {vs, vp, la, 0};
        if (len - la > 0) parts[n++] = {vp, ve, len - la, la};
    }
    return n;
}

// Splits every section that has a successor; false (the list left consistent, partly split)
// when the list would grow past the limit.
bool splitSections(motion_section_t*& first, size_t limit) {
    size_t count = 0;
    for (const motion_section_t* s = first; s != nullptr; s = s->next) ++count;
    for (motion_section_t* q = first; q != nullptr && q->next != nullptr;) {
        motion_section_t* succ = q->next;
        Part parts[3];
        const int n = sectionParts(*q, parts);
        if (n == 0) {
            q = succ;
            continue;
        }
        count += size_t(n) - 1;
        // Checked before this section is touched, so on refusal the list is still linked
        // throughout and the caller can free it from first.
        if (count > limit) return false;
        const Point from = at(q), to = at(succ);
        const double d = distance(from, to);
        motion_section_t* prev = q->prev;
        motion_section_t* head = nullptr;
        for (int i = 0; i < n; ++i) {
            motion_section_t* p = new motion_section_t();
            // Sections whose end points coincide have no direction, and dividing by d would give
            // no usable place, so their parts stay at the start point.
            place(p, d > 0 ? between(from, to, double(float(parts[i].offset / d))) : from);
            p->type = q->type;
            p->pen = q->pen;
            p->max_speed = q->max_speed;
            p->max_acc = q->max_acc;
            p->length = parts[i].length;
            p->start_speed = parts[i].vs;
            p->end_speed = parts[i].ve;
            p->root = q->root;
            p->prev = prev;
            if (prev != nullptr) prev->next = p;
            if (head == nullptr) head = p;
            prev = p;
        }
        prev->next = succ;
        succ->prev = prev;
        // The head is about to be deleted and the sections name it as their root, so first and the
        // roots must move to the new head before the delete.
        if (q == first) {
            first = head;
            set_motion_section_root(first, first);
        }
        delete q;
        // Goes on with the old successor, so the parts just made are not split again.
        q = succ;
    }
    return true;
}

// ---- parts into moves ----

// One record before its successor is known.
struct Record {
    Point p;
    double speed;
    uint8_t type;
    uint16_t pen;
};

// kStopped means that emit refused a record, kUntimeable that a move has no finite duration.
// buildRecords turns the first into a too-many error and the second into a bad-parameter error.
enum class Walk { kDone, kStopped, kUntimeable };

// Walks the result records in order, timing each against its successor and cutting the ones
// too long for a command; emit(point, speed, time, type, pen) returns false to stop the walk.
// Counting and building share the walk, so a plan is measured before it takes memory.
template <class Emit>
Walk walkRecords(const motion_section_t* first, double step, Emit emit) {
    bool pending = false;
    Record last{};
    bool untimeable = false;
    // Emits the held record with the time it needs to reach next. The time belongs to the start
    // point of a move, which is why a record has to wait for its successor.
    auto flush = [&](const Point& next) {
        const double d = distance(last.p, next);
        // A record without speed can only stand still: a move within the tolerance takes no
        // time (a zero-length section between two stops); a longer one cannot be timed.
        if (!(last.speed > 0 && std::isfinite(last.speed))) {
            if (d <= kTolerance) return emit(last.p, last.speed, 0, last.type, last.pen);
            untimeable = true;
            return false;
        }
        const double t = std::trunc(d * 1000 * 1000 / last.speed);
        if (!std::isfinite(t)) {
            untimeable = true;
            return false;
        }
        if (t < kMaxMoveTime) return emit(last.p, last.speed, int32_t(t), last.type, last.pen);
        // Enough equal parts to keep each under about 65535 µs. 10 mm at 100 mm/s would take
        // 100000 µs; 10 / 6.5535 truncates to 1, plus 1 gives two parts of 50000 µs, starting at 0
        // and 5 mm.
        const double m = std::trunc(std::fabs(d / (last.speed * kSplitPerSpeed)) + 1);
        const int32_t each = int32_t(float(t) / float(m) + 0.5f);
        for (double j = 0; j < m; ++j) {
            const Point p = {last.p[0] + j * (next[0] - last.p[0]) / m, last.p[1] + j * (next[1] - last.p[1]) / m,
                             last.p[2] + j * (next[2] - last.p[2]) / m};
            if (!emit(p, last.speed, each, last.type, last.pen)) return false;
        }
        return true;
    };
    auto push = [&](const Record& r) {
        // The held record must go out before last is overwritten, because flush reads its place
        // and speed from last.
        if (pending && !flush(r.p)) return false;
        last = r;
        pending = true;
        return true;
    };
    for (const motion_section_t* q = first; q != nullptr; q = q->next) {
        const double vs = q->start_speed, ve = q->end_speed;
        const motion_section_t* r = q->next;
        // The last section is only the end point: it has no length to divide and gives a single
        // record at the mean of its two speeds.
        if (r == nullptr) {
            if (!push({at(q), vs + 0.5 * (ve - vs), q->type, q->pen})) return untimeable ? Walk::kUntimeable : Walk::kStopped;
            break;
        }
        // Number of constant-speed pieces, one more than the whole steps in the speed change. From
        // 0 to 100 with a step of 30 there are 4, each a quarter of the length, at the middle
        // speeds 12.5, 37.5, 62.5 and 87.5.
        const double n = std::trunc(std::fabs((ve - vs) / step) + 1);
        // A step of 0 gives infinity, or NaN when the two speeds are equal; the loop below could
        // not end on infinity.
        if (!std::isfinite(n)) return Walk::kUntimeable;
        const Point from = at(q), to = at(r);
        for (double k = 0; k < n; ++k) {
            const Point p = {from[0] + k * (to[0] - from[0]) / n, from[1] + k * (to[1] - from[1]) / n,
                             from[2] + k * (to[2] - from[2]) / n};
            if (!push({p, vs + (k + 0.5) * (ve - vs) / n, q->type, q->pen}))
                return untimeable ? Walk::kUntimeable : Walk::kStopped;
        }
    }
    // The final record has no successor to time against and goes out with time 0. An empty list
    // has nothing pending and emits nothing.
    if (pending && !emit(last.p, last.speed, 0, last.type, last.pen)) return Walk::kStopped;
    return Walk::kDone;
}

// Walks the sections twice with the same step: once to count, once to allocate. On failure it
// returns null with error set and no record allocated; on success error is left as it was.
motion_control_t* buildRecords(const motion_section_t* first, double step, size_t limit, SdkError& error) {
    // The speed steps alone already tell most plans that are too large, without a walk.
    double steps = 0;
    for (const motion_section_t* q = first; q != nullptr; q = q->next)
        steps += q->next == nullptr ? 1 : std::trunc(std::fabs((q->end_speed - q->start_speed) / step) + 1);
    // Written as a negated comparison so that NaN is refused too; a plain steps > limit would let
    // it through.
    if (!(steps <= double(limit))) {
        error = std::isnan(steps) ? err::kIllegalParam : err::kTooManyItems;
        return nullptr;
    }
    size_t count = 0;
    // The sum above leaves out the cutting of long moves, which can add records, so the exact
    // count needs a walk.
    const Walk measured = walkRecords(first, step, [&](const Point&, double, int32_t, uint8_t, uint16_t) {
        return ++count <= limit;
    });
    if (measured != Walk::kDone) {
        error = measured == Walk::kStopped ? err::kTooManyItems : err::kIllegalParam;
        return nullptr;
    }
    motion_control_t* head = nullptr;
    motion_control_t* tail = nullptr;
    // The result needs no check: the same walk has just ended with kDone, and this emit does not
    // refuse a record.
    walkRecords(first, step, [&](const Point& p, double speed, int32_t time, uint8_t type, uint16_t pen) {
        tail = create_motion_contrl(tail);
        if (head == nullptr) head = tail;
        place(tail, p);
        tail->speed = speed;
        tail->time_us = time;
        tail->type = type;
        tail->pen = pen;
        return true;
    });
    return head;
}

// A plan can be made only when every section with a distance to go has a positive, finite
// speed and acceleration limit and every way point lies somewhere.
bool timeable(const source_node_t* nodes, const motion_section_t* sections) {
    // An infinite requested speed passes, since speed_planned caps it at kNoLimit; only NaN is
    // refused here.
    for (const source_node_t* n = nodes; n != nullptr; n = n->next)
        if (!finitePoint(at(n)) || (n->speed != nullptr && std::isnan(*n->speed))) return false;
    // The last section is left out because speed_planned gives it no limits. A leg before which no
    // node has stated a speed has a max_speed of 0 and fails here, unless its length is 0.
    for (const motion_section_t* s = sections; s != nullptr && s->next != nullptr; s = s->next) {
        if (s->length == 0) continue;
        if (!(s->max_speed > 0 && std::isfinite(s->max_speed) && s->max_acc > 0 && std::isfinite(s->max_acc)))
            return false;
    }
    return true;
}

}  // namespace

// ---- the planner ----

motion_control_t* decompose(source_node_t* nodes, motion_config_t config) {
    // Drops the reason for a failure, so a null result may mean an empty path or a refused one.
    SdkError ignored = 0;
    return decompose(nodes, config, ignored);
}

// The filters change the caller's list in place but keep its first node, so the caller's pointer
// stays valid and the list stays the caller's to free. Sections are temporary and are freed on
// each path out; the returned records belong to the caller.
motion_control_t* decompose(source_node_t* nodes, motion_config_t config, SdkError& error) {
    error = 0;
    if (nodes == nullptr) return nullptr;
    if (config.same_pos_filter != 0) duplicate_remove(nodes, config.same_pos_filter);
    if (config.sharp_arc_filter != 0) sharp_arc(nodes, config.sharp_arc_filter);
    size_t count = 0;
    // Counted after the filters, because rounding a corner can put up to five points in place of
    // one, and before speed_planned allocates a section per point.
    for (const source_node_t* n = nodes; n != nullptr; n = n->next)
        if (++count > kMaxRecords) {
            error = err::kTooManyItems;
            return nullptr;
        }
    motion_section_t* sections = speed_planned(nodes, config);
    // Must come before splitting and building, which divide by the limits and speeds checked here.
    if (!timeable(nodes, sections)) {
        free_motion_section_t(sections);
        error = err::kIllegalParam;
        return nullptr;
    }
    motion_control_t* result = nullptr;
    if (splitSections(sections, kMaxRecords)) result = buildRecords(sections, config.speed_step, kMaxRecords, error);
    else error = err::kTooManyItems;
    free_motion_section_t(sections);
    return result;
}

motion_section_t* speed_planned(source_node_t* nodes, motion_config_t config) {
    motion_section_t* first = nullptr;
    motion_section_t* prev = nullptr;
    // Carries over from node to node: a node without a speed of its own uses the last one stated,
    // and before any is stated the request is 0.
    double requested = 0;
    for (const source_node_t* n = nodes; n != nullptr; n = n->next) {
        motion_section_t* s = create_motion_section(prev);
        if (first == nullptr) first = s;
        prev = s;
        place(s, at(n));
        s->type = n->type;
        s->pen = n->pen;
        const source_node_t* m = n->next;
        // The last way point gets a section with a place, type and pen but no length or limits; it
        // closes the leg before it.
        if (m == nullptr) break;
        const Point a = at(n), b = at(m);
        s->length = distance(a, b);
        if (n->speed != nullptr) requested = *n->speed;
        double speed = 0, acc = 0;
        max_velocity_speed_boundary(a.data(), b.data(), config.axis, kDims, s->length, speed, acc);
        s->max_speed = std::min(std::min(requested, speed), kNoLimit);
        s->max_acc = std::min(std::min(config.acc, acc), kNoLimit);
    }
    // End speeds, forward: no faster than either neighbour allows nor the corner between them.
    for (motion_section_t* q = first; q != nullptr; q = q->next) {
        // The first section starts from rest. The others take over the end speed of their
        // predecessor, which the forward order has already set; both passes keep these two speeds
        // equal across a joint.
        q->start_speed = q->prev != nullptr ? q->prev->end_speed : 0;
        const motion_section_t* r = q->next;
        // Covers the end point and the leg leading to it, so the path ends at a stop.
        if (r == nullptr || r->next == nullptr) {
            q->end_speed = 0;
            continue;
        }
        const Point a = at(q), b = at(r), c = at(r->next);
        const double corner = std::min(joint_speed(a.data(), b.data(), c.data(), config.axis, kDims), kNoLimit);
        q->end_speed = std::min(std::min(r->max_speed, q->max_speed), corner);
    }
    // Reachability, backward: a section that cannot accelerate lowers its end speed and the
    // next section is looked at again; one that cannot decelerate lowers its start speed. A
    // recomputed speed that is no lower (single-precision rounding) counts as reached, so the
    // pass always ends.
    motion_section_t* last = first;
    while (last != nullptr && last->next != nullptr) last = last->next;
    for (motion_section_t* s = last; s != nullptr;) {
        double vs = s->start_speed, ve = s->end_speed;
        const int fix = speed_correct_check(s->length, s->max_acc, vs, ve);
        // Example: 1 mm at 1000 mm/s² from rest reaches only about 44.7 mm/s, so an end speed of
        // 100 drops to that. The next section now starts slower and may in turn miss its own end
        // speed, hence the step forward.
        if (fix == 1 && ve < s->end_speed) {
            s->end_speed = ve;
            if (s->next != nullptr) {
                s->next->start_speed = ve;
                s = s->next;
            } else {
                s = s->prev;
            }
        } else if (fix == 2 && vs < s->start_speed) {
            // The predecessor must end at the lowered speed as well, and it is examined next, so a
            // braking limit travels back along the path as far as it matters.
            s->start_speed = vs;
            if (s->prev != nullptr) s->prev->end_speed = vs;
            s = s->prev;
        } else {
            s = s->prev;
        }
    }
    return first;
}

// Callers must go on with the returned pointer, since the first section may have been replaced and
// deleted. With SIZE_MAX as the limit the split is not refused.
motion_section_t* t_shaped_acceleration(motion_section_t* first, motion_config_t) {
    splitSections(first, SIZE_MAX);
    return first;
}

// Leaves the sections with the caller and reports failure only as null; the error code is dropped.
motion_control_t* interpolation(motion_section_t* first, double speed_step) {
    SdkError ignored = 0;
    return buildRecords(first, speed_step, kMaxRecords, ignored);
}

// Compares neighbours and drops the second of a pair closer than distance. The first point stays,
// the last one may go. With 0.1 and points at 0, 0.05, 0.08 and 1, only 0.05 is removed: 0.08 is
// then compared with 1, not with 0.
void duplicate_remove(source_node_t* nodes, double distance) {
    const double f = double(float(distance));
    for (source_node_t* a = nodes; a != nullptr && a->next != nullptr;) {
        source_node_t* b = a->next;
        const double d = pos_distance(at(a).data(), at(b).data(), kDims);
        if (distance > d || std::fabs(f - d) <= kTolerance) {
            a->next = b->next;
            // free_source_node_t frees a whole chain, so the node must be cut off first or the
            // rest of the path would go with it.
            b->next = nullptr;
            free_source_node_t(b);
            a = a->next;  // pairwise: the follower of a removed point is not compared with a
        } else {
            a = b;
        }
    }
}

// Replaces a corner by samples of a quadratic curve that starts r before it, ends r after it and
// is pulled toward it. A radius that is negative or within the tolerance of 0 changes nothing, and
// so does a path of fewer than three points.
void sharp_arc(source_node_t* nodes, double r) {
    if (r < 0 || std::fabs(double(float(r))) <= kTolerance) return;
    if (nodes == nullptr || nodes->next == nullptr || nodes->next->next == nullptr) return;
    for (source_node_t* a = nodes; a != nullptr && a->next != nullptr && a->next->next != nullptr;) {
        source_node_t* b = a->next;
        source_node_t* c = b->next;
        const Point pa = at(a), pb = at(b), pc = at(c);
        const Point u = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const Point v = {pc[0] - pb[0], pc[1] - pb[1], pc[2] - pb[2]};
        const double nu = std::sqrt(sq(u[0]) + sq(u[1]) + sq(u[2]));
        const double nv = std::sqrt(sq(v[0]) + sq(v[1]) + sq(v[2]));
        // A leg without length has no direction: its corner stays.
        if (nu == 0 || nv == 0) {
            a = b;
            continue;
        }
        // Rounding can push the quotient just past 1 for collinear legs, and acos would then
        // return NaN.
        const float cosine = std::clamp(float((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (nu * nv)), -1.0f, 1.0f);
        // The turn of direction, not the inner angle: 0 is straight on, 90 a right angle and 180 a
        // reversal.
        const float angle = float(std::acos(double(cosine))) * 180.0f / kPi;
        if (angle <= kRoundedFrom || angle > kRoundedTo) {
            a = b;
            continue;
        }
        // A leg no longer than r is used up whole, and the curve then begins or ends at the
        // neighbouring point itself.
        const Point p0 = r < nu ? between(pb, pa, double(float(r / nu))) : pa;
        const Point p2 = r < nv ? between(pb, pc, double(float(r / nv))) : pc;
        source_node_t* tail = a;
        // The samples at t = 0 and t = 1 are left out where they would repeat a or c. With r = 1
        // and the corner (10,0) between (0,0) and (10,10), all five are made: (9,0),
        // (9.4375,0.0625), (9.75,0.25), (9.9375,0.5625) and (10,1).
        for (int i = r < nu ? 0 : 1; i <= (r < nv ? kArcSteps : kArcSteps - 1); ++i) {
            const float t = float(i) / float(kArcSteps);
            const float w0 = (1 - t) * (1 - t), w1 = 2 * (1 - t) * t, w2 = t * t;
            tail = create_source_node(tail);
            place(tail, {w0 * p0[0] + w1 * pb[0] + w2 * p2[0], w0 * p0[1] + w1 * pb[1] + w2 * p2[1],
                         w0 * p0[2] + w1 * pb[2] + w2 * p2[2]});
            tail->type = b->type;
            tail->pen = b->pen;
        }
        // The samples were inserted between a and b, so linking the last one to c takes b out of
        // the path; b is then cut off so that freeing it spares c.
        tail->next = c;
        b->next = nullptr;
        free_source_node_t(b);
        a = c;  // the corner at c itself is not examined
    }
}

// Samples a quadratic curve with control point p1 at n inner points, spaced evenly in t, not in
// length: n = 3 gives t = 0.25, 0.5 and 0.75. The flags add p0 and p2. The new list is the
// caller's; with n = 0 and neither flag it is null.
source_node_t* beizer_handle(const double p0[3], const double p1[3], const double p2[3], int n, bool includeFirst,
                             bool includeLast) {
    source_node_t* head = nullptr;
    source_node_t* tail = nullptr;
    const int last = includeLast ? n + 1 : n;
    for (int i = includeFirst ? 0 : 1; i <= last; ++i) {
        const double t = double(i) / (n + 1);
        const double w0 = (1 - t) * (1 - t), w1 = 2 * (1 - t) * t, w2 = t * t;
        tail = create_source_node(tail);
        if (head == nullptr) head = tail;
        place(tail, {w0 * p0[0] + w1 * p1[0] + w2 * p2[0], w0 * p0[1] + w1 * p1[1] + w2 * p2[1],
                     w0 * p0[2] + w1 * p1[2] + w2 * p2[2]});
    }
    return head;
}

// ---- limits ----

double joint_speed(const double a[3], const double b[3], const double c[3], const axis_config_t* axes, int axisCount) {
    const double in = pos_distance(a, b, axisCount), out = pos_distance(b, c, axisCount);
    double limit = kNoLimit;
    for (int k = 0; k < axisCount; ++k) {
        // A segment without length has no direction: its cosines count as 0.
        const double before = in > 0 ? double(float(b[k] - a[k])) / in : 0;
        const double after = out > 0 ? double(float(c[k] - b[k])) / out : 0;
        const double change = std::fabs(double(float(after - before)));
        if (change <= kTolerance) continue;
        limit = std::min(limit, axes[k].max_acc * kCornerTime / change);
    }
    return limit;
}

void max_velocity_speed_boundary(const double a[3], const double b[3], const axis_config_t* axes, int axisCount,
                                 double length, double& speed, double& acc) {
    speed = kNoLimit;
    acc = kNoLimit;
    for (int k = 0; k < axisCount; ++k) {
        const double d = double(float(std::fabs(b[k] - a[k])));
        if (d <= kTolerance) continue;
        speed = std::min(speed, axes[k].max_speed * length / d);
        acc = std::min(acc, axes[k].max_acc * length / d);
    }
}

// Returns 0 when length is enough for the speed change, 1 after lowering ve and 2 after lowering
// vs. Only the higher speed is changed, to what is reachable from the lower one, and the caller
// has to pass the change on to the neighbouring section.
int speed_correct_check(double length, double acc, double& vs, double& ve) {
    if (vs == ve) return 0;
    const float change = std::fabs(float(vs * vs) - float(ve * ve));
    if (length >= double(change) / (2 * acc) - kTolerance) return 0;
    if (ve > vs) {
        ve = double(float(std::sqrt(vs * vs + 2 * acc * length)));
        return 1;
    }
    vs = double(float(std::sqrt(ve * ve + 2 * acc * length)));
    return 2;
}

// ---- points ----

double pos_distance(const double* a, const double* b, int dims) {
    double s = 0;
    for (int k = 0; k < dims; ++k) s += sq(b[k] - a[k]);
    return std::sqrt(s);
}

void mid_point(const double* a, const double* b, double* out, int dims) {
    for (int k = 0; k < dims; ++k) out[k] = (a[k] + b[k]) / 2;
}

// Weights a, b and c by 1/4, 1/2 and 1/4, which is the point at t = 0.5 of the quadratic curve
// with control point b.
void mid_point_ex(const double* a, const double* b, const double* c, double* out, int dims) {
    for (int k = 0; k < dims; ++k) out[k] = ((a[k] + c[k]) / 2 + b[k]) / 2;
}

// Gives the point at distance d from a toward b. A d beyond the segment's length runs past b, and
// coincident points give a.
void linear_distribution_point(const double* a, const double* b, int dims, double d, double* out) {
    const double len = pos_distance(a, b, dims);
    const double k = len > 0 ? double(float(d / len)) : 0;
    for (int i = 0; i < dims; ++i) out[i] = a[i] + (b[i] - a[i]) * k;
}

// ---- records ----

source_node_t* create_source_node(source_node_t* prev) {
    source_node_t* n = new source_node_t();
    if (prev != nullptr) {
        n->next = prev->next;
        prev->next = n;
    }
    return n;
}

motion_control_t* create_motion_contrl(motion_control_t* prev) {
    motion_control_t* m = new motion_control_t();
    if (prev != nullptr) {
        m->next = prev->next;
        prev->next = m;
    }
    return m;
}

motion_section_t* create_motion_section(motion_section_t* prev) {
    motion_section_t* s = new motion_section_t();
    if (prev == nullptr) {
        // A section without a predecessor starts a list and is its own root; those added behind it
        // inherit that root.
        s->root = s;
        return s;
    }
    s->root = prev->root;
    s->prev = prev;
    s->next = prev->next;
    if (s->next != nullptr) s->next->prev = s;
    prev->next = s;
    return s;
}

// Takes any section of the list: it first goes back to the head, so the prev links must be intact.
void set_motion_section_root(motion_section_t* any, motion_section_t* root) {
    if (any == nullptr) return;
    motion_section_t* s = any;
    while (s->prev != nullptr) s = s->prev;
    for (; s != nullptr; s = s->next) s->root = root;
}

// Frees from the given node to the end of the chain. A node owns its speed, which must therefore
// be null or come from new and must not be shared between nodes.
void free_source_node_t(source_node_t* first) {
    while (first != nullptr) {
        source_node_t* next = first->next;
        delete first->speed;
        delete first;
        first = next;
    }
}

void free_motion_section_t(motion_section_t* first) {
    while (first != nullptr) {
        motion_section_t* next = first->next;
        delete first;
        first = next;
    }
}

void free_motion_control_t(motion_control_t* first) {
    while (first != nullptr) {
        motion_control_t* next = first->next;
        delete first;
        first = next;
    }
}

void print_motion_section(const motion_section_t*) {}

void print_motion_control(const motion_control_t*) {}

// Appends the path behind last and returns the new tail for the next call. A path without points
// returns last itself.
source_node_t* sourceNode(source_node_t* last, const PathData& path, uint16_t pen) {
    source_node_t* n = last;
    for (const MPointF2d& p : path.points) {
        n = create_source_node(n);
        n->x = p.x;
        n->y = p.y;
        n->type = 1;
        n->pen = pen;
    }
    // speed_planned gives a leg the type of its starting node, so the 0 on a path's last point
    // applies to the move on to the next path.
    if (n != nullptr) n->type = 0;
    return n;
}

std::string printMC(const motion_control_t* first) {
    std::string text;
    char line[192];
    for (const motion_control_t* m = first; m != nullptr; m = m->next) {
        // snprintf cuts a line that does not fit the buffer, so huge coordinates shorten the text
        // instead of overrunning it.
        std::snprintf(line, sizeof line, "Pos(%.3f, %.3f, %.3f) Type(%d) Speed mm/s(%.2f) time(%dus)\r\n", m->x, m->y,
                      m->z, int(m->type), m->speed, m->time_us);
        text += line;
    }
    return text;
}
