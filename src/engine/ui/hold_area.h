#pragma once
// A control that is held rather than clicked: the player runs while the move control is down
// (onPress: Player_Move) and stops when it comes up (onRelease: Player_Stop).
#include "engine/objects/component.h"
#include "engine/data/events.h"

namespace engine {

class HoldArea : public Component {
 public:
  static void describe(TypeBuilder<HoldArea>& t) {
    t.field("onPress", &HoldArea::onPress).field("onRelease", &HoldArea::onRelease);
  }

  CustomEvents onPress;
  CustomEvents onRelease;

  // A press while held and a release while not held change nothing, so each onPress is
  // followed by at most one onRelease. Only an active and enabled hold area takes a press.
  void press();
  void release();
  bool isHeld() const { return held_; }

  // A control switched off while held forgets the hold without calling onRelease, as a
  // hidden control receives no pointer release.
  void onDisable() override { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace engine
