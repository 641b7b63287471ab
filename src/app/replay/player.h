#pragma once
// Plays the races of a replay back on a runtime: before each race the game is put back where
// it stood when the race was recorded and its scene is loaded; before each frame the inputs
// recorded for it are given again, and the frame runs with its recorded length; at every
// recorded digest the race's state is compared. The first difference ends the playback with
// when it came and which part of the race it was in.
#include <cstddef>
#include <optional>
#include <string>

#include "app/replay/replay.h"
#include "engine/scene/scene.h"

namespace app {
class Runtime;
class ScriptKeys;
}  // namespace app

namespace app::replay {

class PlaybackPreferences;

class Player final : public engine::SceneSystem {
 public:
  // Takes part in the scene's frames from now on and loads the first race.
  // The runtime must have been made for --replay (its progress in memory) and have its scene
  // loaded; `keys` are its device's.
  Player(Replay replay, Runtime& runtime, ScriptKeys& keys);
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Whether every frame has been played or the playback has stopped at a difference.
  bool done() const { return done_; }
  // The next frame's recorded length; 0 once done.
  float nextFrameLength() const;
  // Gives the next frame's inputs and runs it.
  void playFrame();

  // "replay diverged at 12.3 s: racers' places" once a difference is found.
  const std::optional<std::string>& divergence() const { return divergence_; }
  // "replay matches" or the divergence.
  std::string verdict() const;
  std::size_t raceCount() const { return replay_.races.size(); }

  void frameEnd() override;
  void sceneCleared() override;

 private:
  void startRace(std::size_t index);
  void frameDone();
  void diverge(const std::string& what);
  void giveInput(const Input& in);
  const RaceReplay& race() const { return replay_.races[raceIndex_]; }

  Replay replay_;
  Runtime& runtime_;
  engine::Scene& scene_;
  PlaybackPreferences& prefs_;
  ScriptKeys& keys_;
  std::size_t raceIndex_ = 0;
  std::size_t frame_ = 0;
  std::size_t nextInput_ = 0;
  std::size_t nextDigest_ = 0;
  double elapsed_ = 0.0;
  const StartState* pendingStart_ = nullptr;
  bool done_ = false;
  std::optional<std::string> divergence_;
};

}  // namespace app::replay
