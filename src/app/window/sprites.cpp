#include "app/window/sprites.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInnerRadius = 0.2f;  // of the mask's side; the points reach 0.5

// Signed distance-like measure from a point (centred, y up, in mask sides) to the star's
// edge: positive inside. The star is the union of five kites, one per point; a point's
// distance is taken in the kite it falls in, by angle.
float insideStar(float x, float y) {
  const float angle = std::atan2(x, y);  // 0 straight up, clockwise
  const float sector = 2.0f * kPi / 5.0f;
  // Fold the angle into one half point: 0 at a point's tip, sector / 2 between two points.
  float a = std::fmod(std::abs(angle) + sector * 0.5f, sector) - sector * 0.5f;
  a = std::abs(a);
  const float r = std::hypot(x, y);
  // The edge runs straight from the tip (radius 0.5, angle 0) to the notch (inner radius,
  // half a sector); compare the point with that line.
  const float tipX = 0.0f, tipY = 0.5f;
  const float notchX = kInnerRadius * std::sin(sector * 0.5f), notchY = kInnerRadius * std::cos(sector * 0.5f);
  const float px = r * std::sin(a), py = r * std::cos(a);
  const float ex = notchX - tipX, ey = notchY - tipY;
  const float length = std::hypot(ex, ey);
  // Cross product: which side of the tip-to-notch edge the point is on, as a distance.
  return ((px - tipX) * ey - (py - tipY) * ex) / length;
}

}  // namespace

Sprite spriteFor(std::string_view name) { return name == "star" ? Sprite::Star : Sprite::None; }

std::vector<std::uint8_t> starMask(int size) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(std::max(size, 0) * std::max(size, 0)));
  const float pixel = 1.0f / static_cast<float>(std::max(size, 1));
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      const float x = (static_cast<float>(col) + 0.5f) * pixel - 0.5f;
      const float y = 0.5f - (static_cast<float>(row) + 0.5f) * pixel;
      const float cover = std::clamp(insideStar(x, y) / pixel + 0.5f, 0.0f, 1.0f);
      mask[static_cast<std::size_t>(row * size + col)] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
    }
  return mask;
}

}  // namespace app
