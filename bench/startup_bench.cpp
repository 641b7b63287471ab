// Start-up to the first frame, in process: the registry of every component type, the saved
// progress opened, content/scene.json read and checked, the scene built and its first frame
// run, as the headless program does before its loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/runtime.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"

namespace {

void StartUpToFirstFrame(benchmark::State& state) {
  const auto prefs = std::filesystem::temp_directory_path() / "crashway_bench_progress.db";
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.prefs = prefs.string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::HeadlessDevice device;
    engine::HeadlessAudio audio;
    app::Runtime runtime(options, device, audio);
    std::string errors;
    if (!runtime.loadScene(app::defaultScenePath(), errors)) {
      state.SkipWithError(errors.c_str());
      break;
    }
    runtime.scene().runFrame(1.0f / 60.0f);
    // Tearing the game down, at the end of this block, is not part of starting it.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove(prefs);
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace
