// Every level of the game's scene starts and races for a while without a single warning: each
// is played in turn in one process, the way the game's reloads play them.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/ui/ui_input.h"
#include "flow/levels_parent_script.h"
#include "game_scene.h"

namespace {

using content_test::loadGameScene;
using content_test::shown;
using content_test::warningsIn;
using game::GameController;
using testing_support::GameWorld;

// Coarse frames keep sixty levels quick; physics still steps every 0.02 s.
constexpr float kFrame = 1.0f / 30.0f;

// Starts the stored level `n` of the mode against opponents as a reload after a menu choice
// would, and drives it: lobby, countdown, and the first moments of the race with the move
// control held.
void playStoredLevel(GameWorld& w, int n, bool bonusDue) {
  content_test::chooseStoredLevel(w, 1, n, bonusDue);
  w.log.clear();
  w.scene->requestReload(0);
  w.run(1, kFrame);
  for (double t = 0; t < 8.0 && !shown(w, "UI/HUD/Hold"); t += 0.1) w.runFor(0.1, kFrame);
  ASSERT_TRUE(shown(w, "UI/HUD/Hold")) << "level " << n << ": no race screen after the countdown";
  engine::pressByPath(*w.scene, "UI/HUD/Hold");
  w.runFor(1.5, kFrame);
}

TEST(GameSceneLevels, SixtyDistinctLevelsAndTheBonusLevels) {
  GameWorld w;
  loadGameScene(w);
  const auto* parent = w.scene->findPath("Levels")->get<game::LevelsParentScript>();
  std::set<const engine::Entity*> distinct;
  for (const auto& level : parent->Levels) distinct.insert(level.get());
  EXPECT_EQ(parent->Levels.size(), 60u);
  EXPECT_EQ(distinct.size(), 60u);
  EXPECT_EQ(distinct.count(nullptr), 0u);
  EXPECT_EQ(parent->BonusLevels.size(), 3u);
}

TEST(GameSceneLevels, EveryLevelStartsAndRacesWithoutWarnings) {
  GameWorld w(5);
  loadGameScene(w);
  w.run(1, kFrame);
  for (int n = 0; n < 60; ++n) {
    playStoredLevel(w, n, false);
    ASSERT_EQ(GameController::CurrLevel, n);
    char name[32];
    std::snprintf(name, sizeof name, "Levels/L%02d", n);
    EXPECT_TRUE(shown(w, name));
    EXPECT_EQ(warningsIn(w.log), "") << name;
  }
}

TEST(GameSceneLevels, EveryBonusLevelTheDrawCanPickStartsWithoutWarnings) {
  GameWorld w(5);
  loadGameScene(w);
  w.run(1, kFrame);
  std::set<int> seen;
  // The draw never picks the last bonus level; the others come up within a few starts.
  for (int attempt = 0; attempt < 12 && seen.size() < 2; ++attempt) {
    playStoredLevel(w, 3, true);
    ASSERT_TRUE(w.controller()->BonusLevel);
    seen.insert(GameController::CurrBonusLevel);
    EXPECT_EQ(warningsIn(w.log), "") << "bonus level " << GameController::CurrBonusLevel;
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

}  // namespace
