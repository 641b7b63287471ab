#pragma once
// A looping sound played back at a changeable pitch: the engine hum. The mixer hands the
// voice a block of the output to fill; the voice reads its recording at `pitch` times the
// recorded speed, wrapping round at the end, with linear interpolation between samples.
//
// fill() runs on the audio device's thread while the game sets the pitch on the main thread;
// the pitch is the only thing the two share, and it is atomic.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace app {

class LoopVoice {
 public:
  // `samples` interleaved 16-bit frames of `channels` each; the voice only reads them, and
  // they must outlive it.
  LoopVoice(std::span<const std::int16_t> samples, int channels);

  void setPitch(float pitch) { pitch_.store(pitch, std::memory_order_relaxed); }
  float pitch() const { return pitch_.load(std::memory_order_relaxed); }

  // Writes out.size() / channels frames of the loop, carrying on from where the last call
  // stopped. An empty recording writes silence.
  void fill(std::span<std::int16_t> out);

 private:
  std::span<const std::int16_t> samples_;
  std::size_t channels_;
  std::size_t frames_;
  double position_ = 0.0;  // in frames, always in [0, frames_)
  std::atomic<float> pitch_{1.0f};
};

}  // namespace app
