// A whole race, played headless: level start, countdown, the player holding the move
// control to the finish, the results screen, and the next race through a reload.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"
#include "results/level_complete_ui_script.h"
#include "state/saved_progress.h"
#include "support/game_world.h"

namespace {

using game::GameController;
using testing_support::GameWorld;

TEST(FullRace, FromLevelStartToResultsAndOnToTheNextRace) {
  GameWorld w(7);
  w.prefs.setInt(game::progress::kFirstTime, 1);
  GameController::GameMode = 0;
  w.load("race_level.json");
  w.run(1);
  w.runFor(2.1);  // the solo countdown
  auto* racer = w.scene->findPath("Levels/L0/Player")->get<game::PlayerScript>();
  w.controller()->Player_Move();
  // 30 units at 1.8 per second, slowed to 0.6 on the climb from 10 to 20: about 27 s.
  double waited = 0;
  while (!racer->RaceFinished && waited < 40.0) {
    w.runFor(0.5);
    waited += 0.5;
    if (racer->CanMove && racer->PF->speed == 0.0f) w.controller()->Player_Move();
  }
  ASSERT_TRUE(racer->RaceFinished) << "the player never arrived";
  EXPECT_TRUE(w.log.contains("Start Climbing"));
  EXPECT_TRUE(w.log.contains("Stop Climbing"));
  EXPECT_TRUE(w.log.contains("Finished:Player"));
  EXPECT_TRUE(w.log.contains("Saved Level:1"));
  EXPECT_EQ(w.prefs.getInt(game::progress::kLevelsCompleted, -1), 1);

  game::LevelCompleteUIScript* results = w.controller()->LCUIS.get();
  w.runFor(1.6);
  ASSERT_TRUE(results->entity().activeSelf());
  EXPECT_EQ(game::RaceSession::current().finishingOrder.front(), "Player");
  w.runFor(3.0);
  EXPECT_EQ(results->LevelNumberCompleted->text(), "Level 1 Completed ");

  w.controller()->OnClickNextRace();
  w.run(2);
  EXPECT_EQ(w.scene->loadCount(), 2u);
  EXPECT_EQ(GameController::CurrLevel, 1) << "the next race plays the stored level";
  EXPECT_FALSE(w.controller()->LCUIS->entity().activeSelf()) << "a fresh results screen";
}

}  // namespace
