/*
 * Tests the button's state when the click runs, then fires its event list.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::click() {
  if (isActiveAndEnabled() && interactable) onClick.invoke();
}

}  // namespace engine
