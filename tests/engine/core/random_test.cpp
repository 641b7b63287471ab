// The game's random draws are worked out from the generator's raw words by the engine itself, so
// a seed plays the same race with any C++ library: natively and in the browser alike.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace {

// Recorded once; the same figures must come up wherever the tests run (they run in node too).
TEST(Random, ASeedGivesTheSameDrawsOnEveryPlatform) {
  engine::Random r(1);
  std::vector<int> whole;
  for (int i = 0; i < 6; ++i) whole.push_back(r.range(0, 1000));
  EXPECT_EQ(whole, (std::vector<int>{528, 462, 930, 246, 384, 409}));
  std::vector<float> real;
  for (int i = 0; i < 4; ++i) real.push_back(r.range(-2.0f, 3.0f));
  EXPECT_EQ(real, (std::vector<float>{0.353760719f, -1.62787509f, 0.849235773f, 1.17615628f}));
}

TEST(Random, WholeNumbersCoverTheirRangeWithoutItsEnd) {
  struct Case {
    int lo, hi;
  };
  for (const Case c : {Case{0, 3}, Case{-5, -2}, Case{7, 8}}) {
    engine::Random r(9);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(r.range(c.lo, c.hi));
    std::set<int> all;
    for (int v = c.lo; v < c.hi; ++v) all.insert(v);
    EXPECT_EQ(seen, all) << c.lo << ".." << c.hi;
  }
  engine::Random r(5);
  for (int i = 0; i < 100; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);  // the widest span there is does not overflow
    EXPECT_LT(v, INT_MAX);
  }
  EXPECT_EQ(r.range(4, 4), 4);
  EXPECT_EQ(r.range(4, 1), 4);
}

TEST(Random, RealNumbersStayWithinBothBounds) {
  engine::Random r(3);
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.range(2.5f, 1.0f), 2.5f);
}

// A recorded race starts from the seed and the count of numbers drawn: a generator resumed
// from them draws what the original draws next, with both shapes of draw mixed in.
TEST(Random, ResumedFromItsCountDrawsWhatTheOriginalDrawsNext) {
  engine::Random original(99);
  for (int i = 0; i < 37; ++i) {
    original.range(0, 1 + i * 1000);
    original.range(-5.0f, 5.0f);
  }
  engine::Random resumed(1);
  resumed.resume(original.seedValue(), original.drawn());
  EXPECT_EQ(resumed.drawn(), original.drawn());
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(resumed.range(0, 1 << 30), original.range(0, 1 << 30));
    EXPECT_EQ(resumed.range(0.0f, 1.0f), original.range(0.0f, 1.0f));
  }
  engine::Random reseeded(5);
  reseeded.range(0, 10);
  reseeded.seed(5);
  EXPECT_EQ(reseeded.drawn(), 0u);
}

}  // namespace
