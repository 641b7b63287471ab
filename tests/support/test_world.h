#pragma once
// A world (engine/world.h) with headless services for tests: the engine's stand-ins, except
// for the ad service, which is the fake that a test tells what to answer. Build a registry,
// then a world around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ads/fake_ad_service.h"
#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/world.h"

namespace testing_support {

struct TestWorld {
  // `store` replaces the in-memory preferences, for tests of what reaches a saved file.
  explicit TestWorld(const engine::Registry& registry, std::uint64_t seed = 1, engine::Preferences* store = nullptr)
      : world(registry, {.services = {.prefs = store, .ads = &ads}, .seed = seed}) {}

  // Loads scene text as the next build index and builds it; fails the test on content errors.
  void loadText(const std::string& json) {
    std::string errors;
    ASSERT_TRUE(world.loadText(json, "test.json", errors)) << errors;
  }
  // The same for a file of tests/data.
  void loadFile(const std::string& name) {
    std::string errors;
    ASSERT_TRUE(world.loadFile(std::string(CRASHWAY_TEST_DATA_DIR) + "/" + name, errors)) << errors;
  }

  // Runs `frames` frames of `dt` seconds.
  void run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene->runFrame(dt);
  }
  // Runs frames until `seconds` of game time have passed.
  void runFor(double seconds, float dt = 1.0f / 60.0f) {
    const double end = scene->time().gameTime + seconds - 1e-6;
    while (scene->time().gameTime < end) run(1, dt);
  }

  engine::FakeAdService ads;  // before the world, which must not outlive it
  engine::World world;
  engine::Scene* const scene = &world.scene();
  engine::Log& log = world.standIns().log();
  engine::MemoryPreferences& prefs = world.standIns().prefs();
  engine::HeadlessDevice& device = world.standIns().device();
  engine::HeadlessAudio& audio = world.standIns().audio();
};

}  // namespace testing_support
