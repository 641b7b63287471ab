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

}  // namespace
