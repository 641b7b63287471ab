#pragma once
// A scene with headless services and the engine's frame systems (the device's frame boundary,
// the ad service's polling, physics) for tests: build a registry, then a world around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/fake_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/device/device.h"
#include "engine/engine_modules.h"
#include "engine/prefs/preferences.h"

namespace testing_support {

struct TestWorld {
  // `store` replaces the in-memory preferences, for tests of what reaches a saved file.
  explicit TestWorld(const engine::Registry& registry, std::uint64_t seed = 1, engine::Preferences* store = nullptr)
      : random(seed) {
    services.log = &log;
    services.random = &random;
    services.prefs = store ? store : &prefs;
    services.device = &device;
    services.audio = &audio;
    services.ads = &ads;
    scene = std::make_unique<engine::Scene>(registry, services);
    for (auto& s : systems) scene->addSystem(*s);
  }
  // The scene goes before the systems it talks to on the way out.
  ~TestWorld() { scene.reset(); }

  // Loads scene text as build index 0 and builds it; fails the test on content errors.
  void loadText(const std::string& json, const engine::Registry& registry) {
    auto r = engine::loadSceneText(json, "test.json", registry);
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? std::string("no errors?") : r.errors.front());
    scene->addAsset(r.asset);
    scene->load(0);
  }
  // The same for a file of tests/data.
  void loadFile(const std::string& name, const engine::Registry& registry) {
    auto r = engine::loadSceneFile(std::string(CRASHWAY_TEST_DATA_DIR) + "/" + name, registry);
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? std::string("no errors?") : r.errors.front());
    scene->addAsset(r.asset);
    scene->load(0);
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

  engine::Log log;
  engine::Random random;
  engine::MemoryPreferences prefs;
  engine::HeadlessDevice device;
  engine::HeadlessAudio audio;
  engine::FakeAdService ads;
  engine::Services services;
  std::vector<std::unique_ptr<engine::SceneSystem>> systems = engine::makeEngineSystems();
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace testing_support
