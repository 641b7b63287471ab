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
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.options.secondsGiven, c.secondsGiven);
    EXPECT_EQ(r.options.screenshot, c.screenshot);
  }
}

}  // namespace
