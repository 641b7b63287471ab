#pragma once
// The keyboard and game pad controls of the window, beside the pointer:
// - Space or the Up arrow held, or a pad's A held, drive like a finger held on the move
//   control: the first such key down presses the hold area on screen (the first active one),
//   the last one up releases it; a key held down by the system's auto-repeat changes nothing;
// - Escape (through the device) and a pad's B are the back key.
// Presses are queued for the input phase of the next frame, as pointer presses are.
#include <cstdint>
#include <set>

#include "app/window/sdl_device.h"
#include "engine/scene/scene.h"
#include "engine/ui/hold_area.h"

namespace app {

// Game pad buttons as SDL numbers them (SDL_GameControllerButton).
enum class PadButton : std::uint8_t { A = 0, B = 1 };

class ControlInput {
 public:
  ControlInput(engine::Scene& scene, SdlDevice& device) : scene_(scene), device_(device) {}

  // A key of the keyboard (SDL key code) went down or up.
  void key(std::int32_t keycode, bool down, bool repeat);
  // A button of a game pad (SDL's button number) went down or up.
  void padButton(int button, bool down);
  // The window lost the keyboard: a held drive lets go.
  void cancelAll();
  // Once a drawn frame, after the events: a drive control held with no move control to press
  // presses one that has appeared.
  void pressAppearedHold();

 private:
  // `control` is a key code or a pad button, kept apart by the offset below.
  void drive(std::int64_t control, bool down);
  void takeHold();
  void letGo();

  engine::Scene& scene_;
  SdlDevice& device_;
  std::set<std::int64_t> driving_;  // drive controls down now
  engine::Ref<engine::HoldArea> held_;
};

}  // namespace app
