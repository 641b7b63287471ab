#pragma once
// Sounds for the coin balance, which several screens change without an event of their own: a
// drop is a purchase in the garage, a rise of at least `SmallestRise` is a paid reward (a
// coin picked up on the track adds less and has its own sound). The first-run seeding of the
// balance is not a reward and stays silent.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {
class AudioSource;
}

namespace game {

class CoinBalanceSounds final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> RiseSound;
  engine::Ref<engine::AudioSource> FallSound;
  int SmallestRise = 900;

  static void describe(engine::TypeBuilder<CoinBalanceSounds>& t);
  void onWake() override;
  void onFrame() override;

 private:
  // The balance as last seen, and whether the first-run seeding had been done by then.
  void remember();
  void remember(int coins);

  int coins_ = 0;
  bool seeded_ = false;
};

}  // namespace game
