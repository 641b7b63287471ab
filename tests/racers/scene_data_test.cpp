// Racers as level files write them: every field by its content name, and a hit wired through
// an event list that ends in the delayed reset.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "racer_world.h"
#include "racers/ai_script.h"
#include "racers/car_player_script.h"
#include "racers/path_follower.h"
#include "racers/player_script.h"

namespace {

// References are written as entity paths, and one path can serve fields of different types:
// "Level/Racer" is the event target, PF, PS and LevelEndCam. AssignedSlider and Anim are null, so
// the racer must also run without them. The names here have to match the registered field names,
// so renaming a field means changing this text too.
constexpr const char* kLevel = R"({"scene": [
  {"name": "Game", "components": [
    {"type": "GameController", "SM": "Game"},
    {"type": "SoundManager", "CarCollision": "Game"},
    {"type": "AudioSource", "clip": "crash"},
    {"type": "HelperScript"}]},
  {"name": "Level", "components": [
    {"type": "LevelScript", "GC": "Game", "Player": "Level/Racer", "TotalLength": 40.4, "Checkpoints": [5, 15],
     "OnLevelStartEvents": [{"target": "Level/Racer", "component": "PlayerScript", "method": "OnPlayerGetHit"}]}],
   "children": [
    {"name": "Track", "components": [{"type": "Path", "points": [[0, 0, 0], [0, 0, 50]]}]},
    {"name": "Racer", "tag": "Player", "components": [
      {"type": "PathFollower", "followedPath": "Level/Track", "endOfPathInstruction": 0, "speed": 0,
       "distanceTravelled": 12},
      {"type": "PlayerScript", "MainPlayer": true, "isCar": false, "CPS": "Level/Racer/Car", "GC": "Game",
       "LevelParentScript": "Level", "Name": "Player", "Human": "Level/Racer/Human", "PF": "Level/Racer",
       "RagdollObjects": [], "CanMove": true, "RaceFinished": false, "CareWalk": false, "CareWalkString": "CareWalk",
       "LevelEndCam": "Level/Racer", "AssignedSlider": null, "Climbing": false,
       "ClimbingOffset": "Level/Racer/Human", "OnPlayerRespawnEvents": [], "Anim": null},
      {"type": "AiScript", "PF": "Level/Racer", "PS": "Level/Racer", "speed": 1.0}],
     "children": [
      {"name": "Human"},
      {"name": "Car", "components": [
        {"type": "CarPlayerScript", "carShopSize": [230, 230, 230], "OnRagDollStart": [], "OnRagDollEnd": []}],
       "children": [{"name": "Wheel", "components": [{"type": "CarWheel", "RotSpeed": [0, 0, 0]}]}]}]}]}]})";

TEST(RacerSceneData, AHitWiredByNameResetsTheRacerAtTheCheckpointBehindIt) {
  racers_test::RacerWorld world;
  world.loadText(kLevel);
  auto* racer = world.scene->findPath("Level/Racer")->get<game::PlayerScript>();
  // The hit is not called from the test: it comes from OnLevelStartEvents, which names the target,
  // the component and the method as text.
  world.run(1, 0.02f);  // the level's first frame knocks the racer over
  EXPECT_FALSE(racer->CanMove);
  EXPECT_EQ(world.log.count("OnPlayerGetHit"), 1);
  // The sound shows that the references resolved, because it is reached through the controller's
  // SM and that manager's CarCollision.
  EXPECT_EQ(world.audio.played(), std::vector<std::string>{"crash"});
  // Just past the one-second delay between a hit and its reset.
  world.runFor(1.05, 0.02f);
  EXPECT_TRUE(racer->CanMove);
  // The racer is loaded at 12 with speed 0. Of the checkpoints 5 and 15 only 5 is behind it, so it
  // returns there.
  EXPECT_FLOAT_EQ(racer->PF->distanceTravelled, 5.0f);
}

}  // namespace
