#pragma once
// Keeps the mixed sound under full scale, so that it never clips. The mixer adds the game's
// sounds at a fraction of their level (kHeadroom: a GO over the music and the hum, several
// hammer slams at once all still fit); the limiter brings the sum back up by the same factor
// and, where the sounds peak together above its ceiling, turns the whole mix down at once and
// back up over ReleaseSeconds, rather than letting the peaks be cut flat.
#include <cstdint>
#include <span>

namespace engine {

class MixLimiter {
 public:
  // The mixer's sounds are added at 1 / kHeadroom of their level.
  static constexpr float kHeadroom = 4.0f;
  // The loudest sample the limiter lets out, as a fraction of full scale.
  static constexpr float kCeiling = 0.93f;
  static constexpr float kReleaseSeconds = 0.25f;

  MixLimiter(int sampleRate, int channels);

  // Brings one block of interleaved 16-bit frames, mixed with headroom, up to its level in place.
  void process(std::span<std::int16_t> samples);

  // How far the limiter has the mix turned down now: 1 not at all.
  float gain() const { return gain_; }

 private:
  int channels_;
  float releasePerFrame_;
  float gain_ = 1.0f;
};

}  // namespace engine
