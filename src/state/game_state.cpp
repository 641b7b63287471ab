/*
 * Resets in place, so GameState's references into the session stay bound.
 */
#include "state/game_state.h"

namespace game {

void GameState::resetGameState() {
  P2Skin = 0;
  P3Skin = 0;
  StartMenu = true;
  RaceSession::current().reset();
}

}  // namespace game
