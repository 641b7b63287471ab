#pragma once
// What the speakers get: the clips playing at once, each on a voice of its own at its volume
// (one-shots, and loops such as the engine hum whose pitch a LoopVoice sets), over the music
// track, added up sample by sample and held within 16 bits. Samples are interleaved 16-bit
// frames at the device's own rate and channels. Volumes run from 0 to kFullVolume; the
// master volume scales every clip, the music has its own.
//
// mix() runs on the sound device's thread; the window calls everything else with that thread
// held off (SDL_LockAudioDevice), so nothing here is shared while it mixes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "app/window/loop_voice.h"

namespace app {

class SoundMixer {
 public:
  static constexpr int kFullVolume = 128;
  // Fills a block with the next of the track, carrying on where the last block ended and
  // starting over at its end.
  using Music = std::function<void(std::span<std::int16_t>)>;

  SoundMixer(std::size_t voices, int masterVolume, int musicVolume);

  // The voice `clip` plays on, or -1 when every voice is busy (the clip is then dropped). A
  // loop plays until stopped; a pitched one is read by `pitched` instead (null: as recorded).
  // The clip's samples (and the voice) must outlive its playing.
  int play(std::span<const std::int16_t> clip, int volume, bool loop = false, LoopVoice* pitched = nullptr);
  void stop(int voice);
  void stopAll();
  bool playing(int voice) const;
  // Replaces the music (empty: none); a held track waits where it is.
  void setMusic(Music music);
  void holdMusic(bool held) { musicHeld_ = held; }

  void mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    std::span<const std::int16_t> clip;  // empty: free
    std::size_t position = 0;            // the next sample of the clip
    int volume = kFullVolume;
    bool loop = false;
    LoopVoice* pitched = nullptr;
  };
  // Adds `from` at `volume` to `to`, as a 16-bit sum held at full scale.
  static void add(std::span<std::int16_t> to, std::span<const std::int16_t> from, int volume);
  // The next samples of a voice into `block` (as long as `block` or what is left of the clip).
  std::size_t read(Voice& v, std::span<std::int16_t> block);

  std::vector<Voice> voices_;
  int masterVolume_;
  int musicVolume_;
  Music music_;
  bool musicHeld_ = false;
  std::vector<std::int16_t> block_;  // one voice's samples while mixing
};

}  // namespace app
