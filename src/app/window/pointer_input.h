#pragma once
// Turns pointer presses on the canvas (the mouse, or each finger of a touch screen) into
// widget actions, queued for the input phase of the next frame:
// - a press on a hold area presses it; lifting that pointer releases it, wherever it is then;
// - a press and a release on the same button click it;
// - only the topmost widget under the pointer counts; a press on a widget inside a button or
//   hold area (its icon, its label plate) goes to that button or hold area;
// - while a full-screen ad shows, its overlay takes every press; the banner swallows presses;
// - a finger that came down where nothing took it and is still down when a hold area appears
//   under it presses that hold area: a player holding the screen through the countdown drives
//   at the start, as one holding through a knock-over drives on.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/replay/replay.h"
#include "app/window/ad_overlay.h"
#include "app/window/ui_layout.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"

namespace app {

using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = INT64_MIN;

class PointerInput {
 public:
  PointerInput(engine::Scene& scene, engine::SimulatedAdService& ads) : scene_(scene), ads_(ads) {}

  void down(PointerId pointer, engine::Vec2 point, const std::vector<Widget>& widgets);
  void up(PointerId pointer, engine::Vec2 point, const std::vector<Widget>& widgets);
  // The window lost the pointers (focus went elsewhere): held controls let go, nothing clicks.
  void cancelAll();
  // Once a drawn frame, after the events: the fingers resting on nothing press the hold areas
  // that have appeared under them. `widgets` lays out the screen only when a finger waits.
  void pressAppearedHolds(const std::function<const std::vector<Widget>&()>& widgets);

 private:
  struct Contact {
    engine::Ref<engine::HoldArea> hold;
    engine::Ref<engine::Button> button;
    AdChoice adChoice = AdChoice::None;
    engine::Vec2 at;
    bool onGame = false;  // it came down on the game's screen, not on an ad or the banner
    bool waitsForHold() const { return onGame && !button && !hold; }
  };

  template <class Control>
  void queue(engine::Ref<Control> target, void (Control::*action)(), replay::InputKind kind);

  engine::Scene& scene_;
  engine::SimulatedAdService& ads_;
  std::map<PointerId, Contact> contacts_;
};

}  // namespace app
