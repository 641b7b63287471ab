/*
 * Checks the log's memory and its sink, then the random generator's ranges and repeatability. A
 * Log keeps a limited number of recent lines; the first sink set is handed those before it gets
 * new ones, while a sink that replaces it gets new lines only. Random leaves out the upper bound
 * for whole numbers but allows it for floats.
 */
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
  // count compares whole lines, so a mere beginning finds nothing.
  EXPECT_EQ(log.count("Start Normal"), 0);
  EXPECT_EQ(sunk.size(), 3u);
}

TEST(Log, ASinkConnectedLateStillGetsTheStartUpLinesOnce) {
  engine::Log log;
  log.warning("Saved progress file p.db was unusable");
  log.info("FirstTime");
  std::vector<std::string> sunk;
  log.setSink([&](const engine::LogLine& l) { sunk.push_back(l.text); });
  log.info("Start Normal Level");
  // Both sinks write to the same vector, so a replay to the second, or a line still sent to the
  // first, would show as an extra entry.
  log.setSink([&](const engine::LogLine& l) { sunk.push_back("second sink: " + l.text); });
  log.info("Saved Level:1");
  EXPECT_EQ(sunk, (std::vector<std::string>{"Saved progress file p.db was unusable", "FirstTime", "Start Normal Level",
                                            "second sink: Saved Level:1"}));
}

TEST(Log, KeepsABoundedTailOfTheLatestLines) {
  engine::Log log;
  for (std::size_t i = 0; i < engine::Log::kKeptLines + 500; ++i) log.info("line " + std::to_string(i));
  ASSERT_EQ(log.lines().size(), engine::Log::kKeptLines);
  EXPECT_EQ(log.lines().front().text, "line 500");
  EXPECT_EQ(log.lines().back().text, "line " + std::to_string(engine::Log::kKeptLines + 499));
  EXPECT_EQ(log.count("line 499"), 0);

  std::vector<std::string> sunk;
  log.setSink([&](const engine::LogLine& l) { sunk.push_back(l.text); });
  // The extra entry is the notice that stands in for the 500 dropped lines, sent ahead of the
  // replay.
  ASSERT_EQ(sunk.size(), engine::Log::kKeptLines + 1);
  EXPECT_EQ(sunk.front(), "500 earlier log lines were left out");
  EXPECT_EQ(sunk[1], "line 500");
}

TEST(Random, IntegerDrawExcludesUpperBoundAndCollapsesEmptyRange) {
  engine::Random rng(7);
  // Shows that the lower bound can really be drawn, which the range checks alone would not.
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
  // With the bounds reversed, the first argument comes back.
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
