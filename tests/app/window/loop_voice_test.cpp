// The engine hum's pitched loop: read at the pitch, wrapping round, channels kept apart.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/loop_voice.h"

namespace {

using Samples = std::vector<std::int16_t>;

Samples fill(app::LoopVoice& voice, std::size_t samples) {
  // Prefilled with 99, a value none of the expected lists holds, so a sample the voice leaves
  // unwritten fails the comparison.
  Samples out(samples, 99);
  voice.fill(out);
  return out;
}

TEST(LoopVoice, AtPitchOneItPlaysTheRecordingAndWrapsRound) {
  const Samples mono{0, 100, 200, 300};
  app::LoopVoice voice(mono, 1);
  EXPECT_EQ(fill(voice, 6), (Samples{0, 100, 200, 300, 0, 100}));
  EXPECT_EQ(fill(voice, 3), (Samples{200, 300, 0})) << "the next block carries on";
}

TEST(LoopVoice, HigherPitchSkipsAndLowerPitchInterpolates) {
  const Samples mono{0, 100, 200, 300};
  app::LoopVoice fast(mono, 1);
  fast.setPitch(2.0f);
  EXPECT_EQ(fill(fast, 4), (Samples{0, 200, 0, 200}));
  app::LoopVoice slow(mono, 1);
  slow.setPitch(0.5f);
  // Half pitch moves half a sample per output, so the eighth is read at 3.5, between 300 and the
  // wrapped 0: 150.
  EXPECT_EQ(fill(slow, 8), (Samples{0, 50, 100, 150, 200, 250, 300, 150})) << "the last sample leads back to the first";
}

TEST(LoopVoice, StereoChannelsStayApart) {
  const Samples stereo{0, -10, 100, -110, 200, -210};
  app::LoopVoice voice(stereo, 2);
  voice.setPitch(0.5f);
  // Blending stays within a channel: halfway between the first two frames, left is (0 + 100) / 2 =
  // 50 and right is (-10 - 110) / 2 = -60.
  EXPECT_EQ(fill(voice, 6), (Samples{0, -10, 50, -60, 100, -110}));
}

TEST(LoopVoice, AnEmptyRecordingOrAnOddTailIsSilence) {
  app::LoopVoice empty(Samples{}, 1);
  EXPECT_EQ(fill(empty, 3), (Samples{0, 0, 0}));
  const Samples stereo{1, 2};
  app::LoopVoice voice(stereo, 2);
  EXPECT_EQ(fill(voice, 3), (Samples{1, 2, 0})) << "half a frame at the end of the block";
}

TEST(LoopVoice, APitchOutOfRangeIsHeldToTheNearestUsable) {
  const Samples mono{0, 100, 200, 300, 400, 500, 600, 700, 800};
  app::LoopVoice voice(mono, 1);
  voice.setPitch(100.0f);
  // Steps of four samples show that 100 was held to 4. Unheld, wrapping over nine samples would
  // give 0, 100, 200.
  EXPECT_EQ(fill(voice, 3), (Samples{0, 400, 800}));
}

}  // namespace
