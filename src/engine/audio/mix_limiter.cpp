#include "engine/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
constexpr float kFullScale = 32767.0f;
}  // namespace

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      // The gain closes this part of its distance to 1 every frame: about 99 % of it in
      // kReleaseSeconds.
      releasePerFrame_(1.0f - std::exp(-4.6f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::process(std::span<std::int16_t> samples) {
  const float ceiling = kCeiling * kFullScale;
  const std::size_t width = static_cast<std::size_t>(channels_);
  for (std::size_t at = 0; at + width <= samples.size(); at += width) {
    const std::span<std::int16_t> frame = samples.subspan(at, width);
    float peak = 0.0f;
    for (std::int16_t s : frame) peak = std::max(peak, std::abs(static_cast<float>(s)) * kHeadroom);
    // Down at once to what keeps this frame under the ceiling; back up slowly, never above it.
    const float allowed = peak > ceiling ? ceiling / peak : 1.0f;
    gain_ = std::min(allowed, gain_ + (1.0f - gain_) * releasePerFrame_);
    for (std::int16_t& s : frame) {
      const float out = static_cast<float>(s) * kHeadroom * gain_;
      s = static_cast<std::int16_t>(std::lround(std::clamp(out, -ceiling, ceiling)));
    }
  }
}

}  // namespace engine
