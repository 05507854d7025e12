// The motion planner: a chain of 3-D way points (marked segments and jumps, each with a
// requested path speed) becomes a chain of short constant-speed moves with their durations,
// under per-axis speed and acceleration limits. Free functions over plain records linked by
// `next`, no shared state. Millimetres, mm/s, mm/s² and microseconds throughout.
//
// Two conventions run through every step: 1e8 stands for "no limit", and near-equality is
// decided against the single-precision 1e-5, after rounding the compared value to single
// precision where the functions say so. Those roundings change results and are kept on purpose.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct PathData;

// One way point; created zeroed on the heap. The node owns its speed request.
struct source_node_t {
    double x, y, z;
    uint8_t type;      // segment starting here: 1 marked, 0 jump; the last node has 0
    uint16_t pen;      // pen of the segment starting here
    double* speed;     // requested path speed from here on; null: the earlier request holds
    source_node_t* next;
};

// One straight section of the planned path; every section of a list points to the same root.
struct motion_section_t {
    double x, y, z;  // start point
    uint8_t type;
    uint16_t pen;
    double max_speed;    // highest path speed allowed on the section
    double max_acc;      // path acceleration allowed
    double length;
    double start_speed;  // planned path speed at both ends
    double end_speed;
    motion_section_t* prev;
    motion_section_t* next;
    motion_section_t* root;
};

// One planned move: from its point to the next record's point at constant speed.
struct motion_control_t {
    double x, y, z;
    double speed;     // mm/s
    int32_t time_us;  // duration to the next record, at most 65535; 0 in the last record
    uint8_t type;
    uint16_t pen;
    motion_control_t* next;
};

struct axis_config_t {
    double reserved;  // never read by the planner; callers set 0
    double max_acc;
    double max_speed;
};

struct motion_config_t {
    axis_config_t axis[3];    // x, y, z
    double acc;               // path acceleration limit
    double same_pos_filter;   // minimum distance between neighbouring way points, 0 = off
    double sharp_arc_filter;  // corner rounding distance, 0 = off
    double speed_step;        // largest speed change between two result records
};

namespace motionplan {

constexpr double kNoLimit = 100000000.0;
constexpr double kTolerance = double(1e-5f);  // 9.999999747e-6
constexpr uint16_t kStartPen = 0xFFFF;        // pen of the start way point of rotary move marking
// Way points, sections and result records a plan may hold: a job that needs more is refused.
constexpr size_t kMaxRecords = 10000000;

}  // namespace motionplan

// ---- the planner ----

// Near-point removal, corner rounding, speed limits, acceleration and deceleration parts and
// the constant-speed moves, in that order; may remove and insert way points behind the first.
// Null when there is nothing to plan or the plan cannot be made.
motion_control_t* decompose(source_node_t* nodes, motion_config_t config);
// The same, saying why there is no plan: err::kTooManyItems when a list would pass
// motionplan::kMaxRecords, err::kIllegalParam when a section cannot be timed (a moving
// section without a positive, finite speed or acceleration limit, a way point not finite).
motion_control_t* decompose(source_node_t* nodes, motion_config_t config, SdkError& error);

motion_section_t* speed_planned(source_node_t* nodes, motion_config_t config);
// Splits the sections into acceleration, cruise and deceleration parts in place.
motion_section_t* t_shaped_acceleration(motion_section_t* first, motion_config_t config);
// The result chain; null when it would hold more than motionplan::kMaxRecords records or a
// record with a distance to go has no positive speed.
motion_control_t* interpolation(motion_section_t* first, double speed_step);
void sharp_arc(source_node_t* nodes, double r);
void duplicate_remove(source_node_t* nodes, double distance);
source_node_t* beizer_handle(const double p0[3], const double p1[3], const double p2[3], int n, bool includeFirst,
                             bool includeLast);

// ---- limits ----

double joint_speed(const double a[3], const double b[3], const double c[3], const axis_config_t* axes, int axisCount);
void max_velocity_speed_boundary(const double a[3], const double b[3], const axis_config_t* axes, int axisCount,
                                 double length, double& speed, double& acc);
// 0 when the section can change from vs to ve within its length; else 1 after lowering ve
// (it could not accelerate enough) or 2 after lowering vs (it could not decelerate enough).
int speed_correct_check(double length, double acc, double& vs, double& ve);

// ---- points (arrays of `dims` coordinates) ----

double pos_distance(const double* a, const double* b, int dims);
void mid_point(const double* a, const double* b, double* out, int dims);
// The point at t = 0.5 of the quadratic Bezier a-b-c.
void mid_point_ex(const double* a, const double* b, const double* c, double* out, int dims);
void linear_distribution_point(const double* a, const double* b, int dims, double d, double* out);

// ---- records ----

source_node_t* create_source_node(source_node_t* prev);
motion_control_t* create_motion_contrl(motion_control_t* prev);
motion_section_t* create_motion_section(motion_section_t* prev);
void set_motion_section_root(motion_section_t* any, motion_section_t* root);
void free_source_node_t(source_node_t* first);
void free_motion_section_t(motion_section_t* first);
void free_motion_control_t(motion_control_t* first);
void print_motion_section(const motion_section_t* first);
void print_motion_control(const motion_control_t* first);
// Appends one marked way point per path point (z 0) with the pen behind last and makes the
// last node it leaves a jump; returns that node.
source_node_t* sourceNode(source_node_t* last, const PathData& path, uint16_t pen);
// One diagnostic line per record: "Pos(x, y, z) Type(t) Speed mm/s(v) time(tus)".
std::string printMC(const motion_control_t* first);
