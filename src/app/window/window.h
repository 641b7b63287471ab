#pragma once
// The window front end: a portrait window showing the canvas of 720 x 1280 units, an OpenGL ES
// 3.0 context, and the frame loop that feeds the player's input into the scene, runs a frame
// of the measured real time and draws what the scene holds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/runtime.h"
#include "app/window/sdl_device.h"
#include "engine/core/math.h"

namespace app {

// Runs the game in a window until the player closes it, the game quits or --seconds pass.
// Returns the process exit code: 0 done, 1 a content error or no window could be opened.
int runWindow(const Options& options);

class WindowFrontEnd {
 public:
  explicit WindowFrontEnd(const Options& options);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Loads the scene, then opens the window and its GL context. False with the reason in
  // `error`; `contentError` tells a broken scene file from a missing display.
  bool open(std::string& error, bool& contentError);
  // One turn of the loop: the window's events, one scene frame, drawing. False once the
  // program should end (window closed, the game quit, --seconds over).
  bool step();

  Runtime& runtime();
  SdlDevice& device();

  // A mouse button at a canvas point, posted to the window's event queue as the system posts
  // real ones: the next step() handles it. For scripted and smoke-test runs.
  void postMouseButton(engine::Vec2 canvasPoint, bool down);
  // Draws the current state again and reads it back: one pixel at a canvas point, or the
  // whole window as a PNG file.
  std::array<std::uint8_t, 4> pixelAt(engine::Vec2 canvasPoint);
  bool saveScreenshot(const std::string& file, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
