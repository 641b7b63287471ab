// The bot from the command line: --autoplay races through the menus, --campaign prints its
// table on a throwaway progress file and says whether the run was sound in its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "app/unbeatable_level.h"
#include "engine/prefs/forged_files.h"

namespace {

using app::testing::runProgram;
using BotProgram = app::testing::Program;

// The fixed seed keeps the two races repeatable, and progress goes to a file in the fixture's
// directory. Winning level 0 saves 1, and winning level 1 saves 2.
TEST_F(BotProgram, AutoplayPlaysTheMenuAndTwoRacesThenStops) {
  auto [code, out] = runProgram("--headless --autoplay --races 2 --seed 4 --prefs " + (dir / "p.db").string());
  EXPECT_EQ(code, 0) << out;
  // The newline is part of the match, so "Saved Level:1" cannot be satisfied by a line such as
  // "Saved Level:10".
  for (const char* line : {"Start Normal Level", "Saved Level:1", "Saved Level:2"})
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
  EXPECT_NE(out.find("Autoplay race:     0  solo    won"), std::string::npos) << out;
  EXPECT_NE(out.find("Autoplay race:     1  solo    won"), std::string::npos) << out;
  EXPECT_EQ(out.find("Saved Level:3"), std::string::npos) << "it stops after two races\n" << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
}

TEST_F(BotProgram, ACampaignPrintsOneRowPerLevelAndHowManyItWon) {
  auto [code, out] = runProgram("--headless --campaign 3-4 --mode versus --seed 4");
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out.rfind("level  mode    result  seconds  hits  stopped  coins  opponents  opponents' seconds\n", 0), 0u) << out;
  // Each row ends in both opponents' seconds to the finish: the bot waits for them to arrive.
  for (const char* level : {"    3  versus  ", "    4  versus  "}) {
    const std::size_t at = out.find(std::string("\n") + level);
    ASSERT_NE(at, std::string::npos) << level << "\n" << out;
    const std::string row = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    EXPECT_TRUE(std::regex_search(row, std::regex(" [0-9]+\\.[0-9],[0-9]+\\.[0-9]$"))) << row;
  }
  EXPECT_NE(out.find("\nwon "), std::string::npos) << out;
  EXPECT_NE(out.find(" of 2\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Start Normal Level"), std::string::npos) << "the game's log stays out of the table\n" << out;
}

TEST_F(BotProgram, ACampaignLeavesNoProgressFileBehindAndABrokenSceneExitsWith1) {
  // TMPDIR points into the fixture's directory so that a leftover throwaway file would show up
  // there.
  auto [code, out] = runProgram("--headless --campaign 0-0 --seed 4", "env TMPDIR=" + dir.string() + " ");
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("won 1 of 1\n"), std::string::npos) << out;
  // Has to come before bad.json is written, which would make the directory non-empty.
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "the throwaway progress file is gone";

  std::ofstream(dir / "bad.json") << R"({"scene": [{"name": "A", "components": [{"type": "Nope"}]}]})";
  std::tie(code, out) = runProgram("--headless --campaign 0-1 --scene " + (dir / "bad.json").string());
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("unknown component type \"Nope\""), std::string::npos) << out;
}

// Level 56 (55 as the bot counts it) made unbeatable: after three lost tries the bot skips it
// with the rewarded video, as a player would, and races on.
TEST_F(BotProgram, AutoplaySkipsALevelAfterThreeLostTries) {
  const std::filesystem::path scene = app::testing::contentWithAnUnbeatableLevel(dir, 55);
  ASSERT_FALSE(scene.empty()) << "level 56's content no longer reads as this test expects";
  const std::filesystem::path prefs = dir / "p.db";
  engine::testing::forgeDatabase(prefs,
                                 "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                 "PRAGMA user_version = 1; INSERT INTO progress VALUES ('FirstTime', 1), "
                                 "('Coins', 5000), ('LevelsCompletedMulti', 55);");
  auto [code, out] = runProgram("--headless --autoplay --mode versus --races 4 --seed 1 --scene " + scene.string() +
                                " --prefs " + prefs.string());
  EXPECT_EQ(code, 0) << out;
  std::vector<std::string> rows;
  for (std::size_t at = out.find("Autoplay race: "); at != std::string::npos; at = out.find("Autoplay race: ", at + 1))
    rows.push_back(out.substr(at + 15, out.find('\n', at) - at - 15));
  ASSERT_EQ(rows.size(), 4u) << out;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i].rfind("   55  versus  lost", 0), 0u) << rows[i];
  EXPECT_EQ(rows[3].find("   55  "), std::string::npos) << "the fourth race is on another level: " << rows[3];
  EXPECT_NE(out.find("Saved Level:56\n"), std::string::npos) << "the skip stores the next level\n" << out;
}

// The throwaway progress file's folder comes from TMPDIR; one that is no folder is said so.
TEST_F(BotProgram, ACampaignWithATemporaryFolderThatIsNoFolderSaysSoAndExitsWith1) {
  std::ofstream(dir / "plain").close();
  const std::string cases[] = {(dir / "missing").string(), (dir / "plain").string(), "relative/tmp"};
  for (const std::string& tmpdir : cases) {
    auto [code, out] = runProgram("--headless --campaign 0-0 --seed 4", "env TMPDIR=" + tmpdir + " ");
    EXPECT_EQ(code, 1) << tmpdir << "\n" << out;
    EXPECT_NE(out.find("crashway: TMPDIR (" + tmpdir + ") is not "), std::string::npos) << out;
  }
}

}  // namespace
