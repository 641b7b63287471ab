#pragma once
// A coin balance on screen, on the label of its own entity: "$" followed by the saved "Coins",
// read every frame. A rise (a watched video's 900 coins) counts up over CountUpSeconds, so
// the player sees the reward land; a fall (a purchase) shows at once.
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace game {

class CoinBalanceLabel final : public engine::Component {
 public:
  float CountUpSeconds = 1.0f;

  static void describe(engine::TypeBuilder<CoinBalanceLabel>& t);
  // A screen that opens shows the balance as it is; only what lands while it shows counts up.
  void onEnable() override;
  void onFrame() override;

 private:
  void show();

  double shown_ = 0.0;
  long long target_ = 0;  // the saved balance last seen
  double perSecond_ = 0.0;
};

}  // namespace game
