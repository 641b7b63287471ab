// The flags that matter to the window: how long it stays open and the screenshot it saves.
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(WindowOptions, SecondsAreOptionalAndAScreenshotNeedsTheWindow) {
  const struct {
    std::vector<std::string> args;
    bool secondsGiven;
    std::string screenshot, error;
  } cases[] = {
      {{}, false, "", ""},
      {{"--seconds", "3", "--screenshot", "shot.png"}, true, "shot.png", ""},
      {{"--screenshot"}, false, "", "--screenshot needs a value"},
      {{"--screenshot", ""}, false, "", "--screenshot needs a file name"},
      {{"--headless", "--screenshot", "shot.png"}, false, "shot.png", "--screenshot needs the window; it cannot go with --headless"},
  };
  for (const auto& c : cases) {
    const app::ParseResult r = app::parseOptions(c.args);
    EXPECT_EQ(r.error, c.error);
    // A refused command line is judged by its message alone, so the file name in the --headless
    // row is not compared.
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.options.secondsGiven, c.secondsGiven);
    EXPECT_EQ(r.options.screenshot, c.screenshot);
  }
}

TEST(WindowOptions, TimedScreenshotsAndBenchFramesBelongToTheWindow) {
  // The option may be repeated, and each use takes two values, a time and a file; the checks below
  // expect the entries in the order given.
  const auto r = app::parseOptions({"--screenshot-at", "1.5", "a.png", "--screenshot-at", "3", "b.png", "--bench-frames", "120"});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.options.screenshotsAt.size(), 2u);
  EXPECT_DOUBLE_EQ(r.options.screenshotsAt[0].at, 1.5);
  EXPECT_EQ(r.options.screenshotsAt[0].file, "a.png");
  EXPECT_DOUBLE_EQ(r.options.screenshotsAt[1].at, 3.0);
  EXPECT_EQ(r.options.screenshotsAt[1].file, "b.png");
  EXPECT_EQ(r.options.benchFrames, 120);

  // Each row breaks one rule. With "2" alone the file is missing, while "2" and an empty string
  // fill both places and fail on the file name instead. "2x" shows that leading digits are not
  // enough: the whole word must be a number. The --headless rows use values that are valid by
  // themselves, so only the combination can be refused.
  const std::pair<std::vector<std::string>, std::string> errors[] = {
      {{"--screenshot-at", "2"}, "--screenshot-at needs a value"},
      {{"--screenshot-at", "soon", "a.png"},
       "--screenshot-at takes a positive number of seconds up to 86400, then a file, not \"soon\""},
      {{"--screenshot-at", "2", ""}, "--screenshot-at needs a file name"},
      {{"--headless", "--screenshot-at", "2", "a.png"}, "--screenshot-at needs the window; it cannot go with --headless"},
      {{"--bench-frames", "0"}, "--bench-frames takes a whole number of frames from 1 to 1000000, not \"0\""},
      {{"--bench-frames", "2x"}, "--bench-frames takes a whole number of frames from 1 to 1000000, not \"2x\""},
      {{"--headless", "--bench-frames", "10"}, "--bench-frames times the window; it cannot go with --headless"},
  };
  // The full text is compared, so a change of wording in the parser has to be repeated here.
  for (const auto& [args, message] : errors) EXPECT_EQ(app::parseOptions(args).error, message);
}

}  // namespace
