// The limiter on the finished mix: a mix made with headroom comes back at its level, and
// sounds peaking together are turned down, never cut flat at full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/mix_limiter.h"

namespace {

using engine::MixLimiter;

constexpr int kRate = 44100;

// A stereo tone at `level` of full scale as the mixer adds it: at 1 / kHeadroom.
std::vector<std::int16_t> mixedTone(float level, int frames) {
  std::vector<std::int16_t> out;
  for (int i = 0; i < frames; ++i) {
    const float s = level / MixLimiter::kHeadroom * 32767.0f * std::sin(6.2831853f * 440.0f * i / kRate);
    out.push_back(static_cast<std::int16_t>(std::lround(s)));
    out.push_back(static_cast<std::int16_t>(std::lround(s)));
  }
  return out;
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0) {
  int peak = 0;
  for (std::size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

TEST(MixLimiter, AQuietMixComesBackAtItsLevelAndALoudOneStaysUnderTheCeiling) {
  struct Case {
    float level;  // of full scale, as the sounds add up
    int lowest, highest;
  };
  const int ceiling = static_cast<int>(MixLimiter::kCeiling * 32767.0f);
  const Case cases[] = {{0.5f, 16300, 16400}, {0.9f, 29400, 29500}, {1.5f, ceiling - 200, ceiling}, {3.9f, ceiling - 200, ceiling}};
  for (const Case& c : cases) {
    MixLimiter limiter(kRate, 2);
    std::vector<std::int16_t> mix = mixedTone(c.level, kRate / 2);
    limiter.process(mix);
    EXPECT_GE(peakOf(mix), c.lowest) << c.level;
    EXPECT_LE(peakOf(mix), c.highest) << c.level;
  }
}

TEST(MixLimiter, AfterAPeakTheMixComesBackUpOverItsReleaseTime) {
  MixLimiter limiter(kRate, 2);
  std::vector<std::int16_t> slam = mixedTone(3.0f, kRate / 10);
  limiter.process(slam);
  EXPECT_LT(limiter.gain(), 0.4f) << "turned down for the slam";
  std::vector<std::int16_t> after = mixedTone(0.3f, kRate);
  limiter.process(after);
  EXPECT_GT(limiter.gain(), 0.99f) << "back up within a second";
  EXPECT_NEAR(peakOf(after, after.size() / 2), 0.3f * 32767.0f, 200.0f);
}

TEST(MixLimiter, ABlockOfOddLengthLeavesTheHalfFrameAsItWas) {
  MixLimiter limiter(kRate, 2);
  std::vector<std::int16_t> block = {1000, 1000, 77};
  limiter.process(block);
  EXPECT_EQ(block[0], 4000);
  EXPECT_EQ(block[2], 77);
}

}  // namespace
