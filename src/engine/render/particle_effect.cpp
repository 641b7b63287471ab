#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

void ParticleEffect::onEnable() {
  elapsed_ = 0.0f;
  playing_ = true;
  origin_ = entity().position();
}

void ParticleEffect::onFrame() {
  if (!playing_) return;
  // Scaled time: a paused game freezes its effects mid-burst.
  elapsed_ = std::min(elapsed_ + scene().time().frameTime, duration);
  if (elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
