// The bot's campaigns, recorded one replay per level, play back to "replay matches": an early,
// a middle and a late level of the solo campaign and a level the bot lost against the
// opponents, each on a program that starts afresh from the replay alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/run_program.h"

namespace {

using app::testing::Program;
using app::testing::runProgram;

std::string replayOf(const std::filesystem::path& dir, const std::string& mode, int level) {
  char name[64];
  std::snprintf(name, sizeof name, "%s-level-%02d.replay", mode.c_str(), level);
  return (dir / name).string();
}

// The first level of the table that the bot lost, or -1.
int firstLost(const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    int level = -1;
    std::string mode, result;
    if (words >> level >> mode >> result && result == "lost") return level;
  }
  return -1;
}

class CampaignReplays : public Program {};

TEST_F(CampaignReplays, EarlyMiddleLateAndALostVersusLevelPlayBackAsRecorded) {
  auto [soloCode, solo] = runProgram("--headless --campaign 0-59 --seed 1 --record-dir " + (dir / "solo").string());
  ASSERT_EQ(soloCode, 0) << solo;
  auto [versusCode, versus] =
      runProgram("--headless --campaign 0-59 --seed 1 --mode versus --record-dir " + (dir / "versus").string());
  ASSERT_EQ(versusCode, 0) << versus;
  const int lost = firstLost(versus);
  ASSERT_GE(lost, 0) << "the bot lost no level against the opponents\n" << versus;

  for (const std::string& file : {replayOf(dir / "solo", "solo", 1), replayOf(dir / "solo", "solo", 30),
                                  replayOf(dir / "solo", "solo", 58), replayOf(dir / "versus", "versus", lost)}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(runProgram("--headless --replay " + file), (std::pair<int, std::string>{0, "replay matches\n"})) << file;
  }
}

}  // namespace
