/*
 * Remembers the previous frame's state, so a lasting pause fires the events once.
 */
#include "menus/pause_watch.h"

#include "engine/scene/scene.h"

namespace game {

void PauseWatch::onFrame() {
  const bool paused = scene().time().timeScale == 0.0f;
  if (paused && !wasPaused_) OnPausedEvents.invoke();
  wasPaused_ = paused;
}

}  // namespace game
