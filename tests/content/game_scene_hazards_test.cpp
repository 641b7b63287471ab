// The track's hazards as the game scene lays them out: a hammer knocks over the racer of its
// own lane and nobody else, an opponent drives on after its knock-over, and a level with a
// climb, a careful stretch and hammers can be driven to its finish.
#include <gtest/gtest.h>

#include <string>

#include "game_scene.h"
#include "state/saved_progress.h"

namespace {

using content_test::chooseStoredLevel;
using content_test::loadGameScene;
using content_test::racerAt;
using content_test::waitForHud;
using game::GameController;
using testing_support::GameWorld;

// Level 3: checkpoints at 10 and 20; a hammer on the player's lane at 25 and one on opponent
// 1's lane at 26.5. A racer's collision box reaches 0.06 to 1.74 ahead of its place on the path.
constexpr float kPlayerHammer = 25.0f;
constexpr float kOpponentHammer = 26.5f;
constexpr float kBoxMiddle = 0.9f;
constexpr double kLongestWait = 7.0;  // a start delay of up to one cycle, then a full 3 s swing

// Parks `racer` with its collision box under a hammer until it is knocked over.
bool parkUnderHammer(GameWorld& w, game::PlayerScript& racer, float hammer) {
  racer.PF->speed = 0.0f;
  racer.PF->distanceTravelled = hammer - kBoxMiddle;
  for (double t = 0; t < kLongestWait && racer.CanMove; t += 0.05) w.runFor(0.05);
  return !racer.CanMove;
}

TEST(GameSceneHazards, AHammerKnocksThePlayerBackToTheCheckpointBehindIt) {
  GameWorld w(3);
  chooseStoredLevel(w, 0, 3);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(waitForHud(w, 3.0));
  game::PlayerScript* player = racerAt(w, "Levels/L03/Player");
  ASSERT_TRUE(parkUnderHammer(w, *player, kPlayerHammer)) << "the hammer never came down on the player";
  EXPECT_EQ(w.log.count("OnPlayerGetHit"), 1);
  EXPECT_EQ(GameController::PlayerCrashes, 1);
  w.runFor(1.05);  // the head lands (its trigger touched the car on the way down), then the reset
  EXPECT_TRUE(w.log.contains("Shake Cam")) << "the player stood next to the hammer";
  EXPECT_TRUE(player->CanMove);
  EXPECT_FLOAT_EQ(player->PF->distanceTravelled, 20.0f);
}

TEST(GameSceneHazards, AnOpponentsHammerHitsOnlyThatOpponentWhichThenDrivesOn) {
  GameWorld w(3);
  chooseStoredLevel(w, 1, 3);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(waitForHud(w, 6.0));
  game::PlayerScript* op1 = racerAt(w, "Levels/L03/AI/Op1");
  game::PlayerScript* op2 = racerAt(w, "Levels/L03/AI/Op2");
  game::PlayerScript* player = racerAt(w, "Levels/L03/Player");
  // Opponent 2 and the player wait beside opponent 1, under no hammer of their own.
  op2->PF->speed = 0.0f;
  op2->PF->distanceTravelled = kOpponentHammer - kBoxMiddle;
  player->PF->distanceTravelled = kOpponentHammer - kBoxMiddle;
  ASSERT_TRUE(parkUnderHammer(w, *op1, kOpponentHammer)) << "the hammer never came down on opponent 1";
  EXPECT_TRUE(op2->CanMove);
  EXPECT_TRUE(player->CanMove);
  EXPECT_EQ(GameController::PlayerCrashes, 0) << "an opponent's knock-over is no crash of the player";
  w.runFor(1.05);
  EXPECT_TRUE(op1->CanMove);
  EXPECT_FLOAT_EQ(op1->PF->speed, 1.4f) << "the respawn sends the opponent on its way";
  EXPECT_GE(op1->PF->distanceTravelled, 20.0f);
  EXPECT_LT(op1->PF->distanceTravelled, 21.0f);
}

TEST(GameSceneHazards, ALevelWithAClimbACarefulStretchAndHammersCanBeDrivenToTheFinish) {
  GameWorld w(9);
  chooseStoredLevel(w, 0, 27);
  loadGameScene(w);
  w.run(1);
  ASSERT_TRUE(waitForHud(w, 3.0));
  game::PlayerScript* player = racerAt(w, "Levels/L27/Player");
  ASSERT_NE(w.scene->findPath("Levels/L27/Hazards/Care0"), nullptr);
  ASSERT_NE(w.scene->findPath("Levels/L27/Hazards/Hammer1"), nullptr);

  // Watch the careful stretch (32 to 37) on the way through.
  bool slowedByMud = false;
  engine::pressByPath(*w.scene, content_test::kHold);
  for (double t = 0; t < 120 && !player->RaceFinished; t += 0.25) {
    w.runFor(0.25);
    const float d = player->PF->distanceTravelled;
    if (player->CareWalk && d > 33.0f && d < 36.0f && player->PF->speed == 0.7f) slowedByMud = true;
    if (!player->RaceFinished && player->CanMove && player->PF->speed == 0.0f) {
      engine::releaseByPath(*w.scene, content_test::kHold);
      w.run(1);
      engine::pressByPath(*w.scene, content_test::kHold);
    }
  }
  ASSERT_TRUE(player->RaceFinished);
  EXPECT_TRUE(w.log.contains("Start Climbing"));
  EXPECT_TRUE(w.log.contains("Stop Climbing"));
  EXPECT_TRUE(slowedByMud);
  EXPECT_FALSE(player->CareWalk) << "the stretch's end zone lets the racer run again";
  EXPECT_EQ(w.prefs.getInt(game::progress::kLevelsCompleted, -1), 28);
  EXPECT_EQ(content_test::warningsIn(w.log), "");
}

}  // namespace
