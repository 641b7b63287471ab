// The game's scene played headless the way a player plays it: a mode chosen on the start menu,
// the move control held on the race screen, the results screen and the next race.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game_scene.h"
#include "racers/coins.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/saved_progress.h"

namespace {

using content_test::holdToFinish;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::shown;
using content_test::waitForHud;
using game::GameController;
using testing_support::GameWorld;

std::string labelAt(const GameWorld& w, const char* path) {
  const engine::Entity* e = w.scene->findPath(path);
  const auto* label = e ? e->get<engine::TextLabel>() : nullptr;
  return label ? label->text() : "(no label at " + std::string(path) + ")";
}

// Needs no world: it reads the loaded asset's own result, and a failure prints the joined error
// list.
TEST(GameScene, LoadsWithoutContentErrors) {
  const auto& r = content_test::gameSceneAsset();
  EXPECT_TRUE(r.ok()) << content_test::joined(r.errors);
}

TEST(GameScene, SoloRaceFromTheMenuToTheResultsAndOnToTheNextLevel) {
  GameWorld w(7);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(shown(w, "UI/Menu")) << "a fresh start shows the start menu";
  EXPECT_FALSE(shown(w, "Levels/L00"));

  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/Solo"));
  w.run(1);
  EXPECT_FALSE(shown(w, "UI/Menu"));
  ASSERT_TRUE(shown(w, "Levels/L00"));
  EXPECT_FALSE(shown(w, "UI/Lobby")) << "solo mode skips the search";
  ASSERT_TRUE(waitForHud(w, 3.0)) << "the countdown ends in the race screen";

  EXPECT_TRUE(shown(w, "UI/HUD/Hint"));
  EXPECT_TRUE(shown(w, "UI/HUD/Progress/P2"));
  EXPECT_FALSE(shown(w, "UI/HUD/Progress/P1")) << "no opponent bars in solo";
  EXPECT_FALSE(shown(w, "UI/HUD/Progress/P3"));
  // The first level is level 1 on every screen: the race, the fail panel and the results.
  EXPECT_EQ(labelAt(w, "UI/HUD/CurrLevel"), "1");
  EXPECT_EQ(labelAt(w, "UI/HUD/NextLevel"), "2");
  EXPECT_EQ(labelAt(w, "UI/FailGate/Fail/CurrLevel"), "1");
  EXPECT_EQ(labelAt(w, "UI/FailGate/Fail/NextLevel"), "2");
  EXPECT_EQ(labelAt(w, "UI/Results/Level"), "1");

  game::PlayerScript* player = racerAt(w, "Levels/L00/Player");
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(holdToFinish(w, *player, 40.0)) << "the player never arrived";
  EXPECT_FALSE(shown(w, "UI/HUD/Hint")) << "the hint goes once the player has driven";
  EXPECT_TRUE(w.log.contains("Saved Level:1"));
  EXPECT_EQ(w.prefs.getInt(game::progress::kLevelsCompleted, -1), 1);
  EXPECT_GT(game::CoinScript::TotalCoinsGathered, 0) << "the racer drove through the coins on its lane";
  EXPECT_EQ(w.prefs.getInt(game::progress::kCoins, 0), 5000 + game::CoinScript::TotalCoinsGathered);

  w.runFor(1.6);
  ASSERT_TRUE(shown(w, "UI/Results"));
  EXPECT_EQ(game::RaceSession::current().finishingOrder, std::vector<std::string>{"Player"});
  w.runFor(1.1);
  EXPECT_TRUE(shown(w, "UI/Results/Buttons/NextRace"));
  EXPECT_FALSE(shown(w, "UI/Results/Buttons/Retry"));
  EXPECT_FALSE(shown(w, "UI/HUD/Hold")) << "the race screen closes at the finish";

  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Results/Buttons/NextRace"));
  w.run(2);
  EXPECT_EQ(w.scene->loadCount(), 2u);
  EXPECT_EQ(GameController::CurrLevel, 1);
  EXPECT_TRUE(shown(w, "Levels/L01"));
  EXPECT_FALSE(shown(w, "UI/Menu")) << "the next race goes straight to the track";
}

TEST(GameScene, VersusRaceFillsTheLobbyStartsTheOpponentsAndEndsInAFinishingOrder) {
  GameWorld w(11);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(engine::clickByPath(*w.scene, "UI/Menu/Versus"));
  w.run(1);
  ASSERT_TRUE(shown(w, "UI/Lobby/Three/P1"));
  w.runFor(2.3);  // both opponents have joined by 2.13 s at 60 frames per second
  ASSERT_TRUE(shown(w, "UI/Lobby/Three/P2"));
  ASSERT_TRUE(shown(w, "UI/Lobby/Three/P3"));
  std::set<std::string> catalogue = {"Blaze", "Comet", "Dart"};  // the last car is never drawn
  for (const char* slot : {"UI/Lobby/Three/P2/Name", "UI/Lobby/Three/P3/Name"})
    EXPECT_TRUE(catalogue.count(w.scene->findPath(slot)->get<engine::RichText>()->text())) << slot;

  ASSERT_TRUE(waitForHud(w, 4.0));
  EXPECT_FALSE(shown(w, "UI/Lobby"));
  for (const char* bar : {"UI/HUD/Progress/P1", "UI/HUD/Progress/P2", "UI/HUD/Progress/P3"})
    EXPECT_TRUE(shown(w, bar)) << bar;
  game::PlayerScript* op1 = racerAt(w, "Levels/L00/AI/Op1");
  game::PlayerScript* op2 = racerAt(w, "Levels/L00/AI/Op2");
  ASSERT_TRUE(op1 && op2);
  EXPECT_GT(op1->PF->speed, 0.0f) << "the countdown's end starts the opponents";
  EXPECT_GT(op2->PF->speed, 0.0f);

  game::PlayerScript* player = racerAt(w, "Levels/L00/Player");
  ASSERT_TRUE(holdToFinish(w, *player, 40.0));
  w.runFor(1.6);
  ASSERT_TRUE(shown(w, "UI/Results"));
  const std::vector<std::string> order = game::RaceSession::current().finishingOrder;
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], "Player") << "held from the countdown's end, the player outruns both opponents";
  EXPECT_TRUE(catalogue.count(order[1]) && catalogue.count(order[2]));
  EXPECT_TRUE(shown(w, "UI/Results/Three"));
  EXPECT_EQ(w.scene->findPath("UI/Results/NameB")->get<engine::RichText>()->text(), order[1]);

  // The opponents still arrive; the fail panel stays shut behind its closed gate.
  for (double t = 0; t < 15.0 && !(op1->RaceFinished && op2->RaceFinished); t += 0.5) w.runFor(0.5);
  EXPECT_EQ(w.log.count("LevelFail"), 2);
  EXPECT_FALSE(shown(w, "UI/FailGate/Fail"));
  EXPECT_EQ(w.prefs.getInt(game::progress::kLevelsCompletedMulti, -1), 1);
}

// The back key on an end screen does what the screen's Home button does: the start menu comes
// back after a reload, and the pause screen never opens over the end screen.
TEST(GameScene, BackKeyOnTheResultsAndFailScreensGoesHome) {
  // One way to reach an end screen; mode 0 is solo and 1 is versus.
  struct Case {
    const char* screen;
    int mode;
    bool drive;  // the player drives to a win; otherwise it waits and the opponents win
  };
  for (const Case& c : {Case{"UI/Results", 0, true}, Case{"UI/FailGate/Fail", 1, false}}) {
    SCOPED_TRACE(c.screen);
    GameWorld w(5);
    // The choice is stored before the scene loads, so the load goes straight into the level and no
    // menu click is needed.
    content_test::chooseStoredLevel(w, c.mode, 0);
    loadGameScene(w);
    w.run(1);
    ASSERT_TRUE(waitForHud(w, 6.0));
    game::PlayerScript* player = racerAt(w, "Levels/L00/Player");
    if (c.drive) {
      ASSERT_TRUE(holdToFinish(w, *player, 40.0));
    }
    // Looks every half second for up to 60 s. In the versus case this wait is the race itself: the
    // player stands still until an opponent has won.
    for (double t = 0; t < 60 && !shown(w, c.screen); t += 0.5) w.runFor(0.5);
    ASSERT_TRUE(shown(w, c.screen));
    const auto loads = w.scene->loadCount();
    w.device.pressBack();
    // A single frame, because a reload would also clear away a pause screen that had wrongly
    // opened, and the check would then pass for the wrong reason.
    w.run(1);
    EXPECT_FALSE(shown(w, "UI/Pause")) << "back does not pause the race over an end screen";
    w.run(2);
    EXPECT_EQ(w.scene->loadCount(), loads + 1) << "back went home";
    EXPECT_TRUE(shown(w, "UI/Menu"));
    // GameMode is static and outlives the reload, so going home has to set it back to -1; a mode
    // left over would not match the start menu.
    EXPECT_EQ(GameController::GameMode, -1);
  }
}

}  // namespace
