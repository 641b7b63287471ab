/*
 * Runs moves, turns and scales through the scene's tween list at 1/60 s a frame and checks the
 * transforms they leave behind. Each test gets a fresh registry and world from the fixture, starts
 * its tweens, steps the frames and reads the entities back. The tweens advance on game time, so a
 * time scale of zero stops them while frames still run.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using engine::Vec3;

class Tweens : public ::testing::Test {
 protected:
  Tweens() : world(registry) {}
  engine::Entity& make(const char* name) { return *world.scene->createEntity(name); }
  // Members are built in declaration order, so the registry has to stay above the world that is
  // constructed with it.
  engine::Registry registry;
  testing_support::TestWorld world;
};

TEST_F(Tweens, EachKindLandsExactlyOnItsTargetWhenTheDurationIsUp) {
  engine::Entity& a = make("Move");
  engine::Entity& parent = make("Parent");
  parent.setPosition({0, 10, 0});
  engine::Entity& b = *world.scene->createEntity("Local", &parent);
  engine::Entity& c = make("Turn");
  engine::Entity& d = make("Grow");
  auto& tw = world.scene->tweens();
  tw.moveWorld(a, {1.0f / 3.0f, 7.7f, -2.9f}, 0.5f);
  tw.moveLocal(b, {0.3f, 0.1f, 0.7f}, 0.5f);
  tw.rotateLocalEuler(c, {0, 0, 90}, 0.5f);
  tw.scale(d, Vec3(1.5f), 0.5f);
  world.run(29);
  // 29 frames are about 0.483 s, so the move must still be short of its target.
  EXPECT_NE(a.position(), Vec3(1.0f / 3.0f, 7.7f, -2.9f));
  world.run(1);  // 30 frames of 1/60 s: the 0.5 s are up
  EXPECT_EQ(a.position(), Vec3(1.0f / 3.0f, 7.7f, -2.9f));
  EXPECT_EQ(b.localPosition(), Vec3(0.3f, 0.1f, 0.7f));
  engine::Entity& direct = make("Direct");
  direct.setLocalEuler({0, 0, 90});
  EXPECT_EQ(c.localRotation(), direct.localRotation()) << "exactly what setting the target gives";
  EXPECT_EQ(d.localScale(), Vec3(1.5f));
  EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(Tweens, EaseOutQuadraticCoversThreeQuartersAtHalfTime) {
  engine::Entity& a = make("A");
  world.scene->tweens().moveLocal(a, {4, 0, 0}, 1.0f);
  world.run(30);
  // At half time the ease gives 1 - (1 - 0.5)² = 0.75, and 0.75 of 4 is 3.
  EXPECT_NEAR(a.localPosition().x, 3.0f, 1e-3f);
}

TEST_F(Tweens, RotationTakesTheShortWayRound) {
  engine::Entity& a = make("A");
  a.setLocalEuler({0, 350, 0});
  world.scene->tweens().rotateLocalEuler(a, {0, 10, 0}, 1.0f);
  world.run(30);
  float yaw = a.localEuler().y;
  EXPECT_TRUE(yaw > 355.0f || yaw < 5.0f) << yaw;  // through 0, not back through 180
}

TEST_F(Tweens, ATweenFollowsGameTimeSinceItBeganAndGoesWithItsEntity) {
  engine::Entity& a = make("A");
  engine::Entity& b = make("B");
  auto& tw = world.scene->tweens();
  tw.moveLocal(a, {5, 0, 0}, 1.0f);
  tw.moveLocal(b, {5, 0, 0}, 1.0f);
  world.scene->destroy(a);
  world.run(1);
  // One frame covers 1 - (59/60)², about 0.033 of the way, so x is about 0.165.
  EXPECT_FLOAT_EQ(b.localPosition().x, 5.0f * engine::applyEase(engine::Ease::OutQuad, 1.0f / 60.0f));
  world.run(1);
  EXPECT_EQ(tw.activeCount(), 1u) << "the destroyed entity's tween is gone";
}

TEST_F(Tweens, TimeScaleZeroHoldsATween) {
  engine::Entity& a = make("A");
  world.scene->tweens().moveLocal(a, {5, 0, 0}, 0.5f);
  world.run(10);
  const Vec3 held = a.localPosition();
  world.scene->time().timeScale = 0.0f;
  world.run(60);
  EXPECT_EQ(a.localPosition(), held);
}

}  // namespace
