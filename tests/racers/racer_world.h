#pragma once
// A headless world that knows the engine's components, the racers' and the game flow that
// racers report to, for building small tracks in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_modules.h"
#include "flow/register_flow.h"
#include "racers/register_racers.h"
#include "results/register_results.h"
#include "support/test_world.h"

namespace racers_test {

inline const engine::Registry& racerRegistry() {
  struct Built {
    Built() {
      engine::registerEngineModules(registry);
      game::registerRacers(registry);
      game::registerFlow(registry);
      game::registerResults(registry);
    }
    engine::Registry registry;
  };
  static const Built built;
  return built.registry;
}

struct RacerWorld : testing_support::TestWorld {
  explicit RacerWorld(std::uint64_t seed = 1) : TestWorld(racerRegistry(), seed) {}

  engine::Entity* make(const std::string& name, engine::Entity* parent = nullptr) {
    return scene->createEntity(name, parent);
  }
  int warnings() const {
    int n = 0;
    for (const auto& l : log.lines()) n += l.level == engine::LogLevel::Warning;
    return n;
  }
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace racers_test
