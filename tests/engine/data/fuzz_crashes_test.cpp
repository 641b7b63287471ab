// Every input that once crashed the scene loader (found by `make fuzz` or by hand) stays here as
// a case: each must now load, or fail with content errors, under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_modules.h"
#include "game/register_game.h"

namespace {

TEST(FuzzCrashes, EachFormerCrashIsNowAnAnswer) {
  engine::Registry registry;
  engine::registerEngineModules(registry);
  game::registerGameComponents(registry);
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CRASHWAY_TEST_DATA_DIR "/fuzz_crashes")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto result = engine::loadSceneText(text, entry.path().filename().string(), registry, CRASHWAY_CONTENT_DIR);
    EXPECT_NE(result.ok(), !result.errors.empty()) << entry.path();
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
