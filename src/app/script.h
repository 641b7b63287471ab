#pragma once
// A headless run's timed actions: what a player would do, read from a small text file.
//
//   # seconds  action
//   2.5  press   UI/HUD/Hold      # press a hold area by entity path
//   30   release UI/HUD/Hold
//   33   click   UI/Results/NextRace
//   40   back                     # the device back key goes down
//   41   key     A down           # a key held (A, Escape, Space, Left, Right, Up, Down) ...
//   42   key     A up             # ... and let go
//   50   ad      skipped          # the ad on screen ends: finished, skipped or failed
//
// Times are seconds of the run (the game frames fed to the scene, before the time scale, so a
// paused game still moves on through the script), in ascending order: game frames of 1/60 s,
// headless and in the window alike, where each drawn frame runs as many as it took time
// (engine/sched/frame_pacer.h), so a script plays the same on a slow machine as on a fast one.
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace engine {
class Scene;
class SimulatedAdService;
}  // namespace engine

namespace app {

struct ScriptAction {
  double at = 0.0;
  std::string verb;
  std::string argument;
  std::string extra;
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptAction> actions;
  std::string error;  // "file:line: what is wrong"; empty when the script is good
};

ScriptParse parseScript(const std::string& text, const std::string& label);
ScriptParse readScriptFile(const std::string& file);

// The --script of a run: none when `file` is empty. A script that cannot be read or parsed is
// printed on standard error and gives false: the run then exits 2 before anything starts.
bool readScriptOption(const std::string& file, ScriptParse& script);

// The keys a script presses, on whichever device the front end has.
class ScriptKeys {
 public:
  virtual ~ScriptKeys() = default;
  // The back key goes down for the next frame the scene runs.
  virtual void pressBack() = 0;
  virtual void setKeyHeld(engine::Key key, bool held) = 0;
};

// Plays the actions due by `elapsed` seconds into the run, each once.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
  void play(double elapsed, engine::Scene& scene, ScriptKeys& keys, engine::SimulatedAdService& ads);
  bool done() const { return next_ >= actions_.size(); }

 private:
  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
};

}  // namespace app
