// The level start's two hand-offs to the coins.
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "racers/coins.h"

namespace game {

void GameController::startCoinPlacement() {
  if (CoinManager* coins = scene().findFirst<CoinManager>()) coins->InitCoinsNow();
}

}  // namespace game
