#pragma once
// The game's own scene in a headless world for the benchmarks (engine/world.h: every engine
// system, the headless stand-ins, in-memory saved progress; an ad service that shows nothing),
// driven the way a player drives a versus race.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/fake_ad_service.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_modules.h"
#include "engine/ui/ui_input.h"
#include "engine/world.h"
#include "flow/game_controller.h"
#include "state/saved_progress.h"
#include "game/register_game.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kHold = "UI/HUD/Hold";

inline const engine::Registry& gameRegistry() {
  static const engine::Registry* registry = [] {
    auto* r = new engine::Registry;
    engine::registerEngineModules(*r);
    game::registerGameComponents(*r);
    return r;
  }();
  return *registry;
}

// content/scene.json, parsed once per benchmark run.
inline const engine::SceneLoadResult& gameSceneAsset() {
  static const engine::SceneLoadResult result =
      engine::loadSceneFile(std::string(CRASHWAY_CONTENT_DIR) + "/scene.json", gameRegistry());
  return result;
}

struct GameBenchWorld {
  explicit GameBenchWorld(std::uint64_t seed) : world(gameRegistry(), {.services = {.ads = &ads}, .seed = seed}) {
    game::GameController::resetGameState();
  }

  // False when the content does not load.
  bool loadGameScene() {
    if (!gameSceneAsset().ok()) return false;
    world.load(gameSceneAsset().asset);
    return true;
  }

  void frame() { scene->runFrame(kFrame); }

  bool shown(const char* path) const {
    const engine::Entity* e = scene->findPath(path);
    return e && e->activeInHierarchy();
  }

  // The saved progress and game state of a player who chose the race against opponents with
  // `level` levels of it behind them: the next scene load starts that level.
  void chooseVersusLevel(int level) {
    game::GameController::resetGameState();
    game::GameController::GameMode = 1;
    game::GameController::StartMenu = false;
    prefs.setInt(game::progress::kLevelsCompletedMulti, level);
  }

  // Reloads into `level`, waits through the lobby and the countdown and holds the move
  // control; the player's racer, or null when the race screen never came up.
  game::PlayerScript* startVersusRace(int level) {
    chooseVersusLevel(level);
    scene->requestReload(0);
    frame();
    for (int i = 0; i < 60 * 10 && !shown(kHold); ++i) frame();
    if (!shown(kHold)) return nullptr;
    engine::pressByPath(*scene, kHold);
    engine::Entity* e = scene->findPath(levelPath(level) + "/Player");
    return e ? e->get<game::PlayerScript>() : nullptr;
  }

  // One frame of the race with the move control held. A press made while the racer lay
  // knocked over is lost, so every quarter of a second a racer found standing still gets
  // the control let go and pressed again, as a player would.
  void raceFrame(game::PlayerScript& player) {
    if (++raceFrames_ % 15 == 0 && !player.RaceFinished && player.CanMove && player.PF && player.PF->speed == 0.0f) {
      engine::releaseByPath(*scene, kHold);
      frame();
      engine::pressByPath(*scene, kHold);
    }
    frame();
  }

  static std::string levelPath(int level) {
    std::string n = std::to_string(level);
    return "Levels/L" + (n.size() < 2 ? "0" + n : n);
  }

  engine::FakeAdService ads;  // before the world, which must not outlive it
  engine::World world;
  engine::Scene* const scene = &world.scene();
  engine::MemoryPreferences& prefs = world.standIns().prefs();

 private:
  long raceFrames_ = 0;
};

}  // namespace bench
