#pragma once
// A short burst of particles (impact dust, confetti) that plays from the start each time it is
// switched on, for `duration` seconds of game time, then stops. Replaying an effect is
// switching its entity off and on again. The front end draws it from elapsed() and
// the look fields below.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace engine {

class ParticleEffect final : public Component {
 public:
  float duration = 1.0f;  // seconds of game time
  Color color{1.0f};
  int count = 12;         // pieces in the burst
  float speed = 1.5f;     // how fast the pieces leave the centre, units per second
  float size = 0.25f;     // a piece's side at the start, units
  float gravity = 0.0f;   // how fast the pieces gain downward speed, units per second squared
  bool confetti = false;  // flat paper pieces in many colours that tumble, rather than dust

  static void describe(TypeBuilder<ParticleEffect>& t) {
    t.field("duration", &ParticleEffect::duration)
        .field("color", &ParticleEffect::color)
        .field("count", &ParticleEffect::count)
        .field("speed", &ParticleEffect::speed)
        .field("size", &ParticleEffect::size)
        .field("gravity", &ParticleEffect::gravity)
        .field("confetti", &ParticleEffect::confetti);
  }

  // Seconds played since it was last switched on, at most `duration`.
  float elapsed() const { return elapsed_; }
  // Where its entity was in the world when it was switched on: the burst flies from there,
  // even when the entity is carried away (the chassis of a car knocked apart).
  Vec3 origin() const { return origin_; }
  bool isPlaying() const { return playing_; }

  void onEnable() override;
  void onFrame() override;

 private:
  float elapsed_ = 0.0f;
  bool playing_ = false;
  Vec3 origin_{0.0f};
};

}  // namespace engine
