#pragma once
// A headless world that knows every game component, the hazards and the camera rig and
// effects included, for small scenes written as JSON text or built in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "flow/game_controller.h"
#include "support/game_world.h"

namespace hazards_test {

inline const engine::Registry& hazardRegistry() { return testing_support::gameRegistry(); }

struct HazardWorld : testing_support::TestWorld {
  explicit HazardWorld(std::uint64_t seed = 1) : TestWorld(hazardRegistry(), seed) {
    game::GameController::resetGameState();
  }

  void load(const std::string& json) { loadText(json); }
  engine::Entity* at(const std::string& path) const {
    engine::Entity* e = scene->findPath(path);
    EXPECT_NE(e, nullptr) << "no entity " << path;
    return e;
  }
  template <class T>
  T* get(const std::string& path) const {
    engine::Entity* e = at(path);
    T* c = e ? e->get<T>() : nullptr;
    EXPECT_NE(c, nullptr) << "no such component on " << path;
    return c;
  }
  int warnings() const {
    int n = 0;
    for (const auto& l : log.lines()) n += l.level == engine::LogLevel::Warning;
    return n;
  }
};

}  // namespace hazards_test
