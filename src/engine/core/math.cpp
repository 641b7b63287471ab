#include "engine/core/math.h"

#include <cmath>

namespace engine {

namespace {
// glm::angleAxis, bit for bit. Most turns in the game are about one axis (a hammer's arm, a
// coin spinning), and no angle needs no sine or cosine: sin(+-0) = +-0 and cos(+-0) = 1.
Quat axisAngle(float degrees, Vec3 axis) {
  const float radians = glm::radians(degrees);
  if (radians == 0.0f) return Quat(1.0f, axis * (radians * 0.5f));
  return glm::angleAxis(radians, axis);
}

float wrap360(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0.0f) w += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  if (w >= 360.0f) w = 0.0f;
  return w;
}

bool isPlusZero(float v) { return sameBits(v, 0.0f); }
}  // namespace

// The product of the three turns, y * x * z. For a finite turn about one axis alone the other
// two are exactly (1, +0, +0, +0), and every term they bring into the product is a zero that
// leaves the turn's cosine and sine as they are and makes each other part +0 (a sine of no size
// included, which the last sum makes +0): the same bits, without the two products (checked
// for every float).
Quat quatFromEuler(Vec3 d) {
  if (isPlusZero(d.x)) {
    if (isPlusZero(d.y) && std::isfinite(d.z)) {
      const Quat t = axisAngle(d.z, Vec3(0, 0, 1));
      return unitQuat(Quat(t.w, 0.0f, 0.0f, t.z + 0.0f));
    }
    if (isPlusZero(d.z) && std::isfinite(d.y)) {
      const Quat t = axisAngle(d.y, Vec3(0, 1, 0));
      return unitQuat(Quat(t.w, 0.0f, t.y + 0.0f, 0.0f));
    }
  } else if (isPlusZero(d.y) && isPlusZero(d.z) && std::isfinite(d.x)) {
    const Quat t = axisAngle(d.x, Vec3(1, 0, 0));
    return unitQuat(Quat(t.w, t.x + 0.0f, 0.0f, 0.0f));
  }
  return unitQuat(axisAngle(d.y, Vec3(0, 1, 0)) * axisAngle(d.x, Vec3(1, 0, 0)) * axisAngle(d.z, Vec3(0, 0, 1)));
}

Vec3 wrapDegrees(Vec3 d) { return Vec3(wrap360(d.x), wrap360(d.y), wrap360(d.z)); }

Vec3 eulerFromQuat(Quat q) {
  // Decompose R = Ry * Rx * Rz. With that order the matrix row/column entries give:
  // m[2][1] (row 1, col 2) = -sin(x); yaw and roll from the remaining entries.
  Mat4 m = glm::mat4_cast(glm::normalize(q));
  float sx = -m[2][1];
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x, y, z;
  if (std::abs(sx) < 0.9999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return wrapDegrees(Vec3(glm::degrees(x), glm::degrees(y), glm::degrees(z)));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 f = glm::normalize(forward);
  Vec3 u = up;
  if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
  Vec3 r = glm::normalize(glm::cross(u, f));
  Vec3 trueUp = glm::cross(f, r);
  glm::mat3 basis(r, trueUp, f);  // columns: x, y, z axes of the rotated frame
  return glm::quat_cast(basis);
}

}  // namespace engine
