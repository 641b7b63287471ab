// Reading the game's content: parsing every file of content/ (the text read from disk once,
// outside the timing), and reading and checking the whole scene with its included files into
// an asset, as start-up does before it builds the scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/content_json.h"
#include "engine/data/scene_loader.h"
#include "game_bench_world.h"

namespace {

std::vector<std::string> contentTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(CRASHWAY_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return texts;
}

void ParseEveryContentFile(benchmark::State& state) {
  const std::vector<std::string> texts = contentTexts();
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      engine::ContentDocument doc;
      if (auto error = engine::parseContentJson(text, doc)) {
        state.SkipWithError(error->c_str());
        return;
      }
      benchmark::DoNotOptimize(doc.root().size);
    }
  }
  state.counters["MB"] = static_cast<double>(bytes) / (1024 * 1024);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ParseEveryContentFile)->Unit(benchmark::kMillisecond);

void ReadGameSceneIntoAnAsset(benchmark::State& state) {
  for (auto _ : state) {
    const auto result = engine::loadSceneFile(std::string(CRASHWAY_CONTENT_DIR) + "/scene.json", bench::gameRegistry());
    if (!result.ok()) {
      state.SkipWithError("content/scene.json does not load");
      return;
    }
    benchmark::DoNotOptimize(result.asset.get());
  }
}
BENCHMARK(ReadGameSceneIntoAnAsset)->Unit(benchmark::kMillisecond);

}  // namespace
