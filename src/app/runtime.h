#pragma once
// Everything a running game needs, shared by the window and the headless front ends: the
// registry of every component type, the program's own services (its log, the progress file,
// the simulated ad service that mutes the game while a full-screen ad plays) and the world
// built from them (engine/world.h).
#include <memory>
#include <string>
#include <utility>

#include "app/ad_mute.h"
#include "app/throwaway_folder.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/preferences.h"
#include "engine/world.h"

namespace app {

namespace replay {
class GhostRuns;
class Recorder;
class PlaybackPreferences;
class WatchedPreferences;
}  // namespace replay

struct Options;

class Runtime {
 public:
  // `device` and `audio` belong to the front end and must outlive the runtime.
  Runtime(const Options& options, engine::Device& device, engine::Audio& audio);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Reads the scene file and builds it; false with the content errors written to `errors`.
  bool loadScene(const std::string& file, std::string& errors) { return world_.loadFile(file, errors); }
  // One frame of the game, of `realSeconds` of real time; a recording notes its length.
  void runFrame(float realSeconds);
  // Builds a scene read already (engine::loadSceneFile, with registry()); false as above.
  bool loadScene(engine::SceneLoadResult read, std::string& errors) { return world_.load(std::move(read), errors); }
  const engine::Registry& registry() const { return registry_; }

  engine::Scene& scene() { return world_.scene(); }
  engine::Log& log() { return log_; }
  engine::Random& random() { return world_.scene().random(); }
  engine::SimulatedAdService& ads() { return ads_; }
  engine::Preferences& prefs() { return *prefs_; }
  // With --replay the progress lives in memory, as each recorded race found it; else null.
  replay::PlaybackPreferences* playbackPrefs() { return playbackPrefs_; }

 private:
  engine::Registry registry_;
  engine::Log log_;
  // Holds the progress file of a --level run without --prefs.
  std::unique_ptr<ThrowawayFolder> throwaway_;
  // Set while prefs_ is opened, so they come before it.
  replay::PlaybackPreferences* playbackPrefs_ = nullptr;
  replay::WatchedPreferences* watchedPrefs_ = nullptr;
  std::unique_ptr<engine::Preferences> prefs_;
  engine::SimulatedAdService ads_;
  AdMute adMute_;
  engine::World world_;
  std::unique_ptr<replay::Recorder> recorder_;
  // Every run but a replay's, which plays its races as they were.
  std::unique_ptr<replay::GhostRuns> ghosts_;
};

// Every component type the program knows: the engine's, the game's and the sample's.
void registerAll(engine::Registry& registry);
// The game scene that ships in the content folder.
std::string defaultScenePath();
// The scene a run plays: --scene, or the game scene.
std::string scenePathOf(const Options& options);

}  // namespace app
