#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

TEST(Log, RecordsLevelsAndCountsExactText) {
  engine::Log log;
  std::vector<std::string> sunk;
  log.setSink([&](const engine::LogLine& l) { sunk.push_back(l.text); });
  log.info("Start Normal Level");
  log.warning("The ad did not finish due to an error.");
  log.info("Start Normal Level");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.count("Start Normal Level"), 2);
  EXPECT_EQ(log.count("Start Normal"), 0);
  EXPECT_EQ(sunk.size(), 3u);
}

TEST(Random, IntegerDrawExcludesUpperBoundAndCollapsesEmptyRange) {
  engine::Random rng(7);
  bool sawLo = false;
  for (int i = 0; i < 2000; ++i) {
    int v = rng.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLo |= v == 0;
  }
  EXPECT_TRUE(sawLo);
  EXPECT_EQ(rng.range(5, 5), 5);
  EXPECT_EQ(rng.range(0, 0), 0);
  EXPECT_EQ(rng.range(4, 1), 4);
}

TEST(Random, FloatDrawStaysInsideInclusiveBounds) {
  engine::Random rng(11);
  for (int i = 0; i < 2000; ++i) {
    float v = rng.range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(rng.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
