#pragma once
// A button: a click runs its event list (OnClickNextRace, OnClickPauseGame, ...).
#include "engine/objects/component.h"
#include "engine/data/events.h"

namespace engine {

class Button : public Component {
 public:
  static void describe(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick).field("interactable", &Button::interactable);
  }

  CustomEvents onClick;
  bool interactable = true;

  // Runs onClick if the button is active, enabled and interactable; otherwise nothing happens,
  // as with a hidden or greyed-out button on screen.
  void click();
};

}  // namespace engine
