#include "app/headless.h"

#include <cmath>
#include <iostream>

#include "app/runtime.h"
#include "app/script.h"

namespace app {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;

class HeadlessKeys final : public ScriptKeys {
 public:
  explicit HeadlessKeys(engine::HeadlessDevice& device) : device_(device) {}
  void pressBack() override { device_.pressBack(); }
  void setKeyHeld(engine::Key key, bool held) override { device_.setKeyHeld(key, held); }

 private:
  engine::HeadlessDevice& device_;
};
}  // namespace

int runHeadless(const Options& options) {
  ScriptParse script;
  if (!options.script.empty()) {
    script = readScriptFile(options.script);
    if (!script.error.empty()) {
      std::cerr << "crashway: " << script.error << "\n";
      return 2;
    }
  }
  engine::HeadlessDevice device;
  engine::HeadlessAudio audio;
  Runtime runtime(options, device, audio);
  runtime.log().setSink([](const engine::LogLine& line) {
    std::cout << (line.level == engine::LogLevel::Warning ? "warning: " : "") << line.text << '\n';
  });
  // Headless runs have no player to watch an ad to its end: every ad counts as watched,
  // unless a script says how each one ends.
  if (options.script.empty()) runtime.ads().setAutoOutcome(engine::AdResult::Finished);
  ScriptPlayer player(std::move(script.actions));
  HeadlessKeys keys(device);

  std::string errors;
  const std::string file = options.scene.empty() ? defaultScenePath() : options.scene;
  if (!runtime.loadScene(file, errors)) {
    std::cerr << errors;
    return 1;
  }
  const long frames = std::lround(options.seconds / kFrameTime);
  for (long i = 0; i < frames && !device.quitRequested(); ++i) {
    player.play(static_cast<double>(i) * kFrameTime, runtime.scene(), keys, runtime.ads());
    runtime.scene().runFrame(kFrameTime);
  }
  std::cout.flush();
  return 0;
}

}  // namespace app
