#include "app/window/control_input.h"

#include <SDL.h>

#include "app/replay/input_notes.h"

namespace app {

namespace {
// Pad buttons share the set of held drive controls with key codes, above every key code.
constexpr std::int64_t kPadOffset = std::int64_t{1} << 40;

bool drives(std::int32_t keycode) { return keycode == SDLK_SPACE || keycode == SDLK_UP; }
}  // namespace

void ControlInput::key(std::int32_t keycode, bool down, bool repeat) {
  device_.keyEvent(keycode, down, repeat);
  if (drives(keycode) && !repeat) drive(keycode, down);
}

void ControlInput::padButton(int button, bool down) {
  if (button == static_cast<int>(PadButton::A)) drive(kPadOffset + button, down);
  if (button == static_cast<int>(PadButton::B) && down) device_.pressBack();
}

void ControlInput::cancelAll() {
  if (driving_.empty()) return;
  driving_.clear();
  letGo();
}

void ControlInput::pressAppearedHold() {
  if (!driving_.empty() && !held_) takeHold();
}

void ControlInput::drive(std::int64_t control, bool down) {
  const bool wasDriving = !driving_.empty();
  if (down) {
    driving_.insert(control);
  } else {
    driving_.erase(control);
  }
  if (driving_.empty() == !wasDriving) return;  // another drive control still holds, or none did
  driving_.empty() ? letGo() : takeHold();
}

void ControlInput::takeHold() {
  held_ = engine::Ref<engine::HoldArea>(scene_.findFirst<engine::HoldArea>());
  if (!held_) return;  // no move control on screen (a menu): the key does nothing
  scene_.queueInput([hold = held_] {
    if (engine::HoldArea* live = hold.get()) live->press();
  });
  replay::noteWidget(scene_, *held_, replay::InputKind::Press);
}

void ControlInput::letGo() {
  if (!held_) return;
  scene_.queueInput([hold = held_] {
    if (engine::HoldArea* live = hold.get()) live->release();
  });
  replay::noteWidget(scene_, *held_, replay::InputKind::Release);
  held_ = {};
}

}  // namespace app
