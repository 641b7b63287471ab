#include "engine/physics/internal/box_overlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Far above the contact search's rounding, far below any size in the game.
constexpr double kTolerance = 1e-3;

struct Vec {
  double x, y, z;
};
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec column(const btMatrix3x3& m, int i) { return {m[0][i], m[1][i], m[2][i]}; }
Vec vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// One box as the separating axis test reads it: its axes in the world, its half extents
// with and without the margin.
struct Box {
  Vec axes[3];
  Vec whole;
  Vec core;
};

Box boxOf(const btBoxShape& shape, const btTransform& pose) {
  const btMatrix3x3& basis = pose.getBasis();
  return {{column(basis, 0), column(basis, 1), column(basis, 2)},
          vec(shape.getHalfExtentsWithMargin()),
          vec(shape.getHalfExtentsWithoutMargin())};
}

// How much of each of a box's half extents its shadow on `axis` takes: |axis . a_k|.
std::array<double, 3> shadowOn(const Box& box, const Vec& axis) {
  return {std::abs(dot(box.axes[0], axis)), std::abs(dot(box.axes[1], axis)), std::abs(dot(box.axes[2], axis))};
}

double radius(const Vec& half, const double along[3]) {
  return half.x * along[0] + half.y * along[1] + half.z * along[2];
}

// The gaps between the two boxes' shadows on one axis, divided by the axis' length: of the
// whole boxes and of their cores. Positive: apart along that axis by that much.
struct Gaps {
  double whole, core;
};

Gaps gapsAlong(const Box& a, const double alongA[3], const Box& b, const double alongB[3], double between,
               double length) {
  const double reach = std::abs(between);
  return {(reach - radius(a.whole, alongA) - radius(b.whole, alongB)) / length,
          (reach - radius(a.core, alongA) - radius(b.core, alongB)) / length};
}

// Below this sine of the angle between two edges, their axis is worked out from the boxes'
// own axes: the short cut through the dot products would divide their rounding by it.
constexpr double kNearlyParallel = 0.01;

// The edge-pair axis a_i x b_j of nearly parallel edges, from the axes themselves. Exactly
// parallel edges give no axis: the face normals cover that direction.
template <class ApartOn>
bool nearlyParallelApart(const Box& a, const Box& b, int i, int j, const Vec& between, ApartOn& apartOn) {
  const Vec axis = cross(a.axes[i], b.axes[j]);
  const double length = std::sqrt(dot(axis, axis));
  if (length < 1e-9) return false;
  return apartOn(gapsAlong(a, shadowOn(a, axis).data(), b, shadowOn(b, axis).data(), dot(between, axis), length));
}

// The point of a box nearest to `x`: `x` clamped to the box in the box's own axes.
Vec nearestIn(const Vec axes[3], const Vec& half, const Vec& centre, const Vec& x) {
  const Vec d{x.x - centre.x, x.y - centre.y, x.z - centre.z};
  const double h[3] = {half.x, half.y, half.z};
  Vec out = centre;
  for (int k = 0; k < 3; ++k) {
    const double along = std::clamp(dot(d, axes[k]), -h[k], h[k]);
    out = {out.x + along * axes[k].x, out.y + along * axes[k].y, out.z + along * axes[k].z};
  }
  return out;
}

// Bounds on how far apart the two cores are, the least starting from `least`: a point of
// each core gives the most, and the gap between the cores' shadows on the line through those
// two points the least. Stepping from one core's nearest point to the other's brings the
// points nearer each time, and both bounds with them to the distance; the steps stop as soon
// as either bound clears the two margins by the tolerance.
struct Apart {
  double least, most;
};

Apart coresApart(const Box& a, const Vec& centreA, const Box& b, const Vec& centreB, double least, double margins) {
  constexpr int kMaxSteps = 16;
  const Vec between{centreB.x - centreA.x, centreB.y - centreA.y, centreB.z - centreA.z};
  Vec onB = centreB, onA = centreA;
  double most = INFINITY;
  for (int i = 0; i < kMaxSteps; ++i) {
    onA = nearestIn(a.axes, a.core, centreA, onB);
    onB = nearestIn(b.axes, b.core, centreB, onA);
    const Vec d{onA.x - onB.x, onA.y - onB.y, onA.z - onB.z};
    const double length = std::sqrt(dot(d, d));
    most = std::min(most, length);
    if (most < margins - kTolerance || length == 0.0) break;
    least = std::max(least, gapsAlong(a, shadowOn(a, d).data(), b, shadowOn(b, d).data(), dot(between, d), length).core);
    if (least > margins + kTolerance) break;
  }
  return {least, most};
}

}  // namespace

// The separating axis test over the six face normals and the nine edge-pair directions, all
// in one pass: the boxes are apart as soon as one axis keeps the whole boxes apart by more
// than the tolerance, and overlapping when on every axis their cores overlap by more.
BoxTest classifyBoxes(const btBoxShape& shapeA, const btTransform& poseA, const btBoxShape& shapeB,
                      const btTransform& poseB) {
  const Box a = boxOf(shapeA, poseA);
  const Box b = boxOf(shapeB, poseB);
  const Vec between = vec(poseB.getOrigin() - poseA.getOrigin());
  // Every axis is read through the dot products of the two boxes' axes, found once. Each
  // box's own axes are square to each other and one long (a pose's turn), so a box's shadow
  // on one of its own axes is its half extent there.
  static constexpr double kOwnAxis[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  double ab[3][3], absAb[3][3], t[3];  // a_i . b_j, and the centres' offset along a_i
  for (int i = 0; i < 3; ++i) {
    t[i] = dot(between, a.axes[i]);
    for (int k = 0; k < 3; ++k) {
      ab[i][k] = dot(a.axes[i], b.axes[k]);
      absAb[i][k] = std::abs(ab[i][k]);
    }
  }
  bool coresOverlap = true;
  double deepest = -INFINITY;  // the largest gap between the cores over the axes so far
  const auto apartOn = [&](const Gaps& g) {
    if (g.whole > kTolerance) return true;
    if (!(g.core < -kTolerance)) coresOverlap = false;
    deepest = std::max(deepest, g.core);
    return false;
  };
  // The promises keep a tolerance in hand for the rounding of the figures they come from.
  for (int i = 0; i < 3; ++i) {
    const Gaps g = gapsAlong(a, kOwnAxis[i], b, absAb[i], t[i], 1.0);
    if (apartOn(g)) return {BoxOverlap::Apart, std::max(0.0, g.whole - 2.0 * kTolerance)};
  }
  for (int j = 0; j < 3; ++j) {
    const double alongA[3] = {absAb[0][j], absAb[1][j], absAb[2][j]};
    if (apartOn(gapsAlong(a, alongA, b, kOwnAxis[j], dot(between, b.axes[j]), 1.0)))
      return {BoxOverlap::Apart, 0.0};
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // a_i x b_j written in A's axes is (0, -(a_i2 . b_j), a_i1 . b_j) turned to start at i.
      const double length = std::sqrt(ab[i1][j] * ab[i1][j] + ab[i2][j] * ab[i2][j]);
      if (length < kNearlyParallel) {
        if (nearlyParallelApart(a, b, i, j, between, apartOn)) return {BoxOverlap::Apart, 0.0};
        continue;
      }
      double alongA[3], alongB[3];
      alongA[i] = 0.0;
      alongA[i1] = absAb[i2][j];
      alongA[i2] = absAb[i1][j];
      alongB[j] = 0.0;
      alongB[j1] = absAb[i][j2];
      alongB[j2] = absAb[i][j1];
      if (apartOn(gapsAlong(a, alongA, b, alongB, t[i2] * ab[i1][j] - t[i1] * ab[i2][j], length)))
        return {BoxOverlap::Apart, 0.0};
    }
  if (coresOverlap) return {BoxOverlap::Overlapping, std::max(0.0, -deepest - 2.0 * kTolerance)};
  // Near touching. The contact search sees each box as its core grown by its margin, rounded
  // at the edges and corners: the shapes overlap when the cores are nearer than the two
  // margins together. The axes give the least the cores can be apart, nearest points both
  // bounds; when one settles it by more than the tolerance, that is the answer.
  const double margins = double{shapeA.getMargin()} + double{shapeB.getMargin()};
  if (deepest > margins + kTolerance) return {BoxOverlap::Apart, 0.0};
  const Apart apart = coresApart(a, vec(poseA.getOrigin()), b, vec(poseB.getOrigin()), deepest, margins);
  if (apart.least > margins + kTolerance) return {BoxOverlap::Apart, 0.0};
  if (apart.most < margins - kTolerance)
    return {BoxOverlap::Overlapping, std::max(0.0, margins - apart.most - 2.0 * kTolerance)};
  return {};
}

}  // namespace engine
