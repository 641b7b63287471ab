#include "app/window/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/particle_effect.h"

namespace app {

namespace {

// Paper colours thrown with the effect's own.
const engine::Color kConfettiColours[] = {
    {1.0f, 0.85f, 0.1f, 1.0f}, {0.2f, 0.75f, 1.0f, 1.0f}, {0.3f, 0.9f, 0.35f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
    {0.95f, 0.25f, 0.2f, 1.0f}};

// Fixed directions spread over the upper half of a sphere (a golden-angle spiral).
engine::Vec3 burstDirection(int i, int count) {
  const float up = 1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  const float around = 2.39996323f * static_cast<float>(i);
  const float flat = std::sqrt(1.0f - up * up);
  return {flat * std::cos(around), up, flat * std::sin(around)};
}

// A steady pseudo-random share in [0, 1) for piece i, so pieces differ in speed and spin.
float share(int i, int salt) {
  const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

std::vector<BurstPiece> burstPieces(const engine::ParticleEffect& effect, engine::Vec3 origin) {
  std::vector<BurstPiece> out;
  const int count = std::clamp(effect.count, 0, kMostBurstPieces);
  if (!effect.isPlaying() || count == 0) return out;
  const float seconds = effect.elapsed();
  const float t = effect.duration > 0.0f ? std::clamp(seconds / effect.duration, 0.0f, 1.0f) : 1.0f;
  // Pieces stay solid most of the way and fade over the last part of the burst.
  const float fade = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f);
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::Vec3 direction = burstDirection(i, count);
    if (effect.confetti) direction = glm::normalize(direction + engine::Vec3(0.0f, 0.8f, 0.0f));
    const float speed = effect.speed * (0.6f + 0.8f * share(i, 1));
    engine::Vec3 at = origin + direction * (speed * seconds);
    at.y -= 0.5f * effect.gravity * seconds * seconds;
    engine::Mat4 model = glm::translate(engine::Mat4(1.0f), at);
    BurstPiece piece;
    if (effect.confetti) {
      const engine::Vec3 axis = glm::normalize(engine::Vec3(share(i, 2) - 0.5f, share(i, 3) - 0.5f, 0.3f));
      model = glm::rotate(model, seconds * (4.0f + 6.0f * share(i, 4)), axis);
      model = glm::scale(model, engine::Vec3(effect.size, effect.size * 0.6f, effect.size * 0.08f));
      piece.color = i % 6 == 0 ? effect.color : kConfettiColours[i % 5];
    } else {
      model = glm::scale(model, engine::Vec3(effect.size * (1.0f + 1.5f * t)));  // dust spreads as it thins
      piece.color = effect.color;
    }
    piece.model = model;
    piece.color.w *= fade;
    out.push_back(piece);
  }
  return out;
}

}  // namespace app
