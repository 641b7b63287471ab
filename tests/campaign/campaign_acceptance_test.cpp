// The campaign acceptance: the bot plays every normal level in turn, solo and against the
// opponents, with the program built for release. Solo it wins every level, against the
// opponents at least nine in ten; no level takes it more than 120 s, and the later levels
// hold it up longer than the early ones: it stands still longer, waiting for its way through
// the hazards or lying knocked over.
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_program.h"

namespace {

struct Row {
  int level = -1;
  std::string mode;
  std::string result;
  double seconds = 0.0;
  int hits = 0;
  double stopped = 0.0;
};

// The table's rows, between its heading and the closing "won W of N".
std::vector<Row> rowsOf(const std::string& out) {
  std::vector<Row> rows;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    Row r;
    if (!(words >> r.level >> r.mode >> r.result)) continue;
    if (r.result == "gave") words.ignore(4);  // "gave up"
    if (words >> r.seconds >> r.hits >> r.stopped) rows.push_back(r);
  }
  return rows;
}

double meanStopped(const std::vector<Row>& rows, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += rows[i].stopped;
  return sum / static_cast<double>(to - from);
}

class Campaign : public ::testing::TestWithParam<const char*> {};

TEST_P(Campaign, EveryNormalLevelIsPlayedAndWonAsTheGameDemands) {
  const std::string mode = GetParam();
  auto [code, out] = app::testing::runProgram("--headless --campaign 0-59 --seed 1 --mode " + mode);
  ASSERT_EQ(code, 0) << "the run itself was not sound\n" << out;
  const std::vector<Row> rows = rowsOf(out);
  ASSERT_EQ(rows.size(), 60u) << out;
  int won = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].level, static_cast<int>(i));
    EXPECT_EQ(rows[i].mode, mode);
    EXPECT_LE(rows[i].seconds, 120.0) << "level " << i;
    won += rows[i].result == "won";
    if (mode == "solo") {
      EXPECT_EQ(rows[i].result, "won") << "level " << i;
    }
  }
  EXPECT_NE(out.find("\nwon " + std::to_string(won) + " of 60\n"), std::string::npos) << out;
  if (mode == "versus") {
    EXPECT_GE(won, 54) << "at least 90 % of the levels\n" << out;
  }
  // The hazards hold the car up longer as the levels go on: the middle third no less than the
  // first, the last more. (A bot that reads every rhythm is knocked over nowhere, so the time it
  // stands still, waiting or knocked over, is what tells the levels apart.)
  const double early = meanStopped(rows, 0, 20), middle = meanStopped(rows, 20, 40), late = meanStopped(rows, 40, 60);
  EXPECT_GE(middle, early) << out;
  EXPECT_GT(late, early) << out;
}

INSTANTIATE_TEST_SUITE_P(Modes, Campaign, ::testing::Values("solo", "versus"));

}  // namespace
