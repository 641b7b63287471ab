#pragma once
// A test world that knows every engine and game component, starting from a fresh process's
// game state.
#include "engine/engine_modules.h"
#include "flow/game_controller.h"
#include "game/register_game.h"
#include "support/test_world.h"

namespace testing_support {

inline const engine::Registry& gameRegistry() {
  // Built once for the whole test run; it must outlive every scene asset made from it.
  static const engine::Registry* registry = [] {
    auto* r = new engine::Registry;
    engine::registerEngineModules(*r);
    game::registerGameComponents(*r);
    return r;
  }();
  return *registry;
}

struct GameWorld : TestWorld {
  explicit GameWorld(std::uint64_t seed = 1) : TestWorld(gameRegistry(), seed) {
    game::GameController::resetGameState();
  }
  void load(const std::string& dataFile) { loadFile(dataFile, gameRegistry()); }
  game::GameController* controller() const { return game::GameController::instance.get(); }
};

}  // namespace testing_support
