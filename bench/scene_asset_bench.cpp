// The game scene read and checked (content/scene.json with its levels): how long that takes on
// one core, and how much memory the scene asset it yields holds once the reader's documents are
// gone (the asset is kept for the whole run, so that a reload builds from it).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <memory>

#include "app/runtime.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"

namespace {

std::size_t heapInUse() {
  malloc_trim(0);
  return mallinfo2().uordblks;
}

void SceneAssetRead(benchmark::State& state) {
  engine::Registry registry;
  app::registerAll(registry);
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = heapInUse();
    state.ResumeTiming();
    engine::SceneLoadResult read = engine::loadSceneFile(app::defaultScenePath(), registry);
    if (!read.ok()) {
      state.SkipWithError(read.errors.front().c_str());
      break;
    }
    state.PauseTiming();
    held = static_cast<double>(heapInUse() - before);
    read = {};
    state.ResumeTiming();
  }
  state.counters["asset_MiB"] = held / (1024.0 * 1024.0);
}
BENCHMARK(SceneAssetRead)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
