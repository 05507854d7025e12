// The marking order of shapes along a direction (a, b) with a serpentine: the shape whose
// start point comes first along the direction is marked first, and the order turns back
// whenever going on would jump further than turning (|a| > |b|: mainly along x, turning in
// y) or has moved against the running direction after two shapes (|a| <= |b|).
//
// The rule, for the remaining shapes R and the last start point L (first (0, 0)):
//  1. A = the shape of R with the smallest a*x + b*y (the first in input order among equal
//     values; a value that is not below +infinity is never taken). None: stop.
//  2. |a| > |b| and something placed: B = the same with a*x - b*y; when L is further from
//     A than from B, b and the running sign d change sign and step 1 runs again.
//  3. |a| <= |b| and something placed: when two or more shapes were placed since the last
//     turn and d*(A.x - L.x) < 0, a and d change sign and step 1 runs again.
//  4. Otherwise A is placed and becomes L.
// d starts as the sign of b when |a| > |b|, else of a (0 counting as negative).
//
// Taken literally the rule scans R once per step, n^2 / 2 key evaluations for n shapes.
// Both keys are sums or differences of the same two products a*x and b*y, and a sign
// change only swaps which of them is taken or turns a minimum into a maximum. So each of
// the two keys is sorted once, upwards and downwards, and read from the front past the
// shapes already placed: O(n log n) for the sorts, O(n) for the rest (a turn happens at most
// once per placed shape), and the same order, tie for tie, as the rule.
#pragma once

#include "param/shapePath.h"

#include <cstddef>
#include <vector>

// Indices into starts in marking order. Start points the rule never takes (an undefined
// or infinite key) follow in their input order, so that no shape is lost.
std::vector<size_t> serpentineOrder(const std::vector<PointF2d>& starts, double a, double b);
