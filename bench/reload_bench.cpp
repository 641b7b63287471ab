// Reloading the game scene rebuilds it from the scene asset; this measures a scene shaped like
// the game's: level subtrees of 100 entities, all but one switched off, and 200 interface
// entities, every component woken on the way in. The argument is the number of levels; the
// fit printed after the runs is the cost per entity, and its error says how far from a
// straight line the runs are.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/world.h"

namespace {

class Marker : public engine::Component {
 public:
  float distance = 0.0f;
  engine::EntityRef target;
  static int wakes;
  static void describe(engine::TypeBuilder<Marker>& t) {
    t.field("distance", &Marker::distance).field("target", &Marker::target);
  }
  void onWake() override { ++wakes; }
};
int Marker::wakes = 0;

std::string generatedScene(int levels) {
  std::string s = R"({"scene": [{"name": "Levels", "children": [)";
  for (int level = 0; level < levels; ++level) {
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
  s += R"(]}, {"name": "UI", "children": [)";
  for (int item = 0; item < 200; ++item) {
    if (item) s += ",";
    s += R"({"name": "Item)" + std::to_string(item) + R"(", "components": [{"type": "Marker", "target": "UI"}]})";
  }
  s += "]}]}";
  return s;
}

// Reloads the generated scene; with `buildEveryLevel`, each switched-off level is looked at
// after the reload, so that it is built as well.
void reloadGeneratedScene(benchmark::State& state, bool buildEveryLevel) {
  engine::Registry registry;
  registry.add<Marker>("Marker");
  auto result = engine::loadSceneText(generatedScene(static_cast<int>(state.range(0))), "generated.json", registry);
  if (!result.ok()) {
    state.SkipWithError(result.errors.front().c_str());
    return;
  }
  engine::World world(registry, {.seed = 1});
  engine::Scene& scene = world.scene();
  world.load(result.asset);
  Marker::wakes = 0;
  std::size_t built = 0;
  for (auto _ : state) {
    scene.requestReload(0);
    scene.runFrame(1.0f / 60.0f);  // the reload happens at the end of this frame
    if (buildEveryLevel)
      for (const auto& level : scene.findPath("Levels")->children()) built += level->childCount();
  }
  benchmark::DoNotOptimize(built);
  const auto entities = static_cast<double>(result.asset->scene.nodes.size());
  state.counters["entities"] = entities;
  state.counters["wakes_per_reload"] = static_cast<double>(Marker::wakes) / static_cast<double>(state.iterations());
  state.SetComplexityN(static_cast<benchmark::IterationCount>(entities));
}

// The levels that are switched off are built only when first needed: the cost is mostly that
// of the entities that are on.
void ReloadGeneratedScene(benchmark::State& state) { reloadGeneratedScene(state, false); }
// 60 levels: 6,202 entities, the goal's size.
BENCHMARK(ReloadGeneratedScene)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every entity built: the cost of building per entity, for a scene with nothing left for later.
void ReloadGeneratedSceneEveryLevelBuilt(benchmark::State& state) { reloadGeneratedScene(state, true); }
BENCHMARK(ReloadGeneratedSceneEveryLevelBuilt)
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
