#pragma once
// The game without a window: a device and audio that play nothing, the runtime, and the fixed
// 1/60 s frame that every headless run (scripted, autoplayed or a campaign) steps.
#include <string>

#include "app/runtime.h"
#include "app/script.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"

namespace app {

struct Options;

// The keys a script or a replay presses, on the headless device.
class HeadlessKeys final : public ScriptKeys {
 public:
  explicit HeadlessKeys(engine::HeadlessDevice& device) : device_(device) {}
  void pressBack() override { device_.pressBack(); }
  void setKeyHeld(engine::Key key, bool held) override { device_.setKeyHeld(key, held); }

 private:
  engine::HeadlessDevice& device_;
};

class HeadlessGame {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessGame(const Options& options);

  // Loads the scene of the options (the game scene by default); false with the content
  // errors written to `errors`.
  bool load(std::string& errors);
  // One frame of the game.
  void frame();

  Runtime& runtime() { return runtime_; }
  engine::Scene& scene() { return runtime_.scene(); }
  engine::HeadlessDevice& device() { return device_; }

 private:
  std::string sceneFile_;
  engine::HeadlessDevice device_;
  engine::HeadlessAudio audio_;
  Runtime runtime_;
};

}  // namespace app
