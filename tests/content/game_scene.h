#pragma once
// The game's own scene (content/scene.json) in a headless test world, parsed once per test run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/ui_input.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace content_test {

// Parsing the whole scene takes a while; the asset never changes, so every test shares one.
inline const engine::SceneLoadResult& gameSceneAsset() {
  static const engine::SceneLoadResult result =
      engine::loadSceneFile(std::string(CRASHWAY_CONTENT_DIR) + "/scene.json", testing_support::gameRegistry());
  return result;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Loads the game scene into a fresh world, or fails the test with the loader's messages.
inline void loadGameScene(testing_support::GameWorld& w) {
  const auto& r = gameSceneAsset();
  ASSERT_TRUE(r.ok()) << joined(r.errors);
  w.scene->addAsset(r.asset);
  w.scene->load(0);
}

// The game state a mode choice leaves behind, with `n` levels of that mode completed: the next
// scene load starts stored level n (a bonus level first when `bonusDue` and n is a multiple
// of 3).
inline void chooseStoredLevel(testing_support::GameWorld& w, int mode, int n, bool bonusDue = false) {
  game::GameController::resetGameState();
  game::GameController::GameMode = mode;
  game::GameController::StartMenu = false;
  game::GameController::BonusLevelStatic = !bonusDue;
  w.prefs.setInt(mode == 0 ? game::progress::kLevelsCompleted : game::progress::kLevelsCompletedMulti, n);
}

inline std::string warningsIn(const engine::Log& log) {
  std::string out;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Warning) out += line.text + "\n";
  return out;
}

inline bool shown(const testing_support::GameWorld& w, const char* path) {
  const engine::Entity* e = w.scene->findPath(path);
  return e && e->activeInHierarchy();
}

inline constexpr const char* kHold = "UI/HUD/Hold";

inline game::PlayerScript* racerAt(const testing_support::GameWorld& w, const std::string& path) {
  engine::Entity* e = w.scene->findPath(path);
  return e ? e->get<game::PlayerScript>() : nullptr;
}

// Waits (at most `limit` seconds) until the race screen is up, as after the countdown.
inline bool waitForHud(testing_support::GameWorld& w, double limit) {
  for (double t = 0; t < limit && !shown(w, kHold); t += 0.1) w.runFor(0.1);
  return shown(w, kHold);
}

// Holds the move control until the player's racer arrives, pressing again whenever a
// knock-over has left it standing: a press while it lies knocked over is lost.
inline bool holdToFinish(testing_support::GameWorld& w, game::PlayerScript& player, double limit) {
  engine::pressByPath(*w.scene, kHold);
  for (double t = 0; t < limit && !player.RaceFinished; t += 0.25) {
    w.runFor(0.25);
    if (!player.RaceFinished && player.CanMove && player.PF->speed == 0.0f) {
      engine::releaseByPath(*w.scene, kHold);
      w.run(1);
      engine::pressByPath(*w.scene, kHold);
    }
  }
  return player.RaceFinished;
}

}  // namespace content_test
