/*
 * Picks the sentence by the current RewardType; a value other than 0 and 1 gets a general wording
 * instead of an error.
 */
#include "ads/reward_offer.h"

#include "state/game_state.h"
#include "state/saved_progress.h"

namespace game {

std::string rewardOnOffer() {
  switch (GameState::RewardType) {
    case 0:
      return "Watch it to the end for +" + std::to_string(progress::kVideoRewardCoins) + " coins";
    case 1:
      return "Watch it to the end to skip this level";
    default:
      return "Watch it to the end for your reward";
  }
}

}  // namespace game
