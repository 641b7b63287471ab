#pragma once
// A test world that knows every engine and game component, starting from a fresh process's
// game state.
#include "flow/game_controller.h"
#include "game/register_game.h"
#include "support/registry.h"
#include "support/test_world.h"

namespace testing_support {

inline const engine::Registry& gameRegistry() { return registryWith<game::registerGameComponents>(); }

struct GameWorld : TestWorld {
  explicit GameWorld(std::uint64_t seed = 1) : TestWorld(gameRegistry(), seed) {
    game::GameController::resetGameState();
  }
  void load(const std::string& dataFile) { loadFile(dataFile); }
  game::GameController* controller() const { return game::GameController::instance.get(); }
};

}  // namespace testing_support
