#include "flow/coin_balance_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "state/saved_progress.h"

namespace game {

void CoinBalanceSounds::describe(engine::TypeBuilder<CoinBalanceSounds>& t) {
  t.field("RiseSound", &CoinBalanceSounds::RiseSound)
      .field("FallSound", &CoinBalanceSounds::FallSound)
      .field("SmallestRise", &CoinBalanceSounds::SmallestRise);
}

void CoinBalanceSounds::onWake() { remember(); }

void CoinBalanceSounds::onFrame() {
  const int coins = scene().prefs().getInt(progress::kCoins, 0);
  if (seeded_) {
    // In 64 bits: a damaged balance near the integer limits must not overflow the difference.
    const long long change = static_cast<long long>(coins) - coins_;
    engine::AudioSource* sound = change < 0 ? FallSound.get() : change >= SmallestRise ? RiseSound.get() : nullptr;
    if (change != 0 && sound) sound->Play();
  }
  remember(coins);
}

void CoinBalanceSounds::remember() { remember(scene().prefs().getInt(progress::kCoins, 0)); }

// A sound played leaves the saved coins as they were: the balance read this frame is the one kept.
void CoinBalanceSounds::remember(int coins) {
  coins_ = coins;
  seeded_ = scene().prefs().getInt(progress::kFirstTime, 0) != 0;
}

}  // namespace game
