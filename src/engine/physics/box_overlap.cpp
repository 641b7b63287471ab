#include "engine/physics/box_overlap.h"

#include <algorithm>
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

// The largest gap between the two boxes' shadows over the separating axes of two boxes (the
// six face normals and the nine edge-pair directions): positive when the boxes are apart by
// at least that much, negative when they overlap by at least that much along every axis.
// The search stops at the first axis whose gap passes `enough`: that answers the question.
double largestGap(const Vec axesA[3], const Vec& halfA, const Vec axesB[3], const Vec& halfB, const Vec& between,
                  double enough) {
  double gap = -INFINITY;
  const auto along = [&](const Vec& axis) {
    const double length = std::sqrt(dot(axis, axis));
    if (length < 1e-9) return false;  // parallel edges: the face normals cover this direction
    const double ra = halfA.x * std::abs(dot(axesA[0], axis)) + halfA.y * std::abs(dot(axesA[1], axis)) +
                      halfA.z * std::abs(dot(axesA[2], axis));
    const double rb = halfB.x * std::abs(dot(axesB[0], axis)) + halfB.y * std::abs(dot(axesB[1], axis)) +
                      halfB.z * std::abs(dot(axesB[2], axis));
    gap = std::max(gap, (std::abs(dot(between, axis)) - ra - rb) / length);
    return gap > enough;
  };
  for (int i = 0; i < 3; ++i)
    if (along(axesA[i])) return gap;
  for (int i = 0; i < 3; ++i)
    if (along(axesB[i])) return gap;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (along(cross(axesA[i], axesB[j]))) return gap;
  return gap;
}

}  // namespace

BoxOverlap classifyBoxes(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
  const Vec axesA[3] = {column(poseA.getBasis(), 0), column(poseA.getBasis(), 1), column(poseA.getBasis(), 2)};
  const Vec axesB[3] = {column(poseB.getBasis(), 0), column(poseB.getBasis(), 1), column(poseB.getBasis(), 2)};
  const Vec between = vec(poseB.getOrigin() - poseA.getOrigin());
  if (largestGap(axesA, vec(a.getHalfExtentsWithMargin()), axesB, vec(b.getHalfExtentsWithMargin()), between,
                 kTolerance) > kTolerance)
    return BoxOverlap::Apart;
  if (largestGap(axesA, vec(a.getHalfExtentsWithoutMargin()), axesB, vec(b.getHalfExtentsWithoutMargin()), between,
                 -kTolerance) < -kTolerance)
    return BoxOverlap::Overlapping;
  return BoxOverlap::Unsure;
}

}  // namespace engine
