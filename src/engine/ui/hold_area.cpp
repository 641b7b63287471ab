/*
 * Pairs presses with releases; the flag changes before the events run, so their handlers see the
 * new state.
 */
#include "engine/ui/hold_area.h"

namespace engine {

void HoldArea::press() {
  if (held_ || !isActiveAndEnabled()) return;
  held_ = true;
  onPress.invoke();
}

void HoldArea::release() {
  if (!held_) return;
  held_ = false;
  onRelease.invoke();
}

}  // namespace engine
