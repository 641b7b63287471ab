#pragma once
// `--record FILE` and `--record-dir DIR`: writes down each race as it is played. What is
// written runs from a scene load to the next one (or the run's end), and only when a race was
// played in it, not for a visit to the start menu alone.
// The front end hands it each frame's length; the widget actions, the ad the player ends and
// the keys the game reads reach it through input_notes.h and the frame's start; once a
// second of the race, and at its last frame, it takes the race's digest.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/replay/replay.h"
#include "engine/ads/ad_service.h"
#include "engine/scene/scene.h"

namespace engine {
class Component;
class Random;
class SimulatedAdService;
}  // namespace engine

namespace app::replay {

class WatchedPreferences;

struct RecordTo {
  std::string file;    // every race of the run in this one file, or
  std::string folder;  // each race in a file of its own here
};

class Recorder final : public engine::SceneSystem {
 public:
  Recorder(engine::Scene& scene, engine::Random& random, engine::SimulatedAdService& ads, WatchedPreferences& prefs,
           RecordTo to, std::string gameVersion, std::uint64_t contentDigest);
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Before each frame: the real seconds the front end hands the scene.
  void frameStarting(float realSeconds);
  // A widget action or the end of an ad, made now for the next frame.
  void noteWidget(const engine::Component& widget, InputKind kind);
  void noteAd(engine::AdResult result);
  void noteProgress(const std::string& key, int value);
  // The run is over: the race under way is written as it stands.
  void finish();

  void frameBegin(engine::Scene& scene) override;
  void frameEnd() override;
  void sceneCleared() override;

 private:
  void openRace();
  void closeRace();
  void takeDigest();
  void write(const RaceReplay& race);
  std::string fileNameFor(const RaceReplay& race);

  engine::Scene& scene_;
  engine::Random& random_;
  engine::SimulatedAdService& ads_;
  WatchedPreferences& prefs_;
  RecordTo to_;
  Replay written_;  // the heading, and with one file the races so far
  std::optional<RaceReplay> race_;
  double elapsed_ = 0.0;      // real seconds into the race
  double nextDigestAt_ = 1.0;
  std::uint8_t keys_ = 0;
  bool raced_ = false;  // a mode was chosen at some frame of it
  std::map<std::string, int> namesUsed_;
};

}  // namespace app::replay
