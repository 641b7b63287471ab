#include "app/runtime.h"

#include "app/options.h"
#include "app/sample_logger.h"
#include "engine/engine_modules.h"
#include "game/register_game.h"

namespace app {

void registerAll(engine::Registry& registry) {
  engine::registerEngineModules(registry);
  game::registerGameComponents(registry);
  registry.add<SampleLogger>("SampleLogger");
}

std::string defaultScenePath() { return std::string(CRASHWAY_CONTENT_DIR) + "/scene.json"; }

namespace {

const engine::Registry& registered(engine::Registry& registry) {
  registerAll(registry);
  return registry;
}

std::unique_ptr<engine::Preferences> openProgress(const Options& options, engine::Log& log) {
  return engine::SqlitePreferences::open(
      options.prefs.empty() ? engine::defaultPreferencesPath() : std::filesystem::path(options.prefs), log);
}

}  // namespace

Runtime::Runtime(const Options& options, engine::Device& device, engine::Audio& audio)
    : prefs_(openProgress(options, log_)),
      adMute_(ads_, audio),
      world_(registered(registry_),
             {.services = {.log = &log_, .prefs = prefs_.get(), .device = &device, .audio = &audio, .ads = &ads_},
              .seed = options.seed}) {}

// The world goes first (it is the last member), so the mute still listens while the scene is
// torn down, as it did while the scene ran.
Runtime::~Runtime() = default;

}  // namespace app
