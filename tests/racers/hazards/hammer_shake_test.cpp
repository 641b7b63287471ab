// A hammer's impact: the dust replays, and the camera rig shakes while the player is near.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/particle_effect.h"
#include "hazard_world.h"
#include "racers/hazards/camera_shake.h"
#include "racers/hazards/hammer_script.h"
#include "racers/helper_script.h"

namespace {

using engine::Vec3;
using hazards_test::HazardWorld;

// Loads a helper, a camera under a rig and a hammer with dust, then calls the hammer's impact
// directly. An impact restarts the dust; with the player in range it also starts a shake routine
// on the helper, which moves the camera's parent, the rig, and puts it back when the time is up.
// The tests follow the rig's local position and whether the routine still runs. kRigRest has to
// match the rig's position in the scene text, since restored positions are compared with it
// exactly.
constexpr Vec3 kRigRest{0.5f, 0.2f, -3.0f};

constexpr const char* kHammerScene = R"({"scene": [
  {"name": "Game", "components": [{"type": "HelperScript"}]},
  {"name": "Rig", "position": [0.5, 0.2, -3], "children": [
    {"name": "Camera", "components": [{"type": "Camera", "main": true}]}]},
  {"name": "Hammer", "components": [{"type": "HammerScript", "HS": "Game", "Effect": "Hammer/Dust"}],
   "children": [{"name": "Dust", "components": [{"type": "ParticleEffect", "duration": 2.0}]}]}]})";

class HammerTest : public ::testing::Test {
 protected:
  HammerTest() {
    world.load(kHammerScene);
    hammer = world.get<game::HammerScript>("Hammer");
    helper = world.get<game::HelperScript>("Game");
    rig = world.at("Rig");
    dust = world.get<engine::ParticleEffect>("Hammer/Dust");
    world.run(30);  // the dust has been playing for half a second
  }
  bool shaking() const { return helper->isRoutineRunning(game::kShakeRoutine); }

  HazardWorld world;
  game::HammerScript* hammer = nullptr;
  game::HelperScript* helper = nullptr;
  engine::Entity* rig = nullptr;
  engine::ParticleEffect* dust = nullptr;
};

TEST_F(HammerTest, AnImpactWithThePlayerAwayReplaysTheDustAndLeavesTheCameraAlone) {
  // The dust's clock must be well above 0 before the impact, or the 0 read afterwards would not
  // prove a replay.
  ASSERT_GT(dust->elapsed(), 0.4f);
  hammer->HammerTouchesGroud();
  EXPECT_EQ(dust->elapsed(), 0.0f);
  EXPECT_TRUE(dust->isPlaying());
  world.run(5);
  EXPECT_EQ(rig->localPosition(), kRigRest);
  EXPECT_FALSE(shaking());
  EXPECT_FALSE(world.log.contains("Shake Cam"));
}

TEST_F(HammerTest, ASecondImpactStopsTheShakeWhereItStandsAndReturnsTheRigThere) {
  hammer->SetPlayerInRange(true);
  hammer->HammerTouchesGroud();
  EXPECT_EQ(dust->elapsed(), 0.0f);
  world.run(6);  // 0.1 s
  // Only 0.1 s of the 0.15 s shake has passed, so the rig is still displaced. The second shake
  // takes this position as its resting place, which is why the rig ends here and not at kRigRest.
  const Vec3 jittered = rig->localPosition();
  ASSERT_NE(jittered, kRigRest);
  hammer->HammerTouchesGroud();
  EXPECT_NE(rig->localPosition(), jittered);  // the new shake jitters at once
  EXPECT_EQ(world.scene->scheduler().runningRoutines(), 1u);  // the first one is over
  world.run(12);                              // past 0.15 s of the second shake
  EXPECT_EQ(rig->localPosition(), jittered);
  EXPECT_FALSE(shaking());
  EXPECT_EQ(world.log.count("Shake Cam"), 2);
}

struct ShakeCase {
  const char* name;
  bool byHammer;  // else a shake of its own duration and magnitude
  float duration;
  float magnitude;
  float frameTime;
  int jitteredSteps;  // the next step restores the rig
};

TEST_F(HammerTest, TheShakeJittersXAndYUntilItsDurationHasPassedThenRestores) {
  const ShakeCase cases[] = {
      {"impact", true, 0.15f, 0.05f, 0.06f, 3},  // elapsed 0, 0.06, 0.12
      {"own", false, 0.04f, 0.5f, 0.03f, 2},     // elapsed 0, 0.03
      {"none", false, 0.0f, 0.05f, 0.06f, 0},
  };
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs a frame of this row's length first, so that the frame in which the shake starts already
    // has the right frame time.
    world.run(1, c.frameTime);
    hammer->SetPlayerInRange(true);
    if (c.byHammer) hammer->HammerTouchesGroud();
    else game::startShake(*helper, c.duration, c.magnitude);
    // With a count of 0 the loop is skipped, so a shake of no duration must have left the rig at
    // rest and ended before the starting call returned.
    for (int step = 0; step < c.jitteredSteps; ++step) {
      const Vec3 p = rig->localPosition();
      // Replaced outright around 0, not added to where the rig rests; z is kept.
      EXPECT_LE(std::abs(p.x), c.magnitude);
      EXPECT_LE(std::abs(p.y), c.magnitude);
      EXPECT_EQ(p.z, kRigRest.z);
      EXPECT_TRUE(shaking());
      // The last of these frames is the one that restores the rig, which the checks after the loop
      // rely on.
      world.run(1, c.frameTime);
    }
    EXPECT_EQ(rig->localPosition(), kRigRest) << "restored at step " << c.jitteredSteps + 1;
    EXPECT_FALSE(shaking());
  }
}

TEST_F(HammerTest, WithTheGamePausedTheShakeKeepsJitteringAndEndsOnceTimeRunsAgain) {
  world.scene->time().timeScale = 0.0f;
  // One frame passes at time scale 0 before the impact, so the shake starts in a frame that is
  // already paused.
  world.run(1);
  hammer->SetPlayerInRange(true);
  hammer->HammerTouchesGroud();
  Vec3 last = rig->localPosition();
  // Sixty frames would be a full second of running time, far beyond 0.15 s, yet the shake's clock
  // stands still while each frame picks a new displacement.
  for (int frame = 0; frame < 60; ++frame) {
    world.run(1);
    ASSERT_NE(rig->localPosition(), last) << "frame " << frame;
    last = rig->localPosition();
  }
  EXPECT_TRUE(shaking());
  world.scene->time().timeScale = 1.0f;
  // Ten frames at normal speed add about 0.167 s, just enough to pass the 0.15 s duration.
  world.run(10);
  EXPECT_EQ(rig->localPosition(), kRigRest);
  EXPECT_FALSE(shaking());
}

TEST(HammerShake, WithoutAMainCameraUnderARigTheShakeSaysSoAndMovesNothing) {
  struct Case {
    const char* name;
    const char* scene;
  };
  // The shake moves the camera's parent, so a main camera without one is as unusable to it as
  // having no camera.
  const Case cases[] = {
      {"no camera", R"({"scene": [{"name": "Game", "components": [{"type": "HelperScript"}]}]})"},
      {"camera at the root", R"({"scene": [{"name": "Game", "components": [{"type": "HelperScript"}]},
                                          {"name": "Camera", "position": [1, 2, 3],
                                           "components": [{"type": "Camera", "main": true}]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HazardWorld world;
    world.load(c.scene);
    auto* helper = world.get<game::HelperScript>("Game");
    game::shakeCam(*helper);
    world.run(12);
    EXPECT_EQ(world.log.count("Shake Cam"), 1);
    // Twelve frames have passed since the call, so a single warning also shows that the shake does
    // not keep trying.
    EXPECT_EQ(world.warnings(), 1);
    EXPECT_FALSE(helper->isRoutineRunning(game::kShakeRoutine));
    // Looked up through the scene because the world's own lookup fails the test on a missing
    // entity, and the first scene has no camera.
    if (engine::Entity* camera = world.scene->findPath("Camera")) {
      EXPECT_EQ(camera->localPosition(), Vec3(1, 2, 3));
    }
  }
}

TEST(HammerShake, AHammerMissingItsDustOrItsHelperSaysEachOnce) {
  HazardWorld world;
  // PlayerInRange is set in the data so that the impacts also go for the shake. Three impacts then
  // give two warnings, one for the dust and one for the helper, not six.
  world.load(R"({"scene": [{"name": "Hammer", "components": [{"type": "HammerScript", "PlayerInRange": true}]}]})");
  auto* hammer = world.get<game::HammerScript>("Hammer");
  for (int impact = 0; impact < 3; ++impact) hammer->HammerTouchesGroud();
  EXPECT_EQ(world.warnings(), 2);
  EXPECT_FALSE(world.log.contains("Shake Cam"));
}

}  // namespace
