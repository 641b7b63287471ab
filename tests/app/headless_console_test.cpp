// What a headless run prints, as its user sees it: the game's record without the lines that
// repeat while the race runs (unless --verbose asks for them), one summary line at the end,
// and --level starting the chosen race at once, on a throwaway progress file unless --prefs
// names one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using app::testing::Program;
using app::testing::runProgram;

std::vector<std::string> linesOf(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int countOf(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += l == text ? 1 : 0;
  return n;
}

class HeadlessConsole : public Program {
 protected:
  // A race on level 2 (a hammer) driven blindly through the hammers to the end: the control
  // is let go and held again every second, as a knock-over leaves the car standing.
  std::pair<int, std::vector<std::string>> race(const std::string& extra) {
    std::ofstream script(dir / "drive.txt");
    for (int t = 3; t < 60; ++t) script << t << " press UI/HUD/Hold\n" << t << ".9 release UI/HUD/Hold\n";
    script.close();
    auto [code, out] = runProgram("--headless --level 2 --seed 2 --seconds 60 --script " + (dir / "drive.txt").string() +
                                  " --prefs " + (dir / "p.db").string() + " " + extra);
    return {code, linesOf(out)};
  }
};

TEST_F(HeadlessConsole, RepeatedRaceLinesWaitForVerboseAndTheGamesRecordStays) {
  auto [code, quiet] = race("");
  ASSERT_EQ(code, 0);
  EXPECT_EQ(countOf(quiet, "Shake Cam"), 0) << "a line at every hammer slam floods the console";
  EXPECT_EQ(countOf(quiet, "Start Normal Level"), 1);
  EXPECT_EQ(countOf(quiet, "Finished:Player"), 1);
  EXPECT_EQ(countOf(quiet, "Saved Level:2"), 1);

  std::filesystem::remove(dir / "p.db");
  auto [verboseCode, verbose] = race("--verbose");
  ASSERT_EQ(verboseCode, 0);
  EXPECT_GT(countOf(verbose, "Shake Cam"), 0) << "--verbose shows them";
  EXPECT_EQ(countOf(verbose, "Saved Level:2"), 1);
}

TEST_F(HeadlessConsole, ARunEndsWithOneLineOfWhatRanHowLongAndTheResult) {
  auto [code, lines] = race("");
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(lines.empty());
  const std::string script = (dir / "drive.txt").string();
  EXPECT_EQ(lines.back(), "Headless run: script " + script +
                              " on level 2 (solo), 60.0 s of game frames: level 2 finished, results showing; " +
                              lines.back().substr(lines.back().rfind("; ") + 2));
  EXPECT_NE(lines.back().find(" coins saved"), std::string::npos) << lines.back();

  const auto menu = linesOf(runProgram("--headless --seconds 1 --prefs " + (dir / "q.db").string()).second);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back(), "Headless run: no script, 1.0 s of game frames: on the start menu; 5000 coins saved");

  auto [botCode, bot] = runProgram("--headless --autoplay --races 1 --seed 1 --prefs " + (dir / "r.db").string());
  ASSERT_EQ(botCode, 0);
  const std::string last = linesOf(bot).back();
  EXPECT_EQ(last.rfind("Headless run: autoplay (solo), ", 0), 0u) << last;
  EXPECT_NE(last.find(" s of game frames: won 1 of 1 races; "), std::string::npos) << last;
}

TEST_F(HeadlessConsole, LevelStartsThatRaceAtOnceOnAThrowawayFileUnlessPrefsIsGiven) {
  // No --prefs: the player's own file (under XDG_DATA_HOME) is neither read nor made.
  const std::string home = "XDG_DATA_HOME=" + (dir / "data").string() + " HOME=" + dir.string() + " ";
  auto [code, out] = runProgram("--headless --level 12 --mode versus --seconds 1", home);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("Start Normal Level"), std::string::npos) << out;
  EXPECT_NE(linesOf(out).back().find(": level 12 under way;"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "crashway")) << "the player's progress was touched";

  // With --prefs the run plays from that file, and the level played is the one stored there.
  auto [prefsCode, withPrefs] = runProgram("--headless --level 60 --seconds 1 --prefs " + (dir / "p.db").string());
  ASSERT_EQ(prefsCode, 0) << withPrefs;
  EXPECT_NE(linesOf(withPrefs).back().find(": level 60 under way;"), std::string::npos) << withPrefs;
  auto [againCode, again] = runProgram("--headless --seconds 1 --prefs " + (dir / "p.db").string());
  ASSERT_EQ(againCode, 0);
  EXPECT_NE(linesOf(again).back().find(": on the start menu;"), std::string::npos) << "a later run starts at the menu";
}

}  // namespace
