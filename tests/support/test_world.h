#pragma once
// A scene with headless services for tests: build a registry, then a world around it.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"

namespace testing_support {

struct TestWorld {
  explicit TestWorld(const engine::Registry& registry, std::uint64_t seed = 1) : random(seed) {
    services.log = &log;
    services.random = &random;
    scene = std::make_unique<engine::Scene>(registry, services);
  }

  // Loads scene text as build index 0 and builds it; fails the test on content errors.
  void loadText(const std::string& json, const engine::Registry& registry) {
    auto r = engine::loadSceneText(json, "test.json", registry);
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? std::string("no errors?") : r.errors.front());
    scene->addAsset(r.asset);
    scene->load(0);
  }

  // Runs `frames` frames of `dt` seconds.
  void run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) scene->runFrame(dt);
  }

  engine::Log log;
  engine::Random random;
  engine::Services services;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace testing_support
