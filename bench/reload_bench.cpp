// Reloading the game scene rebuilds every level entity from the scene asset; this measures a
// scene shaped like the game's (60 level subtrees of 100 entities, all but one switched off).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/stand_in_services.h"

namespace {

class Marker : public engine::Component {
 public:
  float distance = 0.0f;
  engine::EntityRef target;
  static void describe(engine::TypeBuilder<Marker>& t) {
    t.field("distance", &Marker::distance).field("target", &Marker::target);
  }
};

std::string generatedScene() {
  std::string s = R"({"scene": [{"name": "Levels", "children": [)";
  for (int level = 0; level < 60; ++level) {
    if (level) s += ",";
    s += R"({"name": "L)" + std::to_string(level) + R"(", "active": )" + (level == 0 ? "true" : "false") +
         R"(, "children": [)";
    for (int part = 0; part < 99; ++part) {
      if (part) s += ",";
      s += R"({"name": "P)" + std::to_string(part) + R"(", "position": [0, 0, )" + std::to_string(part) +
           R"(], "components": [{"type": "Marker", "distance": 1.5, "target": "Levels/L)" + std::to_string(level) +
           R"("}]})";
    }
    s += "]}";
  }
  s += "]}]}";
  return s;
}

void ReloadGeneratedScene(benchmark::State& state) {
  engine::Registry registry;
  registry.add<Marker>("Marker");
  auto result = engine::loadSceneText(generatedScene(), "generated.json", registry);
  if (!result.ok()) {
    state.SkipWithError(result.errors.front().c_str());
    return;
  }
  engine::Log log;
  engine::Random rng(1);
  engine::Services services;
  services.log = &log;
  services.random = &rng;
  engine::StandInServices standIns;
  engine::Scene scene(registry, standIns.complete(services));
  scene.load(scene.addAsset(result.asset));
  for (auto _ : state) {
    scene.requestReload(0);
    scene.runFrame(1.0f / 60.0f);  // the reload happens at the end of this frame
  }
  state.counters["entities"] = static_cast<double>(result.asset->scene.nodes.size());
}
BENCHMARK(ReloadGeneratedScene)->Unit(benchmark::kMillisecond);

}  // namespace
