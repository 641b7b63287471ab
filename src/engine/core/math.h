#pragma once
// The engine's math conventions: Y up, +Z forward, +X right. Euler angles are in degrees and
// applied z first, then x, then y (q = qy * qx * qz); angles read back lie in [0, 360).
#include <cmath>
#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Color = glm::vec4;
using Mat4 = glm::mat4;

// A unit quaternion.
Quat quatFromEuler(Vec3 degrees);
// q scaled to unit length, or q itself when it already is one (so a unit value set and read
// back is bit for bit the same). Inline: every transform setter asks.
inline Quat unitQuat(Quat q) {
  const float len2 = glm::dot(q, q);
  return std::abs(len2 - 1.0f) <= 1e-6f ? q : glm::normalize(q);
}
// Euler angles (degrees, each in [0, 360)) that give back q under quatFromEuler.
Vec3 eulerFromQuat(Quat q);
// Rotation turning +Z toward `forward` with `up` as the up hint; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
// Every component reduced to [0, 360).
Vec3 wrapDegrees(Vec3 degrees);

// True when two values are the very same bits: unlike ==, -0 is not 0 and a NaN is itself.
// Setting a value that passes this test changes nothing at all.
template <class T>
bool sameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
