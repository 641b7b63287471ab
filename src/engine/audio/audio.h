#pragma once
// Sound as the game uses it: fire off a clip (a coin pickup, a crash) and forget it, keep a
// looping sound going (the engine hum, with its pitch), and one music track at a time.
//
// The player's settings (sound, music) and the mute while a full-screen ad is up are kept
// here, in one place, so every front end silences the same things: a one-shot asked for while
// sound is off or muted is dropped, not delayed; loops stop while silenced and come back when
// allowed again; the music stops while music is off (and starts from its beginning when it
// comes back) but only holds its place while muted or paused by the game.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;

  // Starts the named clip at `volume` (0 to 1); several may sound at once.
  void play(const std::string& clip, float volume = 1.0f);

  // The looping sound `clip` plays on at `pitch` (1 = as recorded, 2 = an octave up) until
  // stopLoop; asking again only changes the pitch.
  void loop(const std::string& clip, float pitch);
  void stopLoop(const std::string& clip);

  // The music track: another clip starts from its beginning, the same one keeps going; an
  // empty name stops the music.
  void setMusic(const std::string& clip);
  const std::string& music() const { return music_; }
  // The game's pause holds the music where it is.
  void pauseMusic(bool paused);

  // The player's settings, both on until set.
  void setSoundOn(bool on);
  void setMusicOn(bool on);
  bool soundOn() const { return soundOn_; }
  bool musicOn() const { return musicOn_; }
  // Everything silent, for as long as a full-screen ad is up.
  void setMuted(bool muted);

 protected:
  // The speakers were opened (or reopened) and sound nothing yet: the loops and the music
  // wanted now start on them.
  void speakersOpened();

  // What the speakers are told, always consistent with the rules above.
  virtual void startClip(const std::string& clip, float volume) = 0;
  virtual void startLoop(const std::string& clip, float pitch) = 0;
  virtual void changeLoopPitch(const std::string& clip, float pitch) = 0;
  virtual void endLoop(const std::string& clip) = 0;
  virtual void startMusic(const std::string& clip) = 0;
  virtual void holdMusic(bool held) = 0;
  virtual void endMusic() = 0;

 private:
  bool soundAudible() const { return soundOn_ && !muted_; }
  // Brings the speakers' loops and music in line with what is wanted. Done, a second one
  // tells the speakers nothing while it is settled (no loop's pitch is no number).
  void refresh();

  bool soundOn_ = true;
  bool musicOn_ = true;
  bool muted_ = false;
  std::map<std::string, float> wantedLoops_;    // clip -> pitch
  std::map<std::string, float> soundingLoops_;  // as the speakers were told
  std::string music_;
  bool musicPaused_ = false;
  std::string startedMusic_;  // as the speakers were told; empty: none
  bool musicHeld_ = false;
  bool settled_ = true;
};

// Silent audio for headless runs and tests: writes down what would have been heard.
class HeadlessAudio final : public Audio {
 public:
  // How many of the latest one-shots are surely kept: more than any test looks back over, and
  // bounded however long a headless run plays (a race hears a few dozen).
  static constexpr std::size_t kKeptClips = 2000;

  // The one-shots heard lately, in order, and the volume of each: the last kKeptClips at
  // least, twice as many at most (the older half goes at once, so positions move then).
  const std::vector<std::string>& played() const { return played_; }
  const std::vector<float>& volumes() const { return volumes_; }
  // The loops sounding now, with their pitch.
  const std::map<std::string, float>& loops() const { return loops_; }
  bool looping(const std::string& clip) const { return loops_.contains(clip); }
  // The music track heard now: empty when none is started or it is held.
  std::string musicHeard() const { return musicHeld_ ? std::string() : musicStarted_; }
  // How many times a music track was started from its beginning.
  int musicStarts() const { return musicStarts_; }

 protected:
  void startClip(const std::string& clip, float volume) override {
    if (played_.size() == 2 * kKeptClips) {
      played_.erase(played_.begin(), played_.begin() + kKeptClips);
      volumes_.erase(volumes_.begin(), volumes_.begin() + kKeptClips);
    }
    played_.push_back(clip);
    volumes_.push_back(volume);
  }
  void startLoop(const std::string& clip, float pitch) override { loops_[clip] = pitch; }
  void changeLoopPitch(const std::string& clip, float pitch) override { loops_[clip] = pitch; }
  void endLoop(const std::string& clip) override { loops_.erase(clip); }
  void startMusic(const std::string& clip) override {
    musicStarted_ = clip;
    musicHeld_ = false;
    ++musicStarts_;
  }
  void holdMusic(bool held) override { musicHeld_ = held; }
  void endMusic() override { musicStarted_.clear(); }

 private:
  std::vector<std::string> played_;
  std::vector<float> volumes_;
  std::map<std::string, float> loops_;
  std::string musicStarted_;
  bool musicHeld_ = false;
  int musicStarts_ = 0;
};

}  // namespace engine
