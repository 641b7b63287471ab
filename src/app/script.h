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
// Times are seconds of the run (real frames, so a paused game still moves on through the
// script), in ascending order.
#include <string>
#include <vector>

namespace engine {
class HeadlessDevice;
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

// Plays the actions due by `elapsed` seconds into the run, each once.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
  void play(double elapsed, engine::Scene& scene, engine::HeadlessDevice& device, engine::SimulatedAdService& ads);
  bool done() const { return next_ >= actions_.size(); }

 private:
  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
};

}  // namespace app
