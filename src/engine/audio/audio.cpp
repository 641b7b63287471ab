#include "engine/audio/audio.h"

#include <algorithm>

namespace engine {

void Audio::play(const std::string& clip, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (soundAudible() && volume > 0.0f) startClip(clip, volume);
}

void Audio::loop(const std::string& clip, float pitch) {
  wantedLoops_[clip] = pitch;
  refresh();
}

void Audio::stopLoop(const std::string& clip) {
  wantedLoops_.erase(clip);
  refresh();
}

void Audio::setMusic(const std::string& clip) {
  music_ = clip;
  refresh();
}

void Audio::pauseMusic(bool paused) {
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
  soundingLoops_.clear();
  startedMusic_.clear();
  musicHeld_ = false;
  refresh();
}

void Audio::refresh() {
  const std::map<std::string, float> none;
  const auto& wanted = soundAudible() ? wantedLoops_ : none;
  for (auto it = soundingLoops_.begin(); it != soundingLoops_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
      continue;
    }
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
  }

  const std::string track = musicOn_ ? music_ : std::string();
  if (track != startedMusic_) {
    if (track.empty()) {
      endMusic();
    } else {
      startMusic(track);
    }
    startedMusic_ = track;
    musicHeld_ = false;
  }
  const bool held = !startedMusic_.empty() && (musicPaused_ || muted_);
  if (!startedMusic_.empty() && held != musicHeld_) {
    holdMusic(held);
    musicHeld_ = held;
  }
}

}  // namespace engine
