#pragma once
// What the rewarded video on offer pays, in the words its card shows: the reward the player
// chose last (the game state's RewardType).
#include <string>

namespace game {

std::string rewardOnOffer();

}  // namespace game
