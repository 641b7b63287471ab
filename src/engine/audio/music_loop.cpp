/*
 * Passes the single music track between loops: enabling one claims it, and after that a loop
 * touches the pause only while its clip is the current track.
 */
#include "engine/audio/music_loop.h"

#include "engine/audio/audio.h"
#include "engine/core/scene.h"

namespace engine {

void MusicLoop::onEnable() {
  Audio* audio = scene().services().audio;
  if (!audio) return;
  audio->setMusic(clip);
  follow();
}

void MusicLoop::onFrame() {
  if (const Audio* audio = scene().services().audio; audio && audio->music() == clip) follow();
}

void MusicLoop::onDisable() {
  Audio* audio = scene().services().audio;
  if (!audio || audio->music() != clip) return;
  const MusicLoop* next = scene().findFirst<MusicLoop>();
  // The search may find this very loop, which cannot succeed itself.
  if (next == this) next = nullptr;
  audio->setMusic(next ? next->clip : std::string());
  // Without a successor this lifts the hold, so it does not carry over to a later track.
  audio->pauseMusic(next && next->pausesWithGame && scene().time().timeScale == 0.0f);
}

void MusicLoop::follow() { scene().services().audio->pauseMusic(pausesWithGame && scene().time().timeScale == 0.0f); }

}  // namespace engine
