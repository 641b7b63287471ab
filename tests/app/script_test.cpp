/*
 * Feeds short scripts to parseScript as text, with a made-up file name for its messages, and
 * checks the actions it returns or the error that names the file and line.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace {

TEST(Script, ReadsActionsAndSkipsCommentsAndBlankLines) {
  auto s = app::parseScript("# a race\n\n2.5 press UI/HUD/Hold\n30 release UI/HUD/Hold # let go\n"
                            "33 click UI/Results/NextRace\n40 back\n41 key A down\n50 ad skipped\n",
                            "race.txt");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.actions.size(), 6u);
  EXPECT_DOUBLE_EQ(s.actions[0].at, 2.5);
  EXPECT_EQ(s.actions[0].verb, "press");
  EXPECT_EQ(s.actions[0].argument, "UI/HUD/Hold");
  EXPECT_EQ(s.actions[4].extra, "down");
  EXPECT_EQ(s.actions[5].line, 8);
}

TEST(Script, BadLinesNameTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"soon press X", "s.txt:1: expected a time in seconds, got \"soon\""},
      {"-1 back", "s.txt:1: expected a time in seconds, got \"-1\""},
      {"5 back\n4 back", "s.txt:2: times must not go backwards"},
      {"1", "s.txt:1: expected an action after the time"},
      {"1 jump", "s.txt:1: unknown action \"jump\""},
      {"1 press", "s.txt:1: press takes an entity path"},
      {"1 key Q down", "s.txt:1: key takes a key name (A, Escape, Space, Left, Right, Up, Down) and down or up"},
      {"1 ad maybe", "s.txt:1: ad takes finished, skipped or failed"},
      {"1 back now", "s.txt:1: back takes nothing more"},
  };
  for (const auto& [text, error] : cases) {
    auto s = app::parseScript(text, "s.txt");
    EXPECT_EQ(s.error, error) << text;
    // One bad line discards the whole script: in "5 back\n4 back" the first line is valid, but it
    // is not returned either.
    EXPECT_TRUE(s.actions.empty());
  }
}

}  // namespace
