/*
 * Loops share the scene's one music track: enabling claims it, each frame a loop whose clip is
 * playing renews the pause state, and disabling hands the track on.
 */
#include "engine/audio/music_loop.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace engine {

void MusicLoop::onEnable() {
  scene().audio().setMusic(clip);
  follow();
}

void MusicLoop::onFrame() {
  if (scene().audio().music() == clip) follow();
}

void MusicLoop::onDisable() {
  Audio& audio = scene().audio();
  if (audio.music() != clip) return;
  const MusicLoop* next = scene().findFirst<MusicLoop>();
  if (next == this) next = nullptr;
  audio.setMusic(next ? next->clip : std::string());
  // With no successor this passes false, so a hold doesn't outlast its loop.
  audio.pauseMusic(next && next->pausesWithGame && scene().time().timeScale == 0.0f);
}

void MusicLoop::follow() { scene().audio().pauseMusic(pausesWithGame && scene().time().timeScale == 0.0f); }

}  // namespace engine
