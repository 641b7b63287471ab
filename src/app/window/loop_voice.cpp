/*
 * Resamples a looping recording into the output block, moving a fractional read position forward
 * by the pitch for each output frame. The position carries over between fill calls, so consecutive
 * blocks join without a jump.
 */
#include "app/window/loop_voice.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// A pitch outside this would read the loop too slowly to hear or skip most of it.
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.0f;
}  // namespace

LoopVoice::LoopVoice(std::span<const std::int16_t> samples, int channels)
    : samples_(samples),
      channels_(static_cast<std::size_t>(std::max(channels, 1))),
      frames_(samples.size() / channels_) {}

void LoopVoice::fill(std::span<std::int16_t> out) {
  if (frames_ == 0) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  // The pitch is read once, so it stays constant within a block even if the other thread changes
  // it.
  const double step = std::clamp(pitch(), kLowestPitch, kHighestPitch);
  const std::size_t outFrames = out.size() / channels_;
  for (std::size_t f = 0; f < outFrames; ++f) {
    const auto here = static_cast<std::size_t>(position_);
    // The last frame blends into the first, which keeps the seam smooth.
    const std::size_t next = here + 1 == frames_ ? 0 : here + 1;
    const double t = position_ - static_cast<double>(here);
    for (std::size_t c = 0; c < channels_; ++c) {
      const double a = samples_[here * channels_ + c];
      const double b = samples_[next * channels_ + c];
      // At position 2.25, samples of 100 and 200 give 125.
      out[f * channels_ + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
    position_ += step;
    // A step can exceed a very short loop: with 3 frames, position 2 plus step 4 is 6, and fmod
    // brings it to 0.
    if (position_ >= static_cast<double>(frames_)) position_ = std::fmod(position_, static_cast<double>(frames_));
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(outFrames * channels_), out.end(), std::int16_t{0});
}

}  // namespace app
