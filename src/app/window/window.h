#pragma once
// The window front end: a portrait window showing the canvas of 720 x 1280 units, an OpenGL ES
// 3.0 context, and the frame loop that feeds the player's input into the scene, runs a frame
// of the measured real time and draws what the scene holds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runtime.h"
#include "app/script.h"
#include "app/window/control_input.h"
#include "app/window/sdl_audio.h"
#include "app/window/sdl_device.h"
#include "engine/core/math.h"

namespace app {

// A frame read back from the window: 8-bit RGBA, rows from the top.
struct WindowFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Runs the game in a window until the player closes it, the game quits, --seconds pass or the
// --bench-frames are timed, playing --script and saving --screenshot-at frames on the way.
// Returns the process exit code: 0 done, 1 a content error, no window could be opened, a
// screenshot could not be written or a --replay went another way than recorded, 2 a broken
// script.
int runWindow(const Options& options);

class WindowFrontEnd {
 public:
  explicit WindowFrontEnd(const Options& options);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Loads the scene while it opens the window and its GL context. False with the reason in
  // `error`; `contentError` tells a broken scene file from a missing display.
  bool open(std::string& error, bool& contentError);
  // One turn of the loop: the window's events, as many game frames as the last drawn frame
  // took time (engine/sched/frame_pacer.h), drawing. False once the
  // program should end (window closed, the game quit, --seconds over).
  bool step();
  // Paces the game as if every drawn frame took `seconds` (0, the default: as measured), so a
  // test that draws as fast as it can still runs one game frame a step.
  void setDrawnFrameLength(double seconds);

  // Timed actions played at the start of each frame, by the run's clock (app/script.h).
  void setScript(std::vector<ScriptAction> actions);
  // Seconds of frames run so far: the clock of the script and of --screenshot-at.
  double runSeconds() const;
  // Why a --screenshot-at frame could not be saved; empty when all went well.
  const std::string& screenshotError() const;
  // With --replay: whether a race went another way than recorded.
  bool replayDiverged() const;

  Runtime& runtime();
  SdlDevice& device();
  SdlAudio& audio();

  // A mouse button at a canvas point, posted to the window's event queue as the system posts
  // real ones: the next step() handles it. For scripted and smoke-test runs.
  void postMouseButton(engine::Vec2 canvasPoint, bool down);
  // The same for a key of the keyboard (SDL key code) and a game pad's button.
  void postKey(std::int32_t keycode, bool down);
  void postPadButton(PadButton button, bool down);
  // Draws the current state again and reads it back: one pixel at a canvas point, or the
  // whole window as a PNG file.
  std::array<std::uint8_t, 4> pixelAt(engine::Vec2 canvasPoint);
  bool saveScreenshot(const std::string& file, std::string& error);
  // Draws the current state again and reads the whole window back; without the ads, it is the
  // game as it stands under a full-screen ad.
  WindowFrame readFrame(bool withAds = true);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
