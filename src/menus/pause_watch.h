#pragma once
// Fires its event list each time the game's time stops (time scale 0) while it is on, whatever
// stopped it: the pause button, the back key, or the keyboard's A, which pauses at a physics
// step and cannot resume. The race screen carries one, so the pause screen and its Resume
// button come up however the race was paused.
#include "engine/objects/component.h"
#include "engine/data/events.h"

namespace game {

class PauseWatch final : public engine::Component {
 public:
  engine::CustomEvents OnPausedEvents;

  static void describe(engine::TypeBuilder<PauseWatch>& t) { t.field("OnPausedEvents", &PauseWatch::OnPausedEvents); }

  // Per-frame calls run while the time stands still; physics steps and waits do not.
  void onFrame() override;
  // Switched on into a paused game (it was not watching when the time stopped), it fires too.
  void onEnable() override { wasPaused_ = false; }

 private:
  bool wasPaused_ = false;
};

}  // namespace game
