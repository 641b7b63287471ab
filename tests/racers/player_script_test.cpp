// The racer: checkpoints and resets, hits, arrival, climbing, dancing and the body it drives.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/log.h"
#include "race_track.h"

namespace {

using engine::Vec3;
using game::GameController;
using racers_test::expectNear;
using racers_test::RaceTrack;

// Fixture for racers whose first frame is already behind them. The track member is built before
// the constructor body, so each test starts from a fresh level. Tests that need the state before
// that frame, or no car at all, build their own RaceTrack instead.
class RacerTest : public ::testing::Test {
 protected:
  RacerTest() {
    // Both cars are seated before the single frame runs, so that the racers find them during it.
    // The opponent sits 0.5 up, which makes a car put back at height 0 show up as an error.
    track.seatCar(track.player, 0.0f);
    track.seatCar(track.opponent, 0.5f);
    track.world.run(1, RaceTrack::kStep);  // first frames: level, racers, cars
  }
  engine::Log& log() { return track.world.log; }
  const std::vector<std::string>& played() { return track.world.audio.played(); }

  RaceTrack track;
};

// One hit at distance hitAt, and the distance the reset must leave the racer at.
struct CheckpointCase {
  std::vector<float> checkpoints;
  float hitAt;
  float expected;
};

// With {12, 5} and a hit at 15, both checkpoints lie behind the racer and the later entry, 5, wins
// over the nearer 12. List order decides, not distance.
TEST_F(RacerTest, AResetPutsTheRacerAtTheLastCheckpointStrictlyBehindIt) {
  const CheckpointCase cases[] = {
      {{5, 12, 20}, 12, 5},  // a checkpoint the racer stands on is not behind it
      {{5, 12, 20}, 25, 20},
      {{5, 12, 20}, 3, 0},   // none behind: the start of the track
      {{12, 5}, 15, 5},      // out of order: the last one in the list below the distance
  };
  auto& racer = track.player;
  for (const CheckpointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "hit at " << c.hitAt);
    track.level->Checkpoints = c.checkpoints;
    // The racer's speed is 0, so the physics step leaves it exactly at hitAt. Each reset ends with
    // speed 0 and CanMove true, which lets the same racer serve the next case.
    track.placeAndStep(racer, c.hitAt);
    racer.ps->OnPlayerGetHit();
    EXPECT_FALSE(racer.ps->CanMove);
    // The reset comes one second after the hit: 0.9 s stops just short of it, and the further 0.15
    // s goes just past it.
    track.runFor(0.9);
    EXPECT_FLOAT_EQ(racer.pf->distanceTravelled, c.hitAt);  // still lying there
    track.runFor(0.15);
    EXPECT_FLOAT_EQ(racer.pf->distanceTravelled, c.expected);
    EXPECT_TRUE(racer.ps->CanMove);
    EXPECT_FLOAT_EQ(racer.pf->speed, 0.0f);  // it waits for the next press
  }
}

TEST_F(RacerTest, ThePlayersHitCountsACrashPlaysTheSoundAndVibrates) {
  // A running speed is set first so that the 0 checked below is the hit's doing. No frame runs in
  // this test, so every effect must happen inside the call.
  track.player.pf->speed = 1.8f;
  track.player.ps->OnPlayerGetHit();
  EXPECT_EQ(GameController::PlayerCrashes, 1);
  EXPECT_EQ(played(), std::vector<std::string>{"crash"});
  EXPECT_EQ(log().count("OnPlayerGetHit"), 1);
  EXPECT_EQ(track.world.device.vibrationCount(), 1);
  EXPECT_FLOAT_EQ(track.player.pf->speed, 0.0f);
}

TEST_F(RacerTest, ASecondHitBeforeTheResetChangesNothing) {
  auto& racer = track.player;
  track.level->Checkpoints = {5};
  track.placeAndStep(racer, 10);
  racer.ps->OnPlayerGetHit();
  track.runFor(0.5);
  racer.ps->OnPlayerGetHit();
  EXPECT_EQ(GameController::PlayerCrashes, 1);
  EXPECT_EQ(played().size(), 1u);
  EXPECT_EQ(log().count("OnPlayerGetHit"), 1);
  track.runFor(0.6);  // the one reset, one second after the first hit
  ASSERT_FLOAT_EQ(racer.pf->distanceTravelled, 5);
  // A second reset, due 1.5 s after the first hit, would pull the racer from 30 back to 5. The
  // clock stands at 1.1 s here and the next run takes it to 1.7 s.
  racer.pf->distanceTravelled = 30;
  track.runFor(0.6);  // past the moment a second reset would have come
  EXPECT_FLOAT_EQ(racer.pf->distanceTravelled, 30);
}

TEST_F(RacerTest, AnOpponentsHitCountsNoCrashAndIsSilent) {
  // The setup frame may have logged lines of its own, so silence is measured against the count
  // just before the hit.
  const std::size_t linesBefore = log().lines().size();
  track.opponent.ps->OnPlayerGetHit();
  EXPECT_EQ(GameController::PlayerCrashes, 0);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(log().lines().size(), linesBefore);
  EXPECT_EQ(track.world.device.vibrationCount(), 0);
  EXPECT_FALSE(track.opponent.ps->CanMove);  // it still falls over
}

TEST_F(RacerTest, AHitAndResetPutsTheCarRootAndFourWheelsBack) {
  auto& racer = track.opponent;  // seated 0.5 up
  // The wheel places are copied before the hit, so they are a record of the seated car that the
  // fall cannot change.
  const std::vector<Vec3> places = racer.car.body->WheelPositions;
  ASSERT_EQ(places.size(), 4u);
  racer.ps->StartRun();
  track.world.run(4, RaceTrack::kStep);
  racer.ps->OnPlayerGetHit();
  track.world.run(10, RaceTrack::kStep);
  // Without this guard the checks after the reset would also pass for a car that had never moved.
  ASSERT_GT(glm::length(racer.car.root->localPosition() - Vec3(0, 0.5f, 1)), 0.01f);  // it fell
  track.runFor(1.0);
  expectNear(racer.car.root->localPosition(), {0, 0.5f, 1});
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1. For the wheels, whose rest rotation is the identity, the same holds for w
  // alone.
  EXPECT_NEAR(std::abs(glm::dot(racer.car.root->localRotation(), engine::quatFromEuler({0, 0, 90}))), 1.0f, 1e-5f);
  for (std::size_t i = 0; i < 4; ++i) {
    expectNear(racer.car.wheels[i]->localPosition(), places[i]);
    EXPECT_NEAR(std::abs(racer.car.wheels[i]->localRotation().w), 1.0f, 1e-5f);
  }
}

TEST_F(RacerTest, ThePlayerArrivesAtExactlyTheFinishLength) {
  auto& racer = track.player;
  engine::Entity* gameDone = track.world.make("GameDone");
  engine::Entity* levelDone = track.world.make("LevelDone");
  // Each event list switches off an entity of its own, so the two activeSelf checks tell which of
  // the completions ran.
  track.gc->OnLevelCompleteEvents.addSetActive(*gameDone, false);
  track.level->OnLevelCompleteEvents.addSetActive(*levelDone, false);
  const float finish = track.level->TotalLength;
  ASSERT_FLOAT_EQ(finish, 49.6f);
  // The finish is inclusive: 49.599 is still racing and 49.6 has arrived. Speed 0 keeps the step
  // from carrying the racer over the line by itself.
  track.placeAndStep(racer, finish - 0.001f);
  EXPECT_FALSE(racer.ps->RaceFinished);
  track.placeAndStep(racer, finish);
  EXPECT_TRUE(racer.ps->RaceFinished);
  EXPECT_FALSE(racer.pf->enabled());
  EXPECT_EQ(log().count("Finished:PlayerRacer"), 1);
  EXPECT_FALSE(gameDone->activeSelf());   // the game controller's completion ran
  EXPECT_FALSE(levelDone->activeSelf());  // and the level's
  EXPECT_EQ(log().count("LevelFail"), 0);
  EXPECT_EQ(game::RaceSession::current().finishingOrder, std::vector<std::string>{"Player"});
  EXPECT_EQ(track.camera->parent(), track.endCam);  // the level's camera heads for the end
  EXPECT_NEAR(track.player.slider->value(), 1.0f, 1e-6f);
}

TEST_F(RacerTest, EveryOpponentArrivalFailsTheLevelOnceEvenAfterThePlayer) {
  track.placeAndStep(track.player, 55);
  // Arrival switched the player's path follower off. Turning it on again with a speed makes it
  // visible that the opponent's arrival stops the player.
  track.player.pf->setEnabled(true);
  track.player.pf->speed = 1.8f;
  track.placeAndStep(track.opponent, 55);
  EXPECT_EQ(log().count("LevelFail"), 1);
  EXPECT_FLOAT_EQ(track.player.pf->speed, 0.0f);
  // The opponent stays beyond the line for ten more frames, which shows that arrival is handled
  // once and not on every frame.
  track.world.run(10, RaceTrack::kStep);
  EXPECT_EQ(log().count("LevelFail"), 1);
  EXPECT_EQ(game::RaceSession::current().finishingOrder, (std::vector<std::string>{"Player", "Rival"}));
}

TEST_F(RacerTest, FinishRaceNowAddsOnlyARacerStillOnTheTrack) {
  track.placeAndStep(track.opponent, 55);  // arrived: already in the list
  track.opponent.ps->FinishRaceNow();
  // An inactive racer counts as off the track and is not listed. The same call adds it once it is
  // active again.
  track.player.root->setActive(false);
  track.player.ps->FinishRaceNow();
  EXPECT_EQ(game::RaceSession::current().finishingOrder, std::vector<std::string>{"Rival"});
  track.player.root->setActive(true);
  track.player.ps->FinishRaceNow();
  EXPECT_EQ(game::RaceSession::current().finishingOrder, (std::vector<std::string>{"Rival", "Player"}));
}

// The results close the race for the racers still on the track; one of them crossing the line
// afterwards keeps the place it was given (and still fails the level, as every opponent's
// arrival does) instead of being listed a second time.
TEST_F(RacerTest, ARacerPlacedWhileOnTheTrackIsNotListedAgainWhenItArrives) {
  track.placeAndStep(track.player, 55);
  // 30 is short of the 49.6 finish, so FinishRaceNow finds the opponent still racing.
  track.placeAndStep(track.opponent, 30);
  track.opponent.ps->FinishRaceNow();
  ASSERT_EQ(game::RaceSession::current().finishingOrder, (std::vector<std::string>{"Player", "Rival"}));
  track.placeAndStep(track.opponent, 55);
  EXPECT_TRUE(track.opponent.ps->RaceFinished);
  EXPECT_EQ(log().count("LevelFail"), 1);
  EXPECT_EQ(game::RaceSession::current().finishingOrder, (std::vector<std::string>{"Player", "Rival"}));
}

struct ClimbCase {
  float d;
  bool climbing;
};

TEST_F(RacerTest, ClimbingHoldsStrictlyInsideTheStretchUpToItsEnd) {
  track.level->LevelClimb = true;
  track.level->ClimbStartPoint = 10;
  track.level->ClimbEndPoint = 20;
  auto& racer = track.player;
  // The stretch is open at its start and closed at its end: 10 is outside, 20 is inside.
  const ClimbCase cases[] = {{9, false}, {10, false}, {10.01f, true}, {15, true}, {20, true}, {20.01f, false}};
  for (const ClimbCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.d);
    track.placeAndStep(racer, c.d);
    EXPECT_EQ(racer.ps->Climbing, c.climbing);
    // Climbing starts the racer at 0.6, which over a 0.02 s step is 0.012 units. That could carry
    // a racer placed at exactly 20 beyond the end.
    racer.pf->speed = 0.0f;  // hold the racer where the case puts it
  }
  // Three of the cases climb, yet one start and one stop are logged, because the messages mark the
  // change of state and not each step.
  EXPECT_EQ(log().count("Start Climbing"), 1);
  EXPECT_EQ(log().count("Stop Climbing"), 1);
}

TEST_F(RacerTest, AClimbSetsTheStairSpeedAndThePoseThenRunsOn) {
  track.level->LevelClimb = true;
  track.level->ClimbStartPoint = 10;
  track.level->ClimbEndPoint = 20;
  auto& racer = track.opponent;
  track.placeAndStep(racer, 12);
  EXPECT_FLOAT_EQ(racer.pf->speed, 0.6f);
  EXPECT_EQ(racer.anim->currentState(), "Climbing");
  racer.pf->speed = 0.0f;
  track.runFor(0.5);
  // This is the local position RaceTrack gives the ClimbingOffset entity, so the figure takes its
  // pose from there.
  expectNear(racer.human->localPosition(), {0, 0.3f, 0.2f});
  // Leaving the stretch must undo all of it: the speed, the animation state, and the figure's
  // position and rotation.
  track.placeAndStep(racer, 21);
  EXPECT_FLOAT_EQ(racer.pf->speed, 1.4f);  // an opponent's running speed
  EXPECT_EQ(racer.anim->currentState(), "Idle");
  racer.pf->speed = 0.0f;
  track.runFor(0.1);
  expectNear(racer.human->localPosition(), {0, 0, 0});
  EXPECT_NEAR(std::abs(glm::dot(racer.human->localRotation(), engine::quatFromEuler({0, 0, 90}))), 1.0f, 1e-5f);
}

// With both bounds at 10, no distance is above 10 and also at most 10, so the stretch is empty.
TEST_F(RacerTest, EqualClimbBoundsNeverClimb) {
  track.level->LevelClimb = true;
  track.level->ClimbStartPoint = 10;
  track.level->ClimbEndPoint = 10;
  for (float d : {9.99f, 10.0f, 10.01f}) {
    track.placeAndStep(track.player, d);
    EXPECT_FALSE(track.player.ps->Climbing) << d;
  }
}

TEST_F(RacerTest, TheDanceIsAlwaysOneOfTheFour) {
  std::set<std::string> seen;
  // Comparing the whole set checks both that nothing outside the four is drawn and that each of
  // them turns up. If the draws are even, the chance of missing one in 200 is negligible.
  for (int i = 0; i < 200; ++i) {
    track.player.ps->Dance();
    seen.insert(track.player.anim->currentState());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Dance1", "Dance2", "Dance3", "Dance4"}));
}

TEST_F(RacerTest, TheFirstFrameHidesTheFigureAndTheSliderShowsProgress) {
  EXPECT_FALSE(track.player.skin->enabled());
  // RaceTrack does not set isCar, so the racer's own code must have turned it on.
  EXPECT_TRUE(track.player.ps->isCar);
  // Progress is distance over track length: 24.8 / 49.6 = 0.5.
  track.placeAndStep(track.player, 24.8f);
  EXPECT_NEAR(track.player.slider->value(), 0.5f, 1e-5f);
}

TEST_F(RacerTest, AMissingSliderIsReportedOnce) {
  // The slider is taken away after the first frame, so the report has to come from the running
  // frames, and five of them must give one line.
  track.player.ps->AssignedSlider = nullptr;
  track.world.run(5, RaceTrack::kStep);
  EXPECT_EQ(log().count("Slider Not Assigned"), 1);
}

TEST_F(RacerTest, CarefulWalkingSpeedsAndAnimationParameters) {
  auto& p = *track.player.ps;
  auto& anim = *track.player.anim;
  // The speed and both animation flags change inside these calls. No frame runs between them and
  // the checks.
  p.setCareWalkTrue();
  EXPECT_FLOAT_EQ(track.player.pf->speed, 0.7f);
  EXPECT_FALSE(anim.getBool("Run"));
  EXPECT_TRUE(anim.getBool("CareWalk"));
  track.player.pf->speed = 1.8f;  // a press while careful walking ...
  p.StartRun();
  EXPECT_FLOAT_EQ(track.player.pf->speed, 0.7f);  // ... keeps the careful pace
  p.setCareWalkFalse();
  EXPECT_FLOAT_EQ(track.player.pf->speed, 1.8f);
  EXPECT_TRUE(anim.getBool("Run"));
  EXPECT_FALSE(anim.getBool("CareWalk"));
  // The opponent goes back to its own running speed of 1.4, not to the player's 1.8.
  track.opponent.ps->setCareWalkTrue();
  track.opponent.ps->setCareWalkFalse();
  EXPECT_FLOAT_EQ(track.opponent.pf->speed, 1.4f);
}

TEST_F(RacerTest, RunningSpinsTheWheelsAndStoppingFreezesTheClimb) {
  auto& racer = track.player;
  racer.ps->StartRun();
  for (auto* wheel : racer.car.wheels) EXPECT_EQ(wheel->get<game::CarWheel>()->RotSpeed, Vec3(5, 0, 0));
  // The flag is set by hand to reach the climbing branch of StopRun, which halts the animation in
  // mid-pose. StartRun must then bring the playback speed back to 1.
  racer.ps->Climbing = true;
  racer.ps->StopRun();
  EXPECT_FLOAT_EQ(racer.anim->speed, 0.0f);
  for (auto* wheel : racer.car.wheels) EXPECT_EQ(wheel->get<game::CarWheel>()->RotSpeed, Vec3(0, 0, 0));
  racer.ps->StartRun();
  EXPECT_FLOAT_EQ(racer.anim->speed, 1.0f);
}

// Before their own first frame, racers have no car yet as far as they know.
TEST(RacerBeforeFirstFrame, SetRagdollOffTakesTheOnFootPath) {
  RaceTrack track;
  auto& racer = track.player;
  engine::Entity* arm = track.world.make("Arm", racer.human);
  // The arm starts as a loose ragdoll part and the animator is off, so the checks below need
  // SetRagdollOff to act on the figure.
  auto* armBody = arm->add<engine::RigidBody>();
  auto* armBox = arm->add<engine::BoxCollider>();
  armBody->setKinematic(false);
  racer.ps->RagdollObjects = {arm};
  racer.anim->setEnabled(false);
  // seatCar assigns CPS and then calls SetRagdollOff, and no frame has run yet. Having a car
  // assigned is therefore not enough to take the car path.
  track.seatCar(racer, 0.0f);  // the level dresses the racer before its first frame
  EXPECT_TRUE(armBody->isKinematic);
  EXPECT_FALSE(armBody->useGravity);
  EXPECT_FALSE(armBox->enabled());
  EXPECT_TRUE(racer.anim->enabled());
  EXPECT_EQ(track.world.log.count("Returned Empty *** CarPlayerRacer"), 0);  // the car was not called
}

TEST(RacerWithoutCar, BodyCallsDoNothingAndAreReportedOnce) {
  RaceTrack track;
  // No car is seated here, so CPS stays null throughout.
  track.world.run(1, RaceTrack::kStep);
  auto& racer = track.player;
  racer.ps->StartRun();
  racer.ps->StopRun();
  racer.ps->OnPlayerGetHit();
  track.runFor(1.1);
  // Four steps need the car: starting, stopping, the hit and the reset. They share a single report
  // for this racer.
  EXPECT_EQ(track.world.log.count("Racer \"PlayerRacer\" has no car body (CPS); its car does nothing"), 1);
  EXPECT_TRUE(racer.ps->CanMove);  // the reset still ran
}

}  // namespace
