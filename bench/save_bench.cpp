// A coin pickup's save on the game's frame: one changed entry committed to the progress file.
// Prints the median and the 99th percentile of single saves, the figures a frame feels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace {

void CoinPickupSave(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("crashway-save-bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  engine::Log log;
  std::vector<double> millis;
  {
    auto prefs = engine::SqlitePreferences::open(folder / "progress.db", log);
    for (int car = 0; car < 12; ++car) prefs->setInt("Car" + std::to_string(car) + "_Bought", car % 2);
    prefs->save();  // a player's usual file, already in its running mode
    int coins = 5000;
    for (auto _ : state) {
      coins += 100;
      const auto start = std::chrono::steady_clock::now();
      prefs->setInt("Coins", coins);
      prefs->save();
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  fs::remove_all(folder);
  if (!log.lines().empty()) state.SkipWithError(log.lines().front().text.c_str());
  std::sort(millis.begin(), millis.end());
  if (millis.empty()) return;
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
}
BENCHMARK(CoinPickupSave)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
