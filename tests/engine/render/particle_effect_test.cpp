// Impact dust and confetti play from the start each time their entity is switched on.
#include <gtest/gtest.h>

#include "engine/render/particle_effect.h"
#include "engine/render/register_render.h"
#include "support/test_world.h"

namespace {

TEST(ParticleEffectPlayback, RestartsWhenSwitchedOffAndOnAndStopsAfterItsDuration) {
  engine::Registry registry;
  engine::registerRender(registry);
  testing_support::TestWorld world(registry);
  engine::Entity* dust = world.scene->createEntity("Dust");
  auto* effect = dust->add<engine::ParticleEffect>();
  effect->duration = 0.5f;
  EXPECT_TRUE(effect->isPlaying());

  world.run(15, 0.02f);
  EXPECT_NEAR(effect->elapsed(), 0.3f, 1e-4f);
  EXPECT_TRUE(effect->isPlaying());
  world.run(15, 0.02f);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FLOAT_EQ(effect->elapsed(), 0.5f);

  dust->setActive(false);
  world.run(5, 0.02f);
  EXPECT_FALSE(effect->isPlaying());
  dust->setActive(true);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->elapsed(), 0.0f);

  // A replay in the middle of a burst starts it over as well.
  world.run(10, 0.02f);
  dust->setActive(false);
  dust->setActive(true);
  EXPECT_EQ(effect->elapsed(), 0.0f);

  // Paused game: the burst holds where it is.
  world.run(5, 0.02f);
  world.scene->time().timeScale = 0.0f;
  world.run(20, 0.02f);
  EXPECT_NEAR(effect->elapsed(), 0.1f, 1e-4f);
  EXPECT_TRUE(effect->isPlaying());
}

TEST(ParticleEffectPlayback, BurstsFromWhereItWasSwitchedOnWhereverItsEntityGoesAfter) {
  engine::Registry registry;
  engine::registerRender(registry);
  testing_support::TestWorld world(registry);
  engine::Entity* car = world.scene->createEntity("Car");
  engine::Entity* dust = world.scene->createEntity("Dust", car);
  dust->setActive(false);
  auto* effect = dust->add<engine::ParticleEffect>();
  car->setPosition({4, 0, 10});
  dust->setActive(true);
  EXPECT_EQ(effect->origin(), engine::Vec3(4, 0, 10));
  car->setPosition({9, 3, 20});  // the chassis flies off
  world.run(3, 0.02f);
  EXPECT_EQ(effect->origin(), engine::Vec3(4, 0, 10));
  dust->setActive(false);
  dust->setActive(true);  // the next knock-over bursts where the car is then
  EXPECT_EQ(effect->origin(), engine::Vec3(9, 3, 20));
}

}  // namespace
