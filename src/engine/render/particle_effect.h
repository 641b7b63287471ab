#pragma once
// A short burst of particles (impact dust, confetti) that plays from the start each time it is
// switched on, for `duration` seconds of game time, then stops. Replaying an effect is
// switching its entity off and on again. The front end draws it from elapsed() and color.
#include "engine/core/component.h"
#include "engine/data/registry.h"

namespace engine {

class ParticleEffect final : public Component {
 public:
  float duration = 1.0f;  // seconds of game time
  Color color{1.0f};

  static void describe(TypeBuilder<ParticleEffect>& t) {
    t.field("duration", &ParticleEffect::duration).field("color", &ParticleEffect::color);
  }

  // Seconds played since it was last switched on, at most `duration`.
  float elapsed() const { return elapsed_; }
  bool isPlaying() const { return playing_; }

  void onEnable() override;
  void onFrame() override;

 private:
  float elapsed_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
