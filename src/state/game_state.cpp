/*
 * Assigns every field the value its header initialiser gives; the two must stay in step.
 */
#include "state/game_state.h"

namespace game {

void GameState::resetGameState() {
  P2Skin = 0;
  P3Skin = 0;
  CurrLevel = 0;
  GameMode = -1;
  StartMenu = true;
  BonusLevelStatic = true;
  PlayerCrashes = 0;
  CurrBonusLevel = 0;
  RewardType = 0;
}

}  // namespace game
