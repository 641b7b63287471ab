#include "app/runtime.h"

#include "app/options.h"
#include "app/sample_logger.h"
#include "engine/engine_modules.h"
#include "game/register_game.h"
#include "state/game_state.h"
#include "state/saved_progress.h"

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

std::unique_ptr<ThrowawayFolder> throwawayFor(const Options& options) {
  return options.level && options.prefs.empty() ? std::make_unique<ThrowawayFolder>() : nullptr;
}

std::unique_ptr<engine::Preferences> openProgress(const Options& options, const ThrowawayFolder* throwaway,
                                                  engine::Log& log) {
  std::filesystem::path file = options.prefs.empty() ? engine::defaultPreferencesPath() : std::filesystem::path(options.prefs);
  // A folder that could not be made leaves an empty path: the progress then lives in memory.
  if (throwaway) file = throwaway->path().empty() ? std::filesystem::path() : throwaway->path() / "progress.db";
  return engine::SqlitePreferences::open(file, log);
}

// --level N: the game state and the progress a player has who chose the mode on the start
// menu with N - 1 levels of it done, so the first scene load starts level N as a normal level.
void startOnLevel(const Options& options, engine::Preferences& prefs) {
  if (!options.level) return;
  const bool versus = options.mode == "versus";
  prefs.setInt(versus ? game::progress::kLevelsCompletedMulti : game::progress::kLevelsCompleted, *options.level - 1);
  prefs.save();
  game::GameState::GameMode = versus ? 1 : 0;
  game::GameState::StartMenu = false;
  game::GameState::BonusLevelStatic = true;
}

}  // namespace

Runtime::Runtime(const Options& options, engine::Device& device, engine::Audio& audio)
    : throwaway_(throwawayFor(options)),
      prefs_(openProgress(options, throwaway_.get(), log_)),
      adMute_(ads_, audio),
      world_(registered(registry_),
             {.services = {.log = &log_, .prefs = prefs_.get(), .device = &device, .audio = &audio, .ads = &ads_},
              .seed = options.seed}) {
  startOnLevel(options, *prefs_);
}

// The world goes first (it is the last member), so the mute still listens while the scene is
// torn down, as it did while the scene ran.
Runtime::~Runtime() = default;

}  // namespace app
