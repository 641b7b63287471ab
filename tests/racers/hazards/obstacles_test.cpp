// Cannons, swinging bars and rotators, and the transparency operations that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "hazard_world.h"
#include "racers/hazards/cannon_obstacle.h"
#include "racers/hazards/rotator_script.h"
#include "racers/hazards/transparency.h"
#include "racers/path_follower.h"

namespace {

using engine::Vec3;
using hazards_test::HazardWorld;

// Exercises the cannon, the swinging bar, the rotator and the colour-reading functions, each test
// in worlds of its own. A throw switches the ball on and sets its path follower back to 0, and an
// impact replays an effect; the bar writes a direction into its animator, while the rotator
// enables its animator after a delay. The colour functions must leave shared materials untouched.
// In this scene the ball starts switched off with 7 units already travelled, so a throw that
// merely activated it would be noticed.
constexpr const char* kCannonScene = R"({"scene": [
  {"name": "Cannon", "components": [
    {"type": "CannonObstacle", "CannonBall": "Cannon/Ball", "CannonImpact": "Cannon/Boom"}], "children": [
    {"name": "Flight", "components": [{"type": "Path", "points": [[0, 0, 0], [0, 0, 10]]}]},
    {"name": "Ball", "active": false, "components": [
      {"type": "PathFollower", "followedPath": "Cannon/Flight", "endOfPathInstruction": 2, "speed": 5,
       "distanceTravelled": 7}]},
    {"name": "Boom", "components": [{"type": "ParticleEffect", "duration": 2.0}]}]}]})";

TEST(CannonObstacle, AThrowSendsTheBallFromTheStartOfItsPathAgain) {
  HazardWorld world;
  world.load(kCannonScene);
  auto* cannon = world.get<game::CannonObstacle>("Cannon");
  engine::Entity* ball = world.at("Cannon/Ball");
  auto* flight = ball->get<game::PathFollower>();
  // The second throw finds the ball already active and about 8 units along, so it checks a reset
  // in mid-flight as well as the first launch.
  for (int throwNumber = 0; throwNumber < 2; ++throwNumber) {
    SCOPED_TRACE(throwNumber);
    cannon->ThrowCannon();
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_FLOAT_EQ(flight->distanceTravelled, 0.0f);
    world.run(1, 0.1f);
    // One frame of 0.1 s at speed 5 moves the ball 0.5 units from the start.
    EXPECT_NEAR(ball->position().z, 0.5f, 1e-3f);
    // Another 1.5 s adds 7.5 units, about 8 in all, which keeps the ball short of the path's end
    // at 10.
    world.run(15, 0.1f);  // it flies on along its path
    EXPECT_GT(ball->position().z, 5.0f);
  }
}

TEST(CannonObstacle, TheImpactReplaysItsEffectAndAMissingPartIsReportedOnce) {
  HazardWorld world;
  world.load(kCannonScene);
  auto* cannon = world.get<game::CannonObstacle>("Cannon");
  auto* boom = world.get<engine::ParticleEffect>("Cannon/Boom");
  world.run(30);
  ASSERT_GT(boom->elapsed(), 0.4f);
  cannon->ShowCannonImpace();
  EXPECT_EQ(boom->elapsed(), 0.0f);
  EXPECT_TRUE(boom->isPlaying());

  // With both references cleared, two rounds make four calls but only two warnings, one for each
  // missing part.
  cannon->CannonBall = nullptr;
  cannon->CannonImpact = nullptr;
  for (int i = 0; i < 2; ++i) {
    cannon->ThrowCannon();
    cannon->ShowCannonImpace();
  }
  EXPECT_EQ(world.warnings(), 2);
}

// A bar and a rotator sharing one controller that has the swing parameter.
std::string obstacleScene(bool reverseSwing, float t) {
  // Direction starts at 0 in the controller, so reading -1 or 1 proves that the bar wrote it. The
  // rotator's animator is authored disabled, which lets the tests see the script switch it on.
  return std::string(R"({"animations": {"Spin": {"parameters": {"Direction": 0.0}, "start": "Idle",
                                                "states": {"Idle": {}}}},
    "scene": [
      {"name": "Bar", "components": [
        {"type": "Animator", "controller": "Spin"},
        {"type": "SimpleRotationBarScript", "anim": "Bar", "ReverseSwing": )") +
         (reverseSwing ? "true" : "false") + R"(}]},
      {"name": "Rotator", "components": [
        {"type": "Animator", "enabled": false, "controller": "Spin"},
        {"type": "RotatorScript", "Anim": "Rotator", "t": )" +
         std::to_string(t) + "}]}]}";
}

TEST(SimpleRotationBarScript, TheSwingDirectionIsMinusOneWhenReversedElseOne) {
  for (const bool reverse : {true, false}) {
    SCOPED_TRACE(reverse);
    HazardWorld world;
    world.load(obstacleScene(reverse, 0.0f));
    world.run(1);
    EXPECT_EQ(world.get<engine::Animator>("Bar")->getFloat("Direction"), reverse ? -1.0f : 1.0f);
  }
}

TEST(RotatorScript, TheAnimationStartsTSecondsAfterTheFirstFrame) {
  struct Case {
    float t;
    int framesStillOff;  // frames of 0.1 s, the first frame included
  };
  // The delay counts from the first frame. With t = 0.3, frames 1 to 3 leave the animator off and
  // frame 4 turns it on; with t = 0 the loop is skipped and the first frame must do it.
  for (const Case c : {Case{0.0f, 0}, Case{0.3f, 3}}) {
    SCOPED_TRACE(c.t);
    HazardWorld world;
    world.load(obstacleScene(false, c.t));
    auto* anim = world.get<engine::Animator>("Rotator");
    for (int frame = 1; frame <= c.framesStillOff; ++frame) {
      world.run(1, 0.1f);
      ASSERT_FALSE(anim->enabled()) << "frame " << frame;
    }
    world.run(1, 0.1f);  // with t = 0: the first frame, whose zero-second call runs in it
    EXPECT_TRUE(anim->enabled());
  }
}

TEST(RotatorScript, SwitchedOffAndOnAgainItDoesNotStartTheAnimationASecondTime) {
  HazardWorld world;
  world.load(obstacleScene(false, 0.2f));
  auto* anim = world.get<engine::Animator>("Rotator");
  // Four frames of 0.1 s are enough for the 0.2 s delay, so the one start has already happened.
  world.run(4, 0.1f);
  ASSERT_TRUE(anim->enabled());
  // Turned off by hand so that a second start would show. The 0.5 s run after the entity is
  // switched back on is longer than the delay of 0.2 s, leaving time for a repeated start to
  // appear.
  anim->setEnabled(false);
  engine::Entity* rotator = world.at("Rotator");
  rotator->setActive(false);
  rotator->setActive(true);
  world.run(5, 0.1f);
  EXPECT_FALSE(anim->enabled());
}

TEST(HelperTransparency, ReadingTheColoursLeavesEveryMaterialAsItWas) {
  HazardWorld world;
  world.load(R"({"materials": {"Paint": {"_Color": [1, 0, 0, 0.5]}},
    "scene": [{"name": "Racer", "components": [{"type": "Renderer", "materials": ["Paint"]}],
               "children": [{"name": "Wheel", "components": [{"type": "Renderer", "materials": ["Paint"]}]}]}]})");
  engine::Entity* racer = world.at("Racer");
  const auto renderers = racer->getInChildren<engine::Renderer>();
  ASSERT_EQ(renderers.size(), 2u);
  // Both renderers use the one Paint material, so comparing references afterwards reveals a copy
  // made for either of them.
  const engine::MaterialRef paint = renderers[0]->sharedMaterial();
  game::readRendererColours(racer);
  // A null racer must be accepted and change nothing.
  game::readRendererColours(nullptr);
  // The 0 passed here must not reach the material: its alpha is still expected to be 0.5.
  game::readMaterialColour(*paint, 0.0f);
  for (const engine::Renderer* r : renderers) EXPECT_EQ(r->sharedMaterial(), paint);  // no copies made
  EXPECT_EQ(paint->getColor("_Color"), engine::Color(1, 0, 0, 0.5f));
}

}  // namespace
