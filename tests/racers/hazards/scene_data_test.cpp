// Hazards as level files wire them: a hammer whose animation slams it and a zone around it
// that tells it when the player is near, and a cannon fired and landed by its animation.
#include <gtest/gtest.h>

#include "engine/render/particle_effect.h"
#include "hazard_world.h"
#include "racers/path_follower.h"

namespace {

using engine::Vec3;

constexpr const char* kLevel = R"({
  "animations": {
    "Slam": {"start": "Swing", "states": {"Swing": {"loop": true, "clip": {"length": 0.5, "tracks": [],
             "events": [{"time": 0.25, "method": "HammerTouchesGroud"}]}}}},
    "Fire": {"start": "Shot", "states": {"Shot": {"loop": true, "clip": {"length": 1.0, "tracks": [],
             "events": [{"time": 0.1, "method": "ThrowCannon"}, {"time": 0.9, "method": "ShowCannonImpace"}]}}}}},
  "scene": [
    {"name": "Game", "components": [{"type": "HelperScript"}]},
    {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "Camera", "main": true}]}]},
    {"name": "Racer", "tag": "Player", "position": [-10, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Hammer", "components": [
      {"type": "Animator", "controller": "Slam"},
      {"type": "HammerScript", "HS": "Game", "Effect": "Hammer/Dust"}], "children": [
      {"name": "Dust", "components": [{"type": "ParticleEffect"}]},
      {"name": "Reach", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
        {"type": "TriggerEnterExit", "ActivatorTag": "Player",
         "OnTriggerEnterEvents": [{"target": "Hammer", "component": "HammerScript", "method": "SetPlayerInRange", "arg": true}],
         "OnTriggerExitEvents": [{"target": "Hammer", "component": "HammerScript", "method": "SetPlayerInRange", "arg": false}]}]}]},
    {"name": "Cannon", "position": [0, 0, 20], "components": [
      {"type": "Animator", "controller": "Fire"},
      {"type": "CannonObstacle", "CannonBall": "Cannon/Ball", "CannonImpact": "Cannon/Boom"}], "children": [
      {"name": "Flight", "components": [{"type": "Path", "points": [[0, 0, 0], [0, 0, 10]]}]},
      {"name": "Ball", "active": false, "components": [
        {"type": "PathFollower", "followedPath": "Cannon/Flight", "endOfPathInstruction": 2, "speed": 10}]},
      {"name": "Boom", "active": false, "components": [{"type": "ParticleEffect"}]}]}]})";

TEST(HazardSceneData, TheHammerShakesTheCameraOnlyWhileThePlayerIsInItsReach) {
  hazards_test::HazardWorld world;
  world.load(kLevel);
  engine::Entity* racer = world.at("Racer");
  // Reach extends 2 units to each side of the hammer at the origin, so the racer at x = -10 is
  // outside. The hammer slams during this second too, but without a shake.
  world.runFor(1.0);
  EXPECT_EQ(world.log.count("Shake Cam"), 0);
  racer->setPosition(Vec3(0.0f));
  world.runFor(1.0);
  EXPECT_EQ(world.log.count("Shake Cam"), 2);  // a slam every half second
  // Leaving the zone has to clear the flag: the slams go on for another second and the count must
  // stay at 2.
  racer->setPosition({-10, 0, 0});
  world.runFor(1.0);
  EXPECT_EQ(world.log.count("Shake Cam"), 2);
  // No warnings means that the hammer, helper, dust and camera named in the level were all found.
  EXPECT_EQ(world.warnings(), 0);
}

TEST(HazardSceneData, TheCannonsAnimationThrowsTheBallAndReplaysTheImpact) {
  hazards_test::HazardWorld world;
  world.load(kLevel);
  engine::Entity* ball = world.at("Cannon/Ball");
  // Thrown at 0.1 s, the ball has flown about 0.4 s at speed 10, roughly 4 units, by the time of
  // this check.
  world.runFor(0.5);
  ASSERT_TRUE(ball->activeSelf());
  EXPECT_GT(ball->get<game::PathFollower>()->distanceTravelled, 2.0f);
  world.runFor(0.5);
  // Boom is authored inactive, so the impact at 0.9 s has to switch the entity on as well as play
  // its effect.
  EXPECT_TRUE(world.at("Cannon/Boom")->activeSelf());
  EXPECT_TRUE(world.get<engine::ParticleEffect>("Cannon/Boom")->isPlaying());
  // This reaches 1.15 s. The second throw came at 1.1 s, so the ball is only about 0.5 units
  // along.
  world.runFor(0.15);  // thrown again: back at the muzzle
  EXPECT_LT(ball->get<game::PathFollower>()->distanceTravelled, 1.0f);
}

}  // namespace
