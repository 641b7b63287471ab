// The camera rig: the trailing follower, the orbit and the look-at.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/camera_movement.h"
#include "presentation/custom_camera_follower.h"
#include "presentation/look_at_script.h"
#include "racers/hazards/hazard_world.h"
#include "support/expect_near.h"

namespace {

using engine::Vec3;
using hazards_test::HazardWorld;

using testing_support::expectNear;

// A follower placed under a car that stands in a level, trailing a target ahead.
constexpr const char* kFollowScene = R"({"scene": [
  {"name": "Level", "position": [0, 0, 100], "children": [
    {"name": "Car", "position": [0, 0, 0], "children": [
      {"name": "Follower", "position": [0, 2, -4], "rotation": [10, 0, 0],
       "components": [{"type": "CustomCameraFollower", "target": "Goal"}]}]}]},
  {"name": "Goal", "position": [8, 2, 96], "rotation": [10, 0, 0]}]})";

struct FollowWorld {
  // The pointers are taken before the first frame, because that frame moves the follower out from
  // under the car and the path "Level/Car/Follower" stops resolving. The pointers themselves stay
  // valid across the move.
  explicit FollowWorld(const char* scene = kFollowScene) {
    world.load(scene);
    follower = world.get<game::CustomCameraFollower>("Level/Car/Follower");
    camera = &follower->entity();
    goal = world.scene->findPath("Goal");
  }
  HazardWorld world;
  game::CustomCameraFollower* follower = nullptr;
  engine::Entity* camera = nullptr;
  engine::Entity* goal = nullptr;
};

TEST(CustomCameraFollower, AtItsFirstFrameItStepsOutFromUnderItsHolderKeepingItsWorldPose) {
  struct Case {
    const char* scene;
    const char* grandparent;  // null: the follower becomes a root
  };
  // In the second scene the car is turned by 90 degrees, so the follower's local offset (0, 2, -4)
  // is not its world offset. Dropping the parent without converting the pose would make it jump.
  const Case cases[] = {
      {kFollowScene, "Level"},
      {R"({"scene": [{"name": "Car", "position": [3, 0, 0], "rotation": [0, 90, 0], "children": [
           {"name": "Follower", "position": [0, 2, -4], "components": [{"type": "CustomCameraFollower"}]}]}]})",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    HazardWorld world;
    world.load(c.scene);
    auto* follower = world.scene->findPath(c.grandparent ? "Level/Car/Follower" : "Car/Follower");
    ASSERT_NE(follower, nullptr);
    follower->get<game::CustomCameraFollower>()->smoothSpeed = 0.0f;  // no trailing: only the detach
    // The world pose is noted before any frame runs, while the follower still hangs under the car.
    const Vec3 where = follower->position();
    const engine::Quat facing = follower->rotation();
    world.run(1, 0.01f);  // a frame too short for a physics step
    EXPECT_EQ(follower->parent(), c.grandparent ? world.scene->findPath(c.grandparent) : nullptr);
    expectNear(follower->position(), where);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
    // absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(follower->rotation(), facing)), 1.0f, 1e-5f);
    if (!c.grandparent) world.scene->findPath("Car")->setPosition({50, 0, 0});
    else world.scene->findPath("Level/Car")->setPosition({50, 0, 0});
    expectNear(follower->position(), where);  // the car drives off without it
  }
}

TEST(CustomCameraFollower, ItClosesItsShareOfTheGapOncePerPhysicsStep) {
  struct Case {
    const char* name;
    float smoothSpeed;
    float frameTime;  // 0.02 s per physics step
    Vec3 fromEuler, toEuler;
    Vec3 position;    // expected after the frame
    Vec3 euler;
  };
  const Vec3 start{0, 2, 96};  // the follower's world position; the goal is at (8, 2, 96)
  // The gap is 8 along x and 40 degrees of yaw. At 0.125 one step covers 1 and 5 degrees; the
  // second takes an eighth of what is left, 7 and 35 degrees, reaching 1.875 and 9.375. In "two"
  // the yaw goes to 0 + 2 * 40 = 80, and in "wrap" to 350 + 0.5 * (10 - 350) = 180.
  const Case cases[] = {
      {"default, one step", 0.125f, 0.02f, {10, 0, 0}, {10, 40, 0}, {1, 2, 96}, {10, 5, 0}},
      {"default, two steps", 0.125f, 0.04f, {10, 0, 0}, {10, 40, 0}, {1.875f, 2, 96}, {10, 9.375f, 0}},
      {"no step", 0.125f, 0.005f, {10, 0, 0}, {10, 40, 0}, start, {10, 0, 0}},
      {"zero", 0.0f, 0.02f, {10, 0, 0}, {10, 40, 0}, start, {10, 0, 0}},
      {"one", 1.0f, 0.02f, {10, 0, 0}, {10, 40, 0}, {8, 2, 96}, {10, 40, 0}},
      // Above 1: clamped for the position, not for the angles, which overshoot.
      {"two", 2.0f, 0.02f, {10, 0, 0}, {10, 40, 0}, {8, 2, 96}, {10, 80, 0}},
      // Plain numbers: from 350 to 10 by way of 180, not the short way through 0.
      {"wrap", 0.5f, 0.02f, {10, 350, 0}, {10, 10, 0}, {4, 2, 96}, {10, 180, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FollowWorld w;
    // This frame gets the detach out of the way before speeds and rotations are set. Even with its
    // 0.01 s carried over, the next frame adds up to 0.015, 0.03 or 0.05 s, which still makes no,
    // one or two physics steps.
    w.world.run(1, 0.01f);  // the first frame, no physics step yet
    w.follower->smoothSpeed = c.smoothSpeed;
    w.camera->setRotation(engine::quatFromEuler(c.fromEuler));
    w.goal->setRotation(engine::quatFromEuler(c.toEuler));
    w.world.run(1, c.frameTime);
    expectNear(w.camera->position(), c.position);
    // Angles pass through a quaternion and back, which costs precision, hence the wider tolerance.
    expectNear(w.camera->euler(), c.euler, 1e-2f);
  }
}

TEST(CustomCameraFollower, PausedItStandsStillAndAResetPutsItOnTheTargetAtOnce) {
  FollowWorld w;
  w.world.run(1, 0.01f);
  // The goal turns before the pause begins, so the follower has a gap in both position and angle
  // that it must not close while time stands still.
  w.goal->setRotation(engine::quatFromEuler({20, 30, 0}));
  w.world.scene->time().timeScale = 0.0f;
  w.world.run(10);
  expectNear(w.camera->position(), {0, 2, 96});
  // The reset is checked without running a frame and with the time scale still 0, so it must move
  // the camera inside the call.
  w.follower->ResetPositionToPlayer();
  expectNear(w.camera->position(), w.goal->position());
  expectNear(w.camera->euler(), {20, 30, 0}, 1e-2f);
  w.world.scene->time().timeScale = 1.0f;
  w.world.run(3, 0.02f);  // nothing left to smooth
  expectNear(w.camera->position(), w.goal->position());
  expectNear(w.camera->euler(), {20, 30, 0}, 1e-2f);
}

TEST(CustomCameraFollower, WithoutATargetItStaysPutAndSaysSoOnce) {
  FollowWorld w;
  // The target is cleared before the first frame, so the follower never has one. Ten frames of one
  // physics step each and a reset must together produce a single warning.
  w.follower->target = nullptr;
  w.world.run(10, 0.02f);
  w.follower->ResetPositionToPlayer();
  expectNear(w.camera->position(), {0, 2, 96});
  EXPECT_EQ(w.world.warnings(), 1);
}

TEST(CameraMovement, ItOrbitsTheWorldOriginAt75DegreesPerSecondOfGameTime) {
  // At 0.1 s the turn is 7.5 degrees; at 0 s nothing may move, which ties the orbit to elapsed
  // time and not to the number of frames.
  for (const float frameTime : {0.1f, 0.0f}) {
    SCOPED_TRACE(frameTime);
    HazardWorld world;
    world.load(R"({"scene": [{"name": "Orbit", "position": [10, 3, 0], "components": [{"type": "CameraMovement"}]}]})");
    engine::Entity* orbit = world.scene->findPath("Orbit");
    world.run(1, frameTime);
    const float degrees = 75.0f * frameTime;
    const engine::Quat turn = glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
    // The offset from the origin is turned about the vertical axis, so the height of 3 and the
    // radius of 10 stay the same while the camera's own yaw grows by the same angle.
    expectNear(orbit->position(), turn * Vec3(10, 3, 0));
    expectNear(orbit->euler(), {0, degrees, 0}, 1e-2f);
  }
}

TEST(LookAtScript, ItFacesItsTargetEveryFramePausedOrNotAndWithoutOneItSaysSoEachFrame) {
  HazardWorld world;
  world.load(R"({"scene": [{"name": "Eye", "components": [{"type": "LookAtScript", "Target": "Spot"}]},
                           {"name": "Spot", "position": [0, 0, 5]}]})");
  engine::Entity* eye = world.scene->findPath("Eye");
  engine::Entity* spot = world.scene->findPath("Spot");
  // With game time stopped, the eye must still turn to the spot, which is moved only after
  // loading.
  world.scene->time().timeScale = 0.0f;
  spot->setPosition({5, 0, 0});
  world.run(1);
  expectNear(eye->forward(), {1, 0, 0});
  world.get<game::LookAtScript>("Eye")->Target = nullptr;
  // The spot moves again once the target is gone. The eye must keep its last direction, and each
  // of the three frames must log its own line.
  spot->setPosition({0, 5, 5});
  world.run(3);
  expectNear(eye->forward(), {1, 0, 0});
  EXPECT_EQ(world.log.count("Camera Target Is Null"), 3);
}

}  // namespace
