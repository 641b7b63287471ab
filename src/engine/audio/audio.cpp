/*
 * Keeps what the game wants apart from what the speakers were last told. Setters record a wish,
 * and refresh compares the two and sends only the difference through the virtual calls. One-shots
 * bypass this and go straight to startClip, or are dropped.
 */
#include "engine/audio/audio.h"

#include <algorithm>

namespace engine {

void Audio::play(const std::string& clip, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (soundAudible() && volume > 0.0f) startClip(clip, volume);
}

// The engine hum asks for its loop at every frame, mostly at the pitch it has: what the
// speakers were told stands (a refresh would tell them nothing), unless a pitch that is no
// number is told again at each refresh.
void Audio::loop(const std::string& clip, float pitch) {
  // try_emplace leaves an existing entry alone, so the old pitch can still be compared before it
  // is overwritten.
  const auto [wanted, added] = wantedLoops_.try_emplace(clip, pitch);
  const bool same = !added && wanted->second == pitch;
  wanted->second = pitch;
  if (!same || !settled_) refresh();
}

void Audio::stopLoop(const std::string& clip) {
  if (wantedLoops_.erase(clip) == 0 && settled_) return;
  refresh();
}

void Audio::setMusic(const std::string& clip) {
  music_ = clip;
  refresh();
}

void Audio::pauseMusic(bool paused) {
  if (paused == musicPaused_ && settled_) return;
  musicPaused_ = paused;
  refresh();
}

void Audio::setSoundOn(bool on) {
  soundOn_ = on;
  refresh();
}

void Audio::setMusicOn(bool on) {
  musicOn_ = on;
  refresh();
}

void Audio::setMuted(bool muted) {
  muted_ = muted;
  refresh();
}

void Audio::speakersOpened() {
  // With the told state forgotten, refresh sees each wanted loop and track as new and starts it
  // again.
  soundingLoops_.clear();
  startedMusic_.clear();
  musicHeld_ = false;
  refresh();
}

void Audio::refresh() {
  static const std::map<std::string, float> none;
  static const std::string noMusic;
  const auto& wanted = soundAudible() ? wantedLoops_ : none;
  settled_ = true;
  for (auto it = soundingLoops_.begin(); it != soundingLoops_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
      continue;
    }
    // The name passed lives in the map entry, so this comes before the erase.
    endLoop(it->first);
    it = soundingLoops_.erase(it);
  }
  for (const auto& [clip, pitch] : wanted) {
    const auto sounding = soundingLoops_.find(clip);
    if (sounding == soundingLoops_.end()) {
      startLoop(clip, pitch);
      soundingLoops_[clip] = pitch;
    } else if (sounding->second != pitch) {
      changeLoopPitch(clip, pitch);
      sounding->second = pitch;
    }
    // Only NaN differs from itself. Leaving settled_ false keeps the early returns in loop,
    // stopLoop and pauseMusic from skipping the next refresh.
    if (pitch != pitch) settled_ = false;
  }

  const std::string& track = musicOn_ ? music_ : noMusic;
  if (track != startedMusic_) {
    if (track.empty()) {
      endMusic();
    } else {
      startMusic(track);
    }
    startedMusic_ = track;
    // A new track begins unheld, so one started while paused or muted gets holdMusic(true) just
    // below.
    musicHeld_ = false;
  }
  const bool held = !startedMusic_.empty() && (musicPaused_ || muted_);
  if (!startedMusic_.empty() && held != musicHeld_) {
    holdMusic(held);
    musicHeld_ = held;
  }
}

}  // namespace engine
