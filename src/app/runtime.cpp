#include "app/runtime.h"

#include "app/options.h"
#include "app/replay/content_digest.h"
#include "app/replay/ghost_runs.h"
#include "app/replay/race_prefs.h"
#include "app/replay/recorder.h"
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

std::string scenePathOf(const Options& options) { return options.scene.empty() ? defaultScenePath() : options.scene; }

namespace {

const engine::Registry& registered(engine::Registry& registry) {
  registerAll(registry);
  return registry;
}

std::unique_ptr<ThrowawayFolder> throwawayFor(const Options& options) {
  return options.level && options.prefs.empty() ? std::make_unique<ThrowawayFolder>() : nullptr;
}

std::unique_ptr<engine::Preferences> openProgressFile(const Options& options, const ThrowawayFolder* throwaway,
                                                      engine::Log& log) {
  std::filesystem::path file = options.prefs.empty() ? engine::defaultPreferencesPath() : std::filesystem::path(options.prefs);
  // A folder that could not be made leaves an empty path: the progress then lives in memory.
  if (throwaway) file = throwaway->path().empty() ? std::filesystem::path() : throwaway->path() / "progress.db";
  return engine::SqlitePreferences::open(file, log);
}

// The saved progress of a run: in memory for a replay, watched by a recording, else the file.
std::unique_ptr<engine::Preferences> openProgress(const Options& options, const ThrowawayFolder* throwaway,
                                                  engine::Log& log, replay::PlaybackPreferences*& playback,
                                                  replay::WatchedPreferences*& watched) {
  if (!options.replay.empty()) {
    auto p = std::make_unique<replay::PlaybackPreferences>();
    playback = p.get();
    return p;
  }
  auto stored = openProgressFile(options, throwaway, log);
  if (options.record.empty() && options.recordDir.empty()) return stored;
  auto w = std::make_unique<replay::WatchedPreferences>(std::move(stored));
  watched = w.get();
  return w;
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
      prefs_(openProgress(options, throwaway_.get(), log_, playbackPrefs_, watchedPrefs_)),
      adMute_(ads_, audio),
      world_(registered(registry_),
             {.services = {.log = &log_, .prefs = prefs_.get(), .device = &device, .audio = &audio, .ads = &ads_},
              .seed = options.seed}) {
  startOnLevel(options, *prefs_);
  if (!playbackPrefs_) {
    ghosts_ = std::make_unique<replay::GhostRuns>(scene(), watchedPrefs_ ? watchedPrefs_->stored() : *prefs_);
    scene().addSystem(*ghosts_);
  }
  if (!watchedPrefs_) return;
  // After the engine's systems: at each frame's start it reads the keys as the game will.
  recorder_ = std::make_unique<replay::Recorder>(scene(), random(), ads_, *watchedPrefs_,
                                                 replay::RecordTo{options.record, options.recordDir}, CRASHWAY_VERSION,
                                                 replay::contentDigest(scenePathOf(options)));
  scene().addSystem(*recorder_);
}

// The race under way is written before anything goes. Then the world goes first (it comes
// after the mute), so the mute still listens while the scene is torn down, as it did while
// the scene ran.
Runtime::~Runtime() {
  if (ghosts_) scene().removeSystem(*ghosts_);
  if (!recorder_) return;
  recorder_->finish();
  scene().removeSystem(*recorder_);
}

void Runtime::runFrame(float realSeconds) {
  if (recorder_) recorder_->frameStarting(realSeconds);
  scene().runFrame(realSeconds);
}

}  // namespace app
