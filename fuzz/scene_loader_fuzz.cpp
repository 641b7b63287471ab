// libFuzzer target: any bytes as a scene file, checked against every component type the game
// knows. The loader must answer with an asset or with content errors; anything else (a crash,
// a sanitizer report, a hang) is a fault to fix and to keep under tests/data/fuzz_crashes/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_modules.h"
#include "game/register_game.h"

namespace {

const engine::Registry& registry() {
  static engine::Registry everything;
  static const bool filled = [] {
    engine::registerEngineModules(everything);
    game::registerGameComponents(everything);
    return true;
  }();
  static_cast<void>(filled);
  return everything;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Included files are looked up beside the game's own scene, so that its level files load.
  const engine::SceneLoadResult result = engine::loadSceneText(text, "fuzz.json", registry(), CRASHWAY_CONTENT_DIR);
  if (result.ok() == !result.errors.empty()) __builtin_trap();  // an asset comes with no errors, and only then
  return 0;
}
