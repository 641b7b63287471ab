#pragma once
// Holds the collision sound a knocked-over player's car plays.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> CarCollision;

  static void describe(engine::TypeBuilder<SoundManager>& t);
  void PlayCarCollision();

 private:
  bool reportedMissingSound_ = false;
};

}  // namespace game
