/*
 * Builds oriented boxes from colliders under their entity's full transform, and tests two of them
 * by projecting both onto up to fifteen directions until one shows a gap.
 */
#include "app/autoplay/boxes.h"

#include <cmath>

#include "engine/objects/entity.h"
#include "engine/physics/box_collider.h"

namespace app {

float OrientedBox::radius() const { return std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]); }

OrientedBox worldBox(const engine::BoxCollider& collider) {
  const engine::Mat4 m = collider.entity().localToWorld();
  OrientedBox box;
  box.middle = engine::Vec3(m * engine::Vec4(collider.center, 1.0f));
  for (int i = 0; i < 3; ++i) {
    const engine::Vec3 column(m[i]);
    const float length = glm::length(column);
    // An axis scaled to almost nothing has no direction to normalize, so the matching world axis
    // stands in and the division by zero is avoided.
    box.axis[i] = length > 1e-6f ? column / length : engine::Vec3(i == 0, i == 1, i == 2);
    // A size of 2 under a scale of 3 gives a half size of 3.
    box.half[i] = std::abs(collider.size[i]) * 0.5f * length;
  }
  return box;
}

namespace {

float reach(const OrientedBox& b, engine::Vec3 direction) {
  float r = 0.0f;
  for (int i = 0; i < 3; ++i) r += b.half[i] * std::abs(glm::dot(b.axis[i], direction));
  return r;
}

}  // namespace

bool overlap(const OrientedBox& a, const OrientedBox& b) {
  const engine::Vec3 between = b.middle - a.middle;
  auto separates = [&](engine::Vec3 direction) {
    // Two nearly parallel edges give no usable axis; the face axes cover that case.
    if (glm::dot(direction, direction) < 1e-8f) return false;
    // The cross products are not unit length, but both sides grow with the direction's length, so
    // the comparison holds.
    return std::abs(glm::dot(between, direction)) > reach(a, direction) + reach(b, direction);
  };
  for (const auto& axis : a.axis)
    if (separates(axis)) return false;
  for (const auto& axis : b.axis)
    if (separates(axis)) return false;
  // Boxes can pass edge to edge with no face axis showing the gap.
  for (const auto& p : a.axis)
    for (const auto& q : b.axis)
      if (separates(glm::cross(p, q))) return false;
  return true;
}

}  // namespace app
