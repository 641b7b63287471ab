/*
 * Builds a running game from its parts and takes it down again. The registry is filled and the
 * services are gathered before the scene is made, because the scene is constructed from both; the
 * engine systems are then attached to it. Loading a scene file is a separate, later step that can
 * fail.
 */
#include "app/runtime.h"

#include <random>

#include "app/options.h"
#include "app/sample_logger.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_modules.h"
#include "game/register_game.h"

namespace app {

void registerAll(engine::Registry& registry) {
  engine::registerEngineModules(registry);
  game::registerGameComponents(registry);
  registry.add<SampleLogger>("SampleLogger");
}

std::string defaultScenePath() { return std::string(CRASHWAY_CONTENT_DIR) + "/scene.json"; }

Runtime::Runtime(const Options& options, engine::Device& device, engine::Audio& audio)
    : random_(options.seed ? *options.seed : std::random_device{}()), adMute_(audio) {
  registerAll(registry_);
  ads_.addListener(&adMute_);
  prefs_ = engine::SqlitePreferences::open(options.prefs.empty() ? engine::defaultPreferencesPath()
                                                                 : std::filesystem::path(options.prefs),
                                           log_);
  // These are plain pointers to the runtime's own members and the front end's device and audio, so
  // their targets must outlive the scene.
  engine::Services services;
  services.log = &log_;
  services.random = &random_;
  services.prefs = prefs_.get();
  services.device = &device;
  services.audio = &audio;
  services.ads = &ads_;
  scene_ = std::make_unique<engine::Scene>(registry_, services);
  systems_ = engine::makeEngineSystems();
  for (auto& s : systems_) scene_->addSystem(*s);
}

// Left to member order, `systems_` would be destroyed before the scene, as it is declared after
// it; hence the explicit reset.
Runtime::~Runtime() {
  // The scene goes first: its components still talk to the systems and services on the way out.
  scene_.reset();
  ads_.removeListener(&adMute_);
}

bool Runtime::loadScene(const std::string& file, std::string& errors) {
  auto result = engine::loadSceneFile(file, registry_);
  // On failure the errors are appended, one to a line, and the scene is left as it was.
  if (!result.ok()) {
    for (const auto& e : result.errors) errors += e + "\n";
    return false;
  }
  scene_->load(scene_->addAsset(result.asset));
  return true;
}

}  // namespace app
