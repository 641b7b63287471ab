/*
 * Registers the flow components under the names by which content refers to them.
 */
#include "flow/register_flow.h"

#include "flow/coin_balance_sounds.h"
#include "flow/engine_hum.h"
#include "flow/game_controller.h"
#include "flow/level_script.h"
#include "flow/levels_parent_script.h"
#include "flow/search_player_script.h"

namespace game {

void registerFlow(engine::Registry& registry) {
  registry.add<GameController, RaceFlow>("GameController");
  registry.add<LevelsParentScript>("LevelsParentScript");
  registry.add<SearchPlayerScript>("SearchPlayerScript");
  // The string is the name content uses, so it must stay the same even if the class is renamed;
  // Course is LevelScript's base class.
  registry.add<LevelScript, Course>("LevelScript");
  registry.add<EngineHum>("EngineHum");
  registry.add<CoinBalanceSounds>("CoinBalanceSounds");
}

}  // namespace game
