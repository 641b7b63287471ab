#pragma once
// A headless world that knows the engine's components, the racers' and the game flow that
// racers report to, for building small tracks in code.
#include <memory>
#include <string>
#include <vector>

#include "flow/register_flow.h"
#include "racers/register_racers.h"
#include "results/register_results.h"
#include "support/expect_near.h"
#include "support/registry.h"
#include "support/test_world.h"

namespace racers_test {

inline const engine::Registry& racerRegistry() {
  return testing_support::registryWith<game::registerRacers, game::registerFlow, game::registerResults>();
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

using testing_support::expectNear;

}  // namespace racers_test
