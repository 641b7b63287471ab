// The bot's campaigns, recorded one replay per level, play back to "replay matches": an early,
// a middle and a late level of the solo campaign, a late one against the opponents, and a race
// the bot lost against them, each on a program that starts afresh from the replay alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/run_program.h"
#include "app/unbeatable_level.h"

namespace {

using app::testing::Program;
using app::testing::runProgram;

std::string replayOf(const std::filesystem::path& dir, const std::string& mode, int level) {
  char name[64];
  std::snprintf(name, sizeof name, "%s-level-%02d.replay", mode.c_str(), level);
  return (dir / name).string();
}

class CampaignReplays : public Program {};

TEST_F(CampaignReplays, EarlyMiddleLateAndALostVersusLevelPlayBackAsRecorded) {
  auto [soloCode, solo] = runProgram("--headless --campaign 0-59 --seed 1 --record-dir " + (dir / "solo").string());
  ASSERT_EQ(soloCode, 0) << solo;
  auto [versusCode, versus] =
      runProgram("--headless --campaign 0-59 --seed 1 --mode versus --record-dir " + (dir / "versus").string());
  ASSERT_EQ(versusCode, 0) << versus;
  for (const std::string& file : {replayOf(dir / "solo", "solo", 1), replayOf(dir / "solo", "solo", 30),
                                  replayOf(dir / "solo", "solo", 58), replayOf(dir / "versus", "versus", 41)}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(runProgram("--headless --replay " + file), (std::pair<int, std::string>{0, "replay matches\n"})) << file;
  }

  // A lost race: on content where level 56's first opponent starts a unit short of the line.
  const std::filesystem::path scene = app::testing::contentWithAnUnbeatableLevel(dir, 55);
  ASSERT_FALSE(scene.empty()) << "level 56's content no longer reads as the test expects";
  auto [lostCode, lost] = runProgram("--headless --campaign 55-55 --seed 1 --mode versus --scene " + scene.string() +
                                     " --record-dir " + (dir / "lost").string());
  ASSERT_EQ(lostCode, 0) << lost;
  ASSERT_NE(lost.find("\n   55  versus  lost"), std::string::npos) << lost;
  const std::string file = replayOf(dir / "lost", "versus", 55);
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_EQ(runProgram("--headless --replay " + file + " --scene " + scene.string()),
            (std::pair<int, std::string>{0, "replay matches\n"}))
      << file;
}

}  // namespace
