// The bot from the command line: --autoplay races through the menus, --campaign prints its
// table on a throwaway progress file and says whether the run was sound in its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/run_program.h"

namespace {

using app::testing::runProgram;
using BotProgram = app::testing::Program;

TEST_F(BotProgram, AutoplayPlaysTheMenuAndTwoRacesThenStops) {
  auto [code, out] = runProgram("--headless --autoplay --races 2 --seed 4 --prefs " + (dir / "p.db").string());
  EXPECT_EQ(code, 0) << out;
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
  EXPECT_EQ(out.rfind("level  mode    result  seconds  hits  coins  opponents  opponents' seconds\n", 0), 0u) << out;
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
  auto [code, out] = runProgram("--headless --campaign 0-0 --seed 4", "env TMPDIR=" + dir.string() + " ");
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("won 1 of 1\n"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "the throwaway progress file is gone";

  std::ofstream(dir / "bad.json") << R"({"scene": [{"name": "A", "components": [{"type": "Nope"}]}]})";
  std::tie(code, out) = runProgram("--headless --campaign 0-1 --scene " + (dir / "bad.json").string());
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("unknown component type \"Nope\""), std::string::npos) << out;
}

}  // namespace
